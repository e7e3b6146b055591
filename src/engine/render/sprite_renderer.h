#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderable.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

/// A picture on a quad in its object's XY plane, seen from both sides, tinted by a colour whose alpha fades it.
/// Content: {"sprite": "sprites/coin.svg", "size": [1, 1], "color": "#ffffffff"}; SVGs are drawn at 256 pixels.
class SpriteRenderer final : public Renderable {
public:
    void Describe(Fields& fields) override;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Metres.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }

    bool Submit(Renderer& renderer) override;

protected:
    void OnCreate() override;

private:
    std::string _sprite;
    Vec2 _size{1.0f, 1.0f};
    Color _color;
    std::shared_ptr<const Texture> _texture;
    Material _material{"sprite"};
    PropertyBlock _block;
};

}  // namespace engine

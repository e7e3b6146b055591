/*
 * Draws a texture on the shared unit quad, tinted and scaled per object. Describe binds the
 * content fields, OnCreate loads the picture they name, and Submit draws it with the current
 * colour and size.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void SpriteRenderer::Describe(Fields& fields) {
    fields.Required("sprite", _sprite);
    fields.Optional("size", _size);
    fields.Optional("color", _color);
}

void SpriteRenderer::OnCreate() {
    _material.shader = ShaderKind::Unlit;
    _material.blend = BlendMode::Transparent;
    _material.doubleSided = true;
    _material.castShadows = false;
    if (_sprite.empty()) return;
    try {
        _texture = Graphics::Assets().LoadTexture(_sprite);
        // The material holds a plain pointer; _texture keeps the picture alive behind it.
        _material.mainTexture = _texture.get();
    } catch (const std::exception& error) {
        // A failed load leaves _texture null, so Submit returns false and draws nothing.
        Log::Warning("{}: SpriteRenderer: {}", Name(), error.what());
    }
}

bool SpriteRenderer::Submit(Renderer& renderer) {
    if (!_texture) return false;
    _block.SetColor("_BaseColor", {_color.r, _color.g, _color.b, _color.a});
    DrawParams params;
    params.properties = &_block;
    params.castShadows = false;
    // The size applies before DrawMatrix, along the quad's own axes.
    glm::mat4 world = glm::scale(DrawMatrix(), glm::vec3(_size, 1.0f));
    return renderer.Draw(Graphics::UnitQuad(), _material, world, params);
}

}  // namespace engine

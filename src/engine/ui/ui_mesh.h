#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Sprite;

/// Which texture a vertex samples: a page of the sprite atlas, or the glyph atlas as a signed distance field.
enum class UiTexture : uint8_t { Page0, Page1, Page2, Page3, Glyphs };
inline constexpr int kUiSpritePages = 4;

/// One vertex of the UI as the renderer takes it. Positions in screen pixels from the bottom left.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    uint32_t color;    ///< RGBA, 8 bits each, red in the lowest byte; not premultiplied
    uint8_t texture;   ///< a UiTexture
    uint8_t edge;      ///< glyphs: the distance, 0 to 255, where coverage is half
    uint8_t softness;  ///< glyphs: extra blur, in distance units 0 to 255
    uint8_t unused = 0;
};

/// Where a sprite lies in the atlas.
struct AtlasPlace {
    UiTexture texture = UiTexture::Page0;
    Vec2 uvMin{0};
    Vec2 uvMax{0};
};

/// Gathers the UI's triangles for one frame: graphics append shapes in their own space, the mesh turns them into
/// screen pixels and clips them to the enclosing rectangular masks. Its buffers keep their capacity, so a steady
/// frame allocates nothing.
class UiMesh final {
public:
    void Clear();

    /// Sets the space of the shapes that follow: their own space to screen pixels.
    void SetTransform(const Mat4& toScreen) { _toScreen = toScreen; }
    /// Clips what follows to a screen rectangle in pixels; `enabled` false clips nothing.
    void SetClip(const Rect& clip, bool enabled) {
        _clip = clip;
        _clipping = enabled;
    }

    /// A rectangle in the current space with the given texture coordinates.
    void Rectangle(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t color, UiTexture texture);
    /// A glyph of the distance field atlas; `edge` and `softness` as in UiVertex.
    void Glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t color, uint8_t edge, uint8_t softness);
    /// A convex polygon in the current space, corners in order, with a texture coordinate each.
    void Polygon(std::span<const Vec2> points, std::span<const Vec2> uvs, uint32_t color, UiTexture texture);
    /// A solid rectangle.
    void Solid(Vec2 min, Vec2 max, uint32_t color);

    /// Where a sprite is in the atlas, placing it there first if need be; the white texel when null.
    static AtlasPlace Place(const Sprite* sprite);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t IndexCount() const { return _indices.size(); }

    /// RGBA packed for a vertex.
    static uint32_t Pack(const Color& color);

private:
    void Emit(std::span<const Vec2> points, std::span<const Vec2> uvs, uint32_t color, UiTexture texture, uint8_t edge,
              uint8_t softness);

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    Mat4 _toScreen{1.0f};
    Rect _clip;
    bool _clipping = false;
};

}  // namespace engine

/*
 * Turns shapes into screen-space triangles gathered in one vertex buffer and one index buffer. The
 * shape methods lay out corners and texture coordinates and pass them to Emit, which transforms
 * them, clips them and writes a triangle fan. The transform and clip stay in force for the shapes
 * that follow until they are set again or Clear resets them, so they must be set first.
 */
#include "engine/ui/ui_mesh.h"

#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Room for a shape being clipped. Each of the four edges adds at most one corner to a convex
// polygon, which is why Emit accepts no more than 20.
constexpr size_t kMaxPolygon = 24;

struct ClipPoint {
    Vec2 position;
    Vec2 uv;
};

/// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle.
size_t ClipEdge(const ClipPoint* in, size_t count, ClipPoint* out, int axis, float bound, bool keepAbove) {
    // `in` and `out` must be different arrays, since corners are still read after others are
    // written.
    size_t written = 0;
    for (size_t i = 0; i < count; ++i) {
        const ClipPoint& a = in[i];
        const ClipPoint& b = in[(i + 1) % count];
        // Signed distances from the edge, zero or more on the side that is kept.
        float da = keepAbove ? a.position[axis] - bound : bound - a.position[axis];
        float db = keepAbove ? b.position[axis] - bound : bound - b.position[axis];
        if (da >= 0 && written < kMaxPolygon) out[written++] = a;
        if ((da >= 0) != (db >= 0) && written < kMaxPolygon) {
            // The signs differ here, so the divisor is not zero. Distances of 3 and -1 cross at t
            // = 0.75, and the texture coordinate is cut at the same place.
            float t = da / (da - db);
            out[written++] = {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return written;
}

}  // namespace

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _toScreen = Mat4(1.0f);
    _clipping = false;
}

uint32_t UiMesh::Pack(const Color& color) {
    // Clamps first so no channel spills into the next; adding a half rounds to nearest, so 0.5
    // becomes 128.
    auto byte = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

AtlasPlace UiMesh::Place(const Sprite* sprite) {
    return SpriteAtlas::Place(sprite);
}

void UiMesh::Rectangle(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t color, UiTexture texture) {
    // Corners run around the rectangle, as the fan in Emit needs, and `uvs` follows the same
    // order.
    std::array<Vec2, 4> points{min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
    std::array<Vec2, 4> uvs{uvMin, Vec2(uvMin.x, uvMax.y), uvMax, Vec2(uvMax.x, uvMin.y)};
    Emit(points, uvs, color, texture, 0, 0);
}

void UiMesh::Glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t color, uint8_t edge, uint8_t softness) {
    std::array<Vec2, 4> points{min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
    std::array<Vec2, 4> uvs{uvMin, Vec2(uvMin.x, uvMax.y), uvMax, Vec2(uvMax.x, uvMin.y)};
    Emit(points, uvs, color, UiTexture::Glyphs, edge, softness);
}

void UiMesh::Polygon(std::span<const Vec2> points, std::span<const Vec2> uvs, uint32_t color, UiTexture texture) {
    Emit(points, uvs, color, texture, 0, 0);
}

void UiMesh::Solid(Vec2 min, Vec2 max, uint32_t color) {
    AtlasPlace white = Place(nullptr);
    Rectangle(min, max, white.uvMin, white.uvMax, color, white.texture);
}

void UiMesh::Emit(std::span<const Vec2> points, std::span<const Vec2> uvs, uint32_t color, UiTexture texture,
                  uint8_t edge, uint8_t softness) {
    // Shapes with too few or too many corners, or with zero alpha, add nothing.
    if (points.size() < 3 || points.size() > kMaxPolygon - 4 || (color >> 24) == 0) return;
    std::array<ClipPoint, kMaxPolygon> polygon;
    size_t count = points.size();
    // The clip rectangle is convex, so a shape whose corners are all inside needs no clipping.
    bool inside = true;
    for (size_t i = 0; i < count; ++i) {
        Vec4 screen = _toScreen * Vec4(points[i], 0, 1);
        polygon[i] = {Vec2(screen), uvs[i]};
        if (_clipping && !_clip.Contains(polygon[i].position)) inside = false;
    }
    if (!inside) {
        std::array<ClipPoint, kMaxPolygon> scratch;
        Vec2 low = _clip.min, high = _clip.Max();
        count = ClipEdge(polygon.data(), count, scratch.data(), 0, low.x, true);
        count = ClipEdge(scratch.data(), count, polygon.data(), 0, high.x, false);
        count = ClipEdge(polygon.data(), count, scratch.data(), 1, low.y, true);
        count = ClipEdge(scratch.data(), count, polygon.data(), 1, high.y, false);
        // What lies wholly outside ends up with no area to draw.
        if (count < 3) return;
    }
    uint32_t first = static_cast<uint32_t>(_vertices.size());
    for (size_t i = 0; i < count; ++i)
        _vertices.push_back({polygon[i].position, polygon[i].uv, color, static_cast<uint8_t>(texture), edge, softness});
    // A fan from the first corner: four corners give 0, 1, 2 and 0, 2, 3, offset by the vertices
    // already there.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        _indices.push_back(first);
        _indices.push_back(first + i);
        _indices.push_back(first + i + 1);
    }
}

}  // namespace engine

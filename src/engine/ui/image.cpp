/*
 * Turns a sprite, or a plain colour without one, into geometry for the UI mesh. Build drives the
 * drawing: it finds the sprite's place in its texture, lets Drawn choose the area to cover, and
 * passes both to a single quad, a nine-slice grid or a partial fill, depending on the mode. The
 * builders work in the object's local coordinates and interpolate between the place's uvMin and
 * uvMax. PreferredSize stands apart from drawing and answers the layout code, with a negative
 * value for no preference.
 */
#include "engine/ui/image.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", _sprite);
    fields.Optional("mode", _type);
    fields.Optional("fillMethod", _fillMethod);
    fields.Optional("fillAmount", _fillAmount);
    fields.Optional("fillReversed", _fillReversed);
    fields.Optional("fillCenter", _fillCenter);
    fields.Optional("preserveAspect", _preserveAspect);
    fields.Optional("borderScale", _borderScale);
    // The field is read straight into the member, bypassing SetFillAmount, so the range
    // BuildFilled relies on is enforced here as well.
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

float Image::PreferredSize(int axis, float /*width*/) const {
    const Sprite* sprite = _sprite.TryGet();
    // PreferredSizeOf skips negative answers, so a sliced or spriteless image leaves the size to
    // the object's next graphic or its current rectangle. A nine-slice has no natural size because
    // its middle stretches.
    if (!sprite || _type == ImageType::Sliced) return -1;
    return sprite->Size()[axis];
}

Rect Image::Drawn(const Rect& rect) const {
    const Sprite* sprite = _sprite.TryGet();
    if (!_preserveAspect || !sprite || _type == ImageType::Sliced) return rect;
    Vec2 native = sprite->Size();
    // The smaller ratio makes the whole sprite fit. A 100 by 50 sprite in a 200 by 200 rectangle
    // gets min(2, 4) = 2 and is drawn 200 by 100, with 50 units free above and below.
    float scale = std::min(rect.size.x / native.x, rect.size.y / native.y);
    Vec2 size = native * scale;
    return {rect.Center() - size * 0.5f, size};
}

void Image::Build(UiMesh& mesh, const engine::Color& color) {
    RectTransform* rect = Rectangle();
    if (!rect) return;
    AtlasPlace place = UiMesh::Place(_sprite.TryGet());
    uint32_t packed = UiMesh::Pack(color);
    Rect drawn = Drawn(rect->LocalRect());
    // BuildFilled divides by this size, so an empty rectangle must not get past here.
    if (drawn.size.x <= 0 || drawn.size.y <= 0) return;
    switch (_type) {
        case ImageType::Simple:
            mesh.Rectangle(drawn.min, drawn.Max(), place.uvMin, place.uvMax, packed, place.texture);
            break;
        case ImageType::Sliced: BuildSliced(mesh, drawn, place, packed); break;
        case ImageType::Filled: BuildFilled(mesh, drawn, place, packed); break;
    }
}

void Image::BuildSliced(UiMesh& mesh, const engine::Rect& rect, const AtlasPlace& place, uint32_t color) const {
    const Sprite* sprite = _sprite.TryGet();
    if (!sprite || !sprite->HasBorder()) {
        mesh.Rectangle(rect.min, rect.Max(), place.uvMin, place.uvMax, color, place.texture);
        return;
    }
    Vec4 border = sprite->Border() * _borderScale;  // left, bottom, right, top
    // Opposite borders that do not fit together are scaled down: 20 + 20 in a width of 30 gives
    // 0.75. The smaller of the two axis factors is applied to all four borders, so corners keep
    // their proportions.
    float fitX = border.x + border.z > rect.size.x ? rect.size.x / (border.x + border.z) : 1.0f;
    float fitY = border.y + border.w > rect.size.y ? rect.size.y / (border.y + border.w) : 1.0f;
    float fit = std::min(fitX, fitY);
    border *= fit;
    // Texture borders come from the unscaled sprite border as a fraction of its size. Neither
    // borderScale nor the fit changes which texels belong to a corner, only how large they are
    // drawn.
    Vec4 uvBorder = sprite->Border() / Vec4(sprite->Size(), sprite->Size()) *
                    Vec4(place.uvMax - place.uvMin, place.uvMax - place.uvMin);
    // Four grid lines per axis bound three columns and three rows; the same index in xs and us, or
    // ys and vs, marks the same line on screen and in the texture.
    std::array<float, 4> xs{rect.min.x, rect.min.x + border.x, rect.Max().x - border.z, rect.Max().x};
    std::array<float, 4> ys{rect.min.y, rect.min.y + border.y, rect.Max().y - border.w, rect.Max().y};
    std::array<float, 4> us{place.uvMin.x, place.uvMin.x + uvBorder.x, place.uvMax.x - uvBorder.z, place.uvMax.x};
    std::array<float, 4> vs{place.uvMin.y, place.uvMin.y + uvBorder.y, place.uvMax.y - uvBorder.w, place.uvMax.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter) continue;
            // A side without a border gives an empty strip, and so does the middle once shrunken
            // borders use up the whole length.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            mesh.Rectangle({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                           {us[column + 1], vs[row + 1]}, color, place.texture);
        }
}

void Image::BuildFilled(UiMesh& mesh, const engine::Rect& rect, const AtlasPlace& place, uint32_t color) const {
    if (_fillAmount <= 0) return;
    // Texture coordinates follow the position in the full rectangle, so a partial fill crops the
    // picture instead of squashing it: a quarter of the width shows a quarter of the texture.
    auto uvAt = [&](Vec2 point) {
        Vec2 t = (point - rect.min) / rect.size;
        return place.uvMin + (place.uvMax - place.uvMin) * t;
    };
    if (_fillMethod != FillMethod::Radial) {
        int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 low = rect.min, high = rect.Max();
        float length = rect.size[axis] * _fillAmount;
        if (_fillReversed)
            low[axis] = high[axis] - length;
        else
            high[axis] = low[axis] + length;
        mesh.Rectangle(low, high, uvAt(low), uvAt(high), color, place.texture);
        return;
    }

    // Clockwise from the top: the points where the sweep meets the rectangle's edge, with the corners between.
    Vec2 center = rect.Center(), half = rect.size * 0.5f;
    // Angle 0 points up and grows clockwise, hence sine for x and cosine for y. The ray stops at
    // whichever side it meets first; a component near zero never meets its pair of sides, so it
    // gets a huge distance instead of a division by zero.
    auto edgePoint = [&](float angle) {
        Vec2 direction(std::sin(angle), std::cos(angle));
        float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                               std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
        return direction * reach;
    };
    // Atan2 returns negative angles for the two left corners, so a full turn is added to keep the
    // four in ascending order, as the comparison with the sweep needs.
    std::array<float, 4> cornerAngles{std::atan2(half.x, half.y), std::atan2(half.x, -half.y),
                                      std::atan2(-half.x, -half.y) + 2 * kPi, std::atan2(-half.x, half.y) + 2 * kPi};
    std::array<Vec2, 4> corners{Vec2(half.x, half.y), Vec2(half.x, -half.y), Vec2(-half.x, -half.y),
                                Vec2(-half.x, half.y)};
    float sweep = _fillAmount * 2 * kPi;
    // Six points are the most there can be: the start, four corners and the end of the sweep. A
    // fill of 0.25 on a square gives three: top middle, upper-right corner and right middle, which
    // make two triangles.
    std::array<Vec2, 6> outline;
    size_t count = 0;
    outline[count++] = edgePoint(0);
    for (size_t i = 0; i < corners.size(); ++i)
        if (cornerAngles[i] < sweep) outline[count++] = corners[i];
    outline[count++] = edgePoint(sweep);
    float mirror = _fillReversed ? -1.0f : 1.0f;
    for (size_t i = 0; i + 1 < count; ++i) {
        // Reversing mirrors the outline's x about the centre. The texture coordinates are taken
        // from the mirrored points, so the sweep changes direction while the picture keeps its
        // orientation.
        std::array<Vec2, 3> triangle{center, center + outline[i] * Vec2(mirror, 1),
                                     center + outline[i + 1] * Vec2(mirror, 1)};
        std::array<Vec2, 3> uvs{uvAt(triangle[0]), uvAt(triangle[1]), uvAt(triangle[2])};
        mesh.Polygon(triangle, uvs, color, place.texture);
    }
}

}  // namespace engine

/*
 * Computes a rectangle from anchors, pivot, anchored position and size, and writes the pivot's
 * place into the object's Transform. Setters store their value and lay out again at once in the
 * last known parent rectangle. Apply remembers the position it wrote, so a later difference in the
 * Transform counts as movement of the anchored position. The screen methods go through the
 * Transform's world matrix and therefore follow rotation, scale and mirroring.
 */
#include "engine/ui/rect_transform.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

// Rectangles that only touch count as empty. From (0, 0) sized 10 by 10 and (6, 4) sized 10 by 10
// comes (6, 4) sized 4 by 6.
Rect Rect::Intersect(const Rect& other) const {
    Vec2 low = glm::max(min, other.min);
    Vec2 high = glm::min(Max(), other.Max());
    if (high.x <= low.x || high.y <= low.y) return {low, Vec2(0)};
    return {low, high - low};
}

void RectTransform::Describe(Fields& fields) {
    fields.Optional("anchorMin", _anchorMin);
    fields.Optional("anchorMax", _anchorMax);
    fields.Optional("pivot", _pivot);
    if (fields.IsReading()) {
        fields.Optional("anchoredPosition", _anchoredPosition);
        // The Transform still holds the old layout's position; without this, its difference would
        // be added to the value just read.
        _hasWritten = false;
    } else {
        Vec2 position = AnchoredPosition();
        fields.Optional("anchoredPosition", position);
    }
    fields.Optional("sizeDelta", _sizeDelta);
}

// If layout wrote x 110 for an anchored x of 10 and a tween has since moved the Transform to 115,
// this gives 15.
Vec2 RectTransform::AnchoredPosition() const {
    if (!_hasWritten) return _anchoredPosition;
    Vec3 local = Transform().LocalPosition();
    return _anchoredPosition + (Vec2(local) - _written);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Takes in any Transform movement first. The flag is then cleared so that Apply does not add
    // the same movement a second time.
    _anchoredPosition = AnchoredPosition();
    _hasWritten = false;
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _anchoredPosition = AnchoredPosition();
    _hasWritten = false;
    _pivot = pivot;
    Refresh();
}

// Replaces the position outright, so movement made through the Transform since the last layout is
// dropped.
void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    _hasWritten = false;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    _anchoredPosition = AnchoredPosition();
    _hasWritten = false;
    _sizeDelta = sizeDelta;
    Refresh();
}

void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _hasWritten = false;
    _sizeDelta = sizeDelta;
    Refresh();
}

// Moves one corner and leaves the opposite one in place. With pivot 0.5 and a change of 10, the
// position gains 5 and the size loses 10, so OffsetMax stays the same.
void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - OffsetMin();
    Vec2 position = AnchoredPosition() + change * (Vec2(1) - _pivot);
    _sizeDelta -= change;
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - OffsetMax();
    Vec2 position = AnchoredPosition() + change * _pivot;
    _sizeDelta += change;
    SetAnchoredPosition(position);
}

// With anchors 0 and 1 in a parent 300 wide, a size of 200 gives a size delta of -100. The parent
// is the one from the last layout.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 sizeDelta = _sizeDelta;
    float span = (_anchorMax[axis] - _anchorMin[axis]) * _parentRect.size[axis];
    sizeDelta[axis] = size - span;
    SetSizeDelta(sizeDelta);
}

void RectTransform::Apply(const Rect& parentRect) {
    if (_hasWritten) {
        Vec2 local(Transform().LocalPosition());
        if (local != _written) _anchoredPosition += local - _written;
    }
    _parentRect = parentRect;
    Vec2 anchorLow = parentRect.min + _anchorMin * parentRect.size;
    Vec2 anchorHigh = parentRect.min + _anchorMax * parentRect.size;
    Vec2 size = anchorHigh - anchorLow + _sizeDelta;
    // For a parent from 0 to 400, anchors 0.25 and 0.75, pivot 0.5, anchored position 10 and size
    // delta 20, the size is 220 and the pivot lands at 210.
    Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    _rect = {-_pivot * size, size};

    const Vec3& current = Transform().LocalPosition();
    // Writes only on a real change, and keeps z, which the layout does not own.
    if (current.x != pivotAt.x || current.y != pivotAt.y)
        Transform().SetLocalPosition({pivotAt.x, pivotAt.y, current.z});
    _written = pivotAt;
    _hasWritten = true;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Vec2 low = _rect.min, high = _rect.Max();
    return {LocalToScreen(low), LocalToScreen({low.x, high.y}), LocalToScreen(high), LocalToScreen({high.x, low.y})};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    return Vec2(Transform().LocalToWorld() * Vec4(local, 0, 1));
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    // The ray straight into the screen at `screen` meets the object's plane where its local z is 0.
    const Mat4& world = Transform().LocalToWorld();
    Vec3 origin(world[3]);
    Vec3 axisX(world[0]), axisY(world[1]);
    // Solve origin + a * axisX + b * axisY = (screen, any z) in x and y.
    float determinant = axisX.x * axisY.y - axisX.y * axisY.x;
    // Zero area on screen, from an edge-on turn or a zero scale, has no solution; `local` is then
    // left unset.
    if (std::abs(determinant) < 1e-12f) return false;
    Vec2 offset = screen - Vec2(origin);
    local.x = (offset.x * axisY.y - offset.y * axisY.x) / determinant;
    local.y = (axisX.x * offset.y - axisX.y * offset.x) / determinant;
    return true;
}

// Tested in the object's own space, so a turned rectangle is matched exactly and not by its
// bounding box. Points on the edge count as inside.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && _rect.Contains(local);
}

Rect RectTransform::ScreenBounds() const {
    std::array<Vec2, 4> corners = ScreenCorners();
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

}  // namespace engine

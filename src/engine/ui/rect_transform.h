#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <array>

namespace engine {

class Canvas;

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    /// The overlap of two rectangles; empty (size 0) when they do not meet.
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Places a UI object inside its parent's rectangle. Canvas units throughout, y up.
///
/// The anchors are fractions of the parent's rectangle; the pivot is a fraction of this one. The object's size is
/// the span between its anchors plus `sizeDelta`, and its pivot sits at `anchoredPosition` from the point the
/// anchors give for it. The object's Transform carries the result: its local position is the pivot's place in the
/// parent, and its own rotation and scale (negative for a mirror) turn and size the rectangle about the pivot.
/// Writing the Transform's local position moves the anchored position with it, so Transform tweens work on UI.
class RectTransform final : public Component {
public:
    void Describe(Fields& fields) override;

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);

    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to the upper-right.
    Vec2 OffsetMin() const { return AnchoredPosition() - _pivot * _sizeDelta; }
    Vec2 OffsetMax() const { return AnchoredPosition() + (Vec2(1) - _pivot) * _sizeDelta; }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    /// Sets anchors, anchored position and size delta at once, as layout groups do.
    void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
    /// Sets the size along one axis (0: x, 1: y) and keeps the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in the object's own space, the pivot at the origin.
    const Rect& LocalRect() const { return _rect; }
    Vec2 Size() const { return _rect.size; }
    /// The size it takes in a parent of this rectangle.
    Vec2 SizeIn(const Rect& parentRect) const { return (_anchorMax - _anchorMin) * parentRect.size + _sizeDelta; }
    /// The parent's rectangle as of the last layout, in the parent's space.
    const Rect& ParentRect() const { return _parentRect; }

    /// Corners in screen pixels from the bottom left: lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The screen pixel at a point of the object's own space.
    Vec2 LocalToScreen(Vec2 local) const;
    /// The point of the object's own space under a screen pixel; false when the object is seen edge on.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The bounding box of the rectangle on screen, in pixels.
    Rect ScreenBounds() const;

    /// The canvas this object is drawn on, or null.
    Canvas* GetCanvas() const;

    /// Lays the rectangle out in `parentRect` now and moves the Transform to match. The UI does this every frame.
    void Apply(const Rect& parentRect);

private:
    void Refresh() { Apply(_parentRect); }

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0};
    Vec2 _sizeDelta{100};
    Rect _rect;
    Rect _parentRect;
    Vec2 _written{0};  ///< the local position xy that the last layout wrote
    bool _hasWritten = false;
};

}  // namespace engine

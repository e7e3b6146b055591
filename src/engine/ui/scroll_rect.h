#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ScrollMovement : uint8_t { Elastic, Clamped, Unrestricted };

/// A scroll view: a drag anywhere over it moves `content` inside `viewport` (its own rectangle by default) along
/// the allowed axes. A drag cancels the click of the button it started on. After release the content glides on
/// and slows (`decelerationRate`: the share of speed kept each second), and springs back into the view within
/// about `elasticity` seconds when dragged past its ends. Runs on unscaled time.
class ScrollRect final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    RectTransform* Content() const { return _content.TryGet(); }
    /// Where the view is along the content, 0 to 1 per axis: 0 at the left and at the bottom.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    /// Canvas units a second.
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vec2(0); }
    bool IsDragging() const { return _dragging; }
    /// Which axes a drag moves.
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    RectTransform* ViewRect() const { return Viewport(); }

    /// The normalised position, whenever the content moves.
    Event<Vec2> Changed;

    void OnInitializeDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate(float deltaTime) override;

    RectTransform* Viewport() const;
    /// The view's and the content's rectangles in the space of the content's parent.
    bool Bounds(Rect& view, Rect& content) const;
    /// How far the content must move, with `delta` applied, to cover the view again.
    Vec2 Offset(Vec2 delta) const;
    bool PointerInParent(Vec2 screen, Vec2& local) const;
    void MoveContent(Vec2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    bool _dragging = false;
    int _dragPointer = -1;
    Vec2 _pointerStart{0};
    Vec2 _contentStart{0};
    Vec2 _velocity{0};
    Vec2 _previousPosition{0};
};

}  // namespace engine

LONGARM_ENUM(engine::ScrollMovement, "Elastic", "Clamped", "Unrestricted");

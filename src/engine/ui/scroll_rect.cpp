/*
 * Scrolls a content rectangle under a viewport by drag, glide and spring. Drag events set the
 * content's position from the point where the drag began, while the late update measures the
 * drag's speed and, once it ends, carries the content on or pulls it back. Both rely on Offset,
 * which tells how far the content must move to fill the view again. Drags, glides and normalized
 * positions all go through MoveContent, which respects the locked axes and raises Changed.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// How far content dragged `overstretch` past its end shows, in a view `viewSize` long.
float RubberDelta(float overstretch, float viewSize) {
    // Grows ever more slowly and stays below `viewSize`: in a view of 300, an overstretch of 20
    // shows as about 10.6. The sign of the overstretch is kept.
    return (1 - 1 / (std::abs(overstretch) * 0.55f / viewSize + 1)) * viewSize * (overstretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Describe(Fields& fields) {
    fields.Required("content", _content);
    fields.Optional("viewport", _viewport);
    fields.Optional("horizontal", _horizontal);
    fields.Optional("vertical", _vertical);
    fields.Optional("movement", _movement);
    fields.Optional("elasticity", _elasticity);
    fields.Optional("inertia", _inertia);
    fields.Optional("decelerationRate", _decelerationRate);
}

void ScrollRect::OnEnable() {
    ReceiveFrames(FrameCall::LateUpdate);
    // Gives the first speed measurement a starting point; otherwise it would count the distance
    // from an older position.
    if (RectTransform* content = _content.TryGet()) _previousPosition = content->AnchoredPosition();
}

// Later OnDrag calls of the same gesture are ignored, since only OnBeginDrag sets the flag again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vec2(0);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.TryGet()) return viewport;
    return GetComponent<RectTransform>();
}

// Works in the space of the content's parent, so a pointer movement converts directly to anchored
// units at any canvas scale.
bool ScrollRect::PointerInParent(Vec2 screen, Vec2& local) const {
    const RectTransform* content = _content.TryGet();
    if (!content) return false;
    const SceneObject* parent = content->Owner().Parent();
    const RectTransform* space = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!space) space = Viewport();
    if (!space || !space->ScreenToLocal(screen, local)) return false;
    // The parent's own space is relative to its pivot; the content's anchored position lives in the same space.
    return true;
}

// Takes both rectangles through screen corners into the space of the content's parent, so they can
// be compared even when they have different parents or scales. False when either is absent, the
// parent has no RectTransform or it is seen edge on.
bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    const RectTransform* contentRect = _content.TryGet();
    const RectTransform* viewport = Viewport();
    if (!contentRect || !viewport) return false;
    const SceneObject* parent = contentRect->Owner().Parent();
    const RectTransform* space = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!space) return false;
    auto toSpace = [&](const RectTransform& rect, Rect& out) {
        Vec2 low(1e30f), high(-1e30f);
        for (const Vec2& corner : rect.ScreenCorners()) {
            Vec2 local;
            if (!space->ScreenToLocal(corner, local)) return false;
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
        out = {low, high - low};
        return true;
    };
    return toSpace(*viewport, view) && toSpace(*contentRect, content);
}

// The correction that brings the content back within its limits after a move by `delta`, without
// moving it. Zero means nothing to correct, or that the movement is unrestricted or the bounds
// can't be measured.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset(0);
    if (_movement == ScrollMovement::Unrestricted) return offset;
    Rect view, content;
    if (!Bounds(view, content)) return offset;
    content.min += delta;
    const RectTransform* contentRect = _content.TryGet();
    Vec2 pivot = contentRect->Pivot();
    bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        float low = content.min[axis], high = content.Max()[axis];
        float excess = view.size[axis] - content.size[axis];
        // In a view from 0 to 300, content 100 high with pivot 1 is widened downward by 200, so it
        // rests at 200 to 300, against the top.
        if (excess > 0) {
            // Content smaller than the view rests at its pivot's side.
            low -= excess * pivot[axis];
            high += excess * (1 - pivot[axis]);
        }
        // With a view from 0 to 300 and content from 20 to 620, the gap of 20 at the low end gives
        // an offset of -20.
        if (low > view.min[axis])
            offset[axis] = view.min[axis] - low;
        else if (high < view.Max()[axis])
            offset[axis] = view.Max()[axis] - high;
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() {
    Vec2 result(0);
    Rect view, content;
    if (!Bounds(view, content)) return result;
    for (int axis = 0; axis < 2; ++axis) {
        // With a view from 0 to 300 and content from -150 to 450, the room is 300 and the result
        // 0.5. Overstretched content gives values below 0 or above 1. Without room the division is
        // avoided, and the answer is one end or the other.
        float room = content.size[axis] - view.size[axis];
        result[axis] = room <= 0 ? (view.min[axis] > content.min[axis] ? 1.0f : 0.0f)
                                 : (view.min[axis] - content.min[axis]) / room;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* contentRect = _content.TryGet();
    Rect view, content;
    if (!contentRect || !Bounds(view, content)) return;
    Vec2 anchored = contentRect->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float room = content.size[axis] - view.size[axis];
        // Inverts NormalizedPosition: 0.5 with a room of 300 puts the content's low edge 150 below
        // the view's. The position is not clamped here.
        float wantedMin = view.min[axis] - position[axis] * std::max(room, 0.0f);
        anchored[axis] += wantedMin - content.min[axis];
    }
    MoveContent(anchored);
    // Otherwise a glide still running would carry the content away from the requested place.
    _velocity = Vec2(0);
}

void ScrollRect::MoveContent(Vec2 position) {
    RectTransform* content = _content.TryGet();
    if (!content) return;
    Vec2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position == current) return;
    // Lays out at once, so the normalized position raised next is already the new one.
    content->SetAnchoredPosition(position);
    Changed.Raise(NormalizedPosition());
}

// Called at the press, so touching gliding content stops it even if no drag follows.
void ScrollRect::OnInitializeDrag(PointerEvent&) {
    _velocity = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    RectTransform* content = _content.TryGet();
    // From where the finger went down, so that the content keeps under it past the drag threshold.
    if (!content || _dragging || !PointerInParent(event.pressPosition, _pointerStart)) return;
    _dragging = true;
    _dragPointer = event.pointerId;
    _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEvent& event) {
    RectTransform* content = _content.TryGet();
    Vec2 pointer;
    if (!_dragging || event.pointerId != _dragPointer || !content || !PointerInParent(event.position, pointer)) return;
    // Computed from the start of the drag and not added up per event, so limits and rubber applied
    // earlier do not build up, and the content meets the finger again on the way back.
    Vec2 position = _contentStart + (pointer - _pointerStart);
    Vec2 offset = Offset(position - content->AnchoredPosition());
    // Puts the content at its limit. Elastic movement then adds a reduced stretch back: pulled 20
    // too far in a view of 300, it shows about 10.6 past the end.
    position += offset;
    if (_movement == ScrollMovement::Elastic) {
        Rect view, bounds;
        if (Bounds(view, bounds))
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size[axis]);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
    if (event.pointerId == _dragPointer) _dragging = false;
}

void ScrollRect::OnLateUpdate(float) {
    RectTransform* content = _content.TryGet();
    if (!content) return;
    float dt = Time::UnscaledDelta();
    // The speed measurement below divides by this, so a frame without time is skipped.
    if (dt <= 0) return;
    Vec2 offset = Offset(Vec2(0));
    if (!_dragging && (offset != Vec2(0) || _velocity != Vec2(0))) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past its end the content springs back, starting from its current speed, so a glide
            // passes into the spring smoothly. This takes precedence over inertia on that axis.
            if (_movement == ScrollMovement::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a step of half a second halves the speed, and two steps leave a
                // quarter.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                // Decay alone would only approach zero, and the content would keep creeping.
                if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        // Applied after both axes have moved, so a glide that overshoots ends exactly at the
        // limit.
        if (_movement == ScrollMovement::Clamped) position += Offset(position - content->AnchoredPosition());
        MoveContent(position);
    }
    Vec2 now = content->AnchoredPosition();
    if (_dragging && _inertia) {
        Vec2 measured = (now - _previousPosition) / dt;
        // Blends over several frames to smooth out uneven input: at 0.02 seconds a frame, a fifth
        // of the new measurement is taken. A finger held still measures zero, so the speed fades
        // before the release.
        _velocity = glm::mix(_velocity, measured, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so a new drag does not measure the distance of an earlier glide.
    _previousPosition = now;
}

}  // namespace engine

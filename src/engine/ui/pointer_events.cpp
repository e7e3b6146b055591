/*
 * Turns the presses, moves and releases of each pointer into calls on handler components. A press
 * finds the graphic under the pointer, picks the objects that take the press and the drag from
 * there upward, and stores them in the pointer's record. Later moves and the release work from
 * that stored choice, so a drag keeps its target after leaving it. Records and the focused object
 * live in one shared state. Layout runs before each hit test, because the tests read the
 * rectangles it produced.
 */
#include "engine/ui/pointer_events.h"

#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A deque keeps references to its elements valid when one is added at the end, so a handler can
// hold a record while another finger goes down.
struct EventState {
    std::deque<PointerEvent> pointers;
    Ref<SceneObject> focused;
};

EventState& State() {
    static EventState state;
    return state;
}

const bool kRegistered = OnAppReset(&UiEvents::Reset);

/// The first active and enabled component of `object` itself that implements T.
template <class T>
T* HandlerOn(const Ref<SceneObject>& object) {
    // Resolved anew for each call, because a handler that ran just before may have destroyed or
    // disabled this one.
    SceneObject* found = object.TryGet();
    if (!found) return nullptr;
    for (const auto& component : found->Components())
        if (auto* handler = dynamic_cast<T*>(component.get()); handler && component->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

/// Which side of the innermost mask a point is on; graphics drawn outside their mask take touches only there.
enum class MaskSide : uint8_t { None, Inside, Outside };

// Searches the children before the object's own graphics, and both from last to first, so that
// what is drawn last wins. `blocks` and `side` go down by value, so siblings do not affect each
// other.
Graphic* RaycastIn(SceneObject& object, Vec2 screen, bool blocks, MaskSide side) {
    if (!object.ActiveInHierarchy()) return nullptr;
    // Under a parent that does not block, a blocking group still takes nothing unless it ignores
    // parent groups.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        const Mask* mask = object.GetComponent<Mask>();
        const RectMask* rectMask = object.GetComponent<RectMask>();
        if ((mask && mask->Enabled()) || (rectMask && rectMask->Enabled()))
            side = rect->ContainsScreenPoint(screen) ? MaskSide::Inside : MaskSide::Outside;
    }
    const auto& children = object.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = RaycastIn(*children[i], screen, blocks, side)) return hit;
    // Tested after the children, because a group further down may ignore its parents and take
    // touches again.
    if (!blocks || !rect) return nullptr;
    const auto& components = object.Components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || !graphic->Enabled() || graphic->IsDestroying() || !graphic->RaycastTarget()) continue;
        // An ordinary graphic is skipped when the side is Outside, one that draws outside its mask
        // when it is Inside. With no mask, both are tested.
        bool outside = graphic->DrawsOutsideMask() && side != MaskSide::None;
        if (outside != (side == MaskSide::Outside)) continue;
        Vec2 local;
        if (rect->ScreenToLocal(screen, local) && graphic->HitTest(local)) return graphic;
    }
    return nullptr;
}

// Converts the threshold to screen pixels: at a scale factor of 1.5, 20 units become 30 pixels.
// With no canvas above the drag target, the first root's scale serves, and failing that 1.
float DragThresholdPixels(const PointerEvent& event) {
    const SceneObject* target = event.dragTarget.TryGet();
    const Canvas* canvas = target ? target->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas && !Canvas::Roots().empty()) canvas = Canvas::Roots().front().TryGet();
    return UiEvents::kDragThreshold * (canvas ? canvas->ScaleFactor() : 1.0f);
}

PointerEvent& Record(int id) {
    for (PointerEvent& event : State().pointers)
        if (event.pointerId == id) return event;
    PointerEvent& added = State().pointers.emplace_back();
    added.pointerId = id;
    return added;
}

void Hover(PointerEvent& event, Vec2 position) {
    event.delta = position - event.position;
    event.position = position;
    Graphic* hit = UiEvents::Raycast(position);
    event.hovered = hit ? &hit->Owner() : nullptr;
}

}  // namespace

// An inactive or disabled handler does not end the walk; the search goes on past it to the other
// components and the parents.
Component* UiEvents::FindHandlerOf(SceneObject* object, bool (*accepts)(Component&)) {
    for (SceneObject* walk = object; walk; walk = walk->Parent())
        for (const auto& component : walk->Components())
            if (accepts(*component) && component->IsActiveAndEnabled()) return component.get();
    return nullptr;
}

Graphic* UiEvents::Raycast(Vec2 screen) {
    const auto& roots = Canvas::Roots();
    for (size_t i = roots.size(); i-- > 0;) {
        Canvas* canvas = roots[i].TryGet();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->ScreenArea().Contains(screen)) continue;
        if (Graphic* hit = RaycastIn(canvas->Owner(), screen, true, MaskSide::None)) return hit;
    }
    return nullptr;
}

PointerEvent* UiEvents::Find(int pointerId) {
    for (PointerEvent& event : State().pointers)
        if (event.pointerId == pointerId) return &event;
    return nullptr;
}

const std::deque<PointerEvent>& UiEvents::Pointers() {
    return State().pointers;
}

SceneObject* UiEvents::Focused() {
    return State().focused.TryGet();
}

void UiEvents::SetFocused(SceneObject* object) {
    Ref<SceneObject> previous = State().focused;
    if (previous == object) return;
    // Stored before the calls, so a handler that asks Focused() from OnFocus sees the change.
    State().focused = object;
    if (auto* lost = HandlerOn<FocusHandler>(previous)) lost->OnFocus(false);
    if (auto* gained = HandlerOn<FocusHandler>(State().focused)) gained->OnFocus(true);
}

void UiEvents::OnPressed(const Pointer& pointer) {
    Ui::Layout();
    PointerEvent& event = Record(pointer.id);
    event.down = true;
    // Set before Hover, which derives `delta` from the old position, so a press starts with no
    // movement.
    event.position = Ui::FromInput(pointer.position);
    event.pressPosition = event.position;
    event.delta = Vec2(0);
    event.dragging = false;
    event.eligibleForClick = true;
    event.pressTime = Time::UnscaledNow();
    Hover(event, Ui::FromInput(pointer.position));

    SceneObject* hit = event.hovered.TryGet();
    SceneObject* pressed = HandlerObject<PointerDownHandler>(hit);
    if (!pressed) pressed = HandlerObject<PointerClickHandler>(hit);
    event.pressed = pressed;
    event.dragTarget = HandlerObject<DragHandler>(hit);
    // Comes before the down call, so an object that takes the focus in OnPointerDown keeps it.
    if (Focused() && Focused() != pressed) SetFocused(nullptr);

    Ref<SceneObject> dragTarget = event.dragTarget;
    if (auto* down = HandlerOn<PointerDownHandler>(event.pressed)) down->OnPointerDown(event);
    if (auto* drag = HandlerOn<DragHandler>(dragTarget)) drag->OnInitializeDrag(event);
}

void UiEvents::OnMoved(const Pointer& pointer) {
    PointerEvent* event = Find(pointer.id);
    if (!event || !event->down) return;
    Ui::Layout();
    Hover(*event, Ui::FromInput(pointer.position));
    Ref<SceneObject> dragTarget = event->dragTarget;
    // The distance is measured from the press, not from the last event. At a threshold of 30
    // pixels, a move of (18, 24) is exactly 30 long and starts the drag.
    if (!event->dragging && dragTarget &&
        glm::length(event->position - event->pressPosition) >= DragThresholdPixels(*event)) {
        event->dragging = true;
        if (auto* drag = HandlerOn<DragHandler>(dragTarget)) drag->OnBeginDrag(*event);
        // A drag that something else takes cancels the press: no click follows.
        Ref<SceneObject> pressed = event->pressed;
        if (pressed && pressed != dragTarget) {
            event->eligibleForClick = false;
            // Cleared before the call, so the later release sends no second OnPointerUp.
            event->pressed = nullptr;
            if (auto* up = HandlerOn<PointerUpHandler>(pressed)) up->OnPointerUp(*event);
        }
    }
    // Runs for the move that began the drag too, so OnBeginDrag is followed at once by OnDrag.
    if (event->dragging)
        if (auto* drag = HandlerOn<DragHandler>(dragTarget)) drag->OnDrag(*event);
}

void UiEvents::OnReleased(const Pointer& pointer) {
    PointerEvent* event = Find(pointer.id);
    if (!event || !event->down) return;
    Ui::Layout();
    Hover(*event, Ui::FromInput(pointer.position));
    event->down = false;
    // Copied first, because the handlers below receive the record and may change it.
    Ref<SceneObject> pressed = event->pressed;
    Ref<SceneObject> dragTarget = event->dragTarget;
    bool dragging = event->dragging;
    // A click needs the release to find the same object that took the press; released elsewhere,
    // the press ends with OnPointerUp alone.
    Ref<SceneObject> clickTarget = HandlerObject<PointerClickHandler>(event->hovered.TryGet());

    if (auto* up = HandlerOn<PointerUpHandler>(pressed)) up->OnPointerUp(*event);
    if (pressed && pressed == clickTarget && event->eligibleForClick)
        if (auto* click = HandlerOn<PointerClickHandler>(pressed)) click->OnPointerClick(*event);
    if (dragging)
        if (auto* drag = HandlerOn<DragHandler>(dragTarget)) drag->OnEndDrag(*event);

    // Cleared after the calls, so the handlers could still read them. The record itself stays and
    // is reused at the pointer's next press.
    event->pressed = nullptr;
    event->dragTarget = nullptr;
    event->dragging = false;
    event->eligibleForClick = false;
}

// Drops the focus without calling OnFocus. Pointers and references to records are invalid
// afterwards.
void UiEvents::Reset() {
    State().pointers.clear();
    State().focused = nullptr;
}

}  // namespace engine

#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <deque>

namespace engine {

class Graphic;
class SceneObject;
struct Pointer;

/// The live record of one pointer (a finger, or the mouse as finger 0). The same record is handed to every
/// handler from press to release and stays valid between events; handlers may keep reading it. Screen pixels from
/// the bottom left.
struct PointerEvent {
    int pointerId = 0;
    bool down = false;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  ///< movement of the latest event
    /// What the pointer is over, as of its latest event: the topmost hit-enabled graphic's object.
    Ref<SceneObject> hovered;
    /// The object that took the press; the release and the click go to it.
    Ref<SceneObject> pressed;
    /// The object that takes drags, found from the press upward.
    Ref<SceneObject> dragTarget;
    bool dragging = false;
    /// Cleared when a drag starts somewhere else than the pressed object: the press then never clicks.
    bool eligibleForClick = false;
    double pressTime = 0;  ///< unscaled seconds
};

/// Handlers a component implements to hear pointers over its object or its children. An event goes to the
/// nearest active and enabled handler from the hit object upward.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
/// Drags start once the pointer has moved kDragThreshold canvas units from where it was pressed.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// At the press, before any movement: a scroll view stops gliding here.
    virtual void OnInitializeDrag(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& event) = 0;
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

/// Told when its object gains or loses the keyboard.
class FocusHandler {
public:
    virtual ~FocusHandler() = default;
    virtual void OnFocus(bool focused) = 0;
};

/// Routes pointers through the UI: hit testing in drawing order (the last drawn is on top), several pointers at
/// once, press, drag, release and click with bubbling. Runs from the engine's input, at time scale 0 too.
class UiEvents final {
public:
    /// How far a pointer moves, in canvas units, before it drags.
    static constexpr float kDragThreshold = 20;

    /// The topmost hit-enabled graphic under a screen pixel, also a fully transparent one; null over nothing.
    static Graphic* Raycast(Vec2 screen);
    /// The record of a pointer, or null before its first press.
    static PointerEvent* Find(int pointerId);
    /// Every pointer record, pressed or not; records never move.
    static const std::deque<PointerEvent>& Pointers();

    /// The nearest component from `object` upward that implements T and is active and enabled; null when none.
    template <class T>
    static T* FindHandler(SceneObject* object);
    /// The object of that handler.
    template <class T>
    static SceneObject* HandlerObject(SceneObject* object);

    /// The nearest handler above `object`, for a handler that passes an event on.
    template <class T>
    static T* HandlerAbove(SceneObject& object) {
        return FindHandler<T>(object.Parent());
    }

    /// The object that has the keyboard (a text field being edited), or null.
    static SceneObject* Focused();
    static void SetFocused(SceneObject* object);

    // Called by the engine's input, in the order the device gave them.
    static void OnPressed(const Pointer& pointer);
    static void OnMoved(const Pointer& pointer);
    static void OnReleased(const Pointer& pointer);

    static void Reset();

private:
    static Component* FindHandlerOf(SceneObject* object, bool (*accepts)(Component&));
};

template <class T>
T* UiEvents::FindHandler(SceneObject* object) {
    return dynamic_cast<T*>(FindHandlerOf(object, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }));
}

template <class T>
SceneObject* UiEvents::HandlerObject(SceneObject* object) {
    Component* found = FindHandlerOf(object, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    return found ? &found->Owner() : nullptr;
}

}  // namespace engine

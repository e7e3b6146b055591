/*
 * Turns pointer positions into a stick value and moves the knob to match. Press initialises the
 * stick, places a floating base and hands over to DragStep, which measures the pointer from the
 * base's centre, filters the result, lets HandleInput apply the dead zone and the limit, and
 * stores it in input. Horizontal and Vertical read that value and snap it on request; Release
 * clears it and raises the pointer-up event.
 */
#include "hands/input/joystick.h"

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace hands {

namespace {

const engine::Vec2 kMiddle(0.5f);

/// Degrees between a direction and up; 0 for a direction without length.
float AngleFromUp(engine::Vec2 v) {
    const float length = glm::length(v);
    if (length <= 0.0f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. Left and
    // right are not told apart: (1, 0) and (-1, 0) both give 90.
    return glm::degrees(std::acos(std::clamp(v.y / length, -1.0f, 1.0f)));
}

}  // namespace

void Joystick::Describe(engine::Fields& fields) {
    fields.Optional("handleRange", handleRange);
    fields.Optional("deadZone", deadZone);
    fields.Optional("axisOptions", axisOptions);
    fields.Optional("snapX", snapX);
    fields.Optional("snapY", snapY);
    fields.Optional("sensivity", sensivity);
    fields.Optional("floating", floating);
    fields.Required("background", background);
    fields.Required("handle", handle);
}

void Joystick::SetHandleRange(float range) {
    handleRange = std::abs(range);
}

void Joystick::SetDeadZone(float zone) {
    deadZone = std::abs(zone);
}

void Joystick::Init() {
    // OnStart, every Press and the input sender may each call this first, so repeated calls must
    // do nothing.
    if (_initialized) return;
    // Values filled in through Describe bypass the setters, so their signs are dropped here.
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = GetComponent<engine::RectTransform>();
    canvas = Owner().GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
    if (engine::RectTransform* base = background.TryGet()) base->SetPivot(kMiddle);
    if (engine::RectTransform* knob = handle.TryGet()) {
        // With anchors and pivot in the middle, an anchored position of (0, 0) is the base's
        // centre, and DragStep can write the knob's offset directly.
        knob->SetAnchors(kMiddle, kMiddle);
        knob->SetPivot(kMiddle);
        knob->SetAnchoredPosition(engine::Vec2(0.0f));
    }
    _initialized = true;
    if (floating && background) background->Owner().SetActive(false);
}

void Joystick::OnDestroy() {
    OnPointerDownEvent.Clear();
    OnPointerUpEvent.Clear();
    OnTapEvent.Clear();
}

void Joystick::Press(engine::PointerEvent& event) {
    Init();
    if (floating && background && baseRect) {
        // The base goes under the finger.
        engine::Vec2 local(0.0f);
        const engine::Vec2 size = baseRect->Size();
        engine::Vec2 placed(0.0f);
        // Adding pivot times size turns a point measured from the pivot into one measured from the
        // lower left corner; subtracting the anchor makes it an anchored position. With size (400,
        // 300), a middle pivot and anchors at 0, local (50, -20) gives (250, 130). If the
        // conversion fails, the base goes to (0, 0).
        if (baseRect->ScreenToLocal(event.position, local))
            placed = local - background->AnchorMax() * size + baseRect->Pivot() * size;
        background->SetAnchoredPosition(placed);
        background->Owner().SetActive(true);
    }
    // Must follow the placing of the base, since the centre is read again here. A fixed base is
    // not moved, so a press off its centre deflects the stick at once.
    DragStep(event);
    OnPointerDownEvent.Raise();
}

// The caller must have checked that background is present, as DragStep does. Uses the same
// rectangle as BaseCentreOnScreen, so that radius and centre agree.
engine::Vec2 Joystick::BaseSize() const {
    const engine::RectTransform* base = background.TryGet();
    const engine::RectTransform* own = baseRect.TryGet();
    if (own && base->Owner().Parent() == &own->Owner()) return base->SizeIn(own->LocalRect());
    return base->Size();
}

engine::Vec2 Joystick::BaseCentreOnScreen() const {
    const engine::RectTransform* base = background.TryGet();
    const engine::RectTransform* own = baseRect.TryGet();
    // A base that was hidden has not been laid out yet: place its centre from its settings in the stick's rectangle.
    if (own && base->Owner().Parent() == &own->Owner()) {
        const engine::Rect& area = own->LocalRect();
        // Retraces the sum in Press: an area from (-200, -150) sized (400, 300) with anchors at 0
        // gives (-200, -150), and the anchored position (250, 130) leads back to (50, -20).
        const engine::Vec2 anchor = area.min + (base->AnchorMin() + base->AnchorMax()) * 0.5f * area.size;
        const engine::Vec2 size = base->SizeIn(area);
        return own->LocalToScreen(anchor + base->AnchoredPosition() + (kMiddle - base->Pivot()) * size);
    }
    return base->LocalToScreen(base->LocalRect().Center());
}

void Joystick::DragStep(engine::PointerEvent& event) {
    engine::RectTransform* base = background.TryGet();
    if (!base) return;
    // Every canvas of ours is an overlay of the screen, so no camera stands between a pointer and the stick.
    cam = nullptr;
    const engine::Vec2 centre = BaseCentreOnScreen();
    const engine::Vec2 radius = BaseSize() * 0.5f;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The base's radius in screen units; the lower bound prevents a division by zero for a base
    // without size. With radius 100 and scale 2 the reach is 200, so a pointer 50 to the right
    // gives 0.25.
    const engine::Vec2 reach = glm::max(radius * scale, engine::Vec2(0.0001f));
    engine::Vec2 next = (event.position - centre) / reach;
    // An axis that moved less than the sensitivity keeps its previous value: at 0.1, a step from
    // 0.25 to 0.3 is dropped. At 0 nothing is held back.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(next[axis] - prevInput[axis]) < sensivity) next[axis] = prevInput[axis];
    // Done before the length is taken, so a locked axis cannot help to leave the dead zone: (0.6,
    // 0.8) counts as 0.6 when only horizontal is reported.
    if (axisOptions == hands::AxisOptions::Horizontal) next.y = 0.0f;
    if (axisOptions == hands::AxisOptions::Vertical) next.x = 0.0f;
    input = next;
    const float magnitude = glm::length(input);
    const engine::Vec2 normalised = magnitude > 0.00001f ? input / magnitude : engine::Vec2(0.0f);
    HandleInput(magnitude, normalised, radius, cam.TryGet());
    if (engine::RectTransform* knob = handle.TryGet()) knob->SetAnchoredPosition(input * radius * handleRange);
    prevInput = input;
}

void Joystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 /*radius*/,
                           engine::Camera* /*camera*/) {
    // Values between the dead zone and 1 pass unscaled, so output jumps from 0 to just above the
    // dead zone. With a zone of 0.2, length 0.2 gives 0, 0.5 stays, and (0.96, 1.28) of length 1.6
    // becomes (0.6, 0.8).
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = engine::Vec2(0.0f);
    }
}

// The event is not read, so null is fine. The pointer-up event is raised even if no press came
// before, and listeners must cope with that.
void Joystick::Release(engine::PointerEvent* /*event*/) {
    if (floating && background) background->Owner().SetActive(false);
    ResetInput();
    OnPointerUpEvent.Raise();
}

void Joystick::ResetInput() {
    input = engine::Vec2(0.0f);
    if (engine::RectTransform* knob = handle.TryGet()) knob->SetAnchoredPosition(engine::Vec2(0.0f));
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, true) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, false) : input.y;
}

// A single-axis stick snaps to full deflection. With both axes the direction decides: (0.1, 0.9)
// lies about 6 degrees from up, so horizontal gives 0 and vertical 1, while (0.3, 0.4) at about 37
// degrees gives 1 on both. The angle comes from the raw input, not from value.
float Joystick::SnapFloat(float value, bool horizontal) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != hands::AxisOptions::Both) return sign;
    const float angle = AngleFromUp(input);
    if (horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

}  // namespace hands

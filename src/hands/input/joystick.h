#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <cstdint>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace hands {

/// The axes a joystick reports.
enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

/// An on-screen stick: a knob (`handle`) inside a base (`background`). Its value is the pointer's offset from the
/// base's centre in base radii, with a dead zone, a per-axis sensitivity filter and optional snapping. A floating
/// stick hides its base until pressed and puts it under the finger. It never decides what is a tap: its
/// sender calls TapEvent and DoubleTapEvent.
class Joystick final : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::DragHandler {
public:
    void Describe(engine::Fields& fields) override;

    float Horizontal() const;
    float Vertical() const;
    engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float range);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float zone);
    hands::AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(hands::AxisOptions options) { axisOptions = options; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool snap) { snapX = snap; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool snap) { snapY = snap; }
    float Sensitivity() const { return sensivity; }
    void SetSensitivity(float value) { sensivity = value; }
    bool IsInitialized() const { return _initialized; }

    /// Seconds: the longest press that counts as a tap, copied from the sender at each press.
    float MaxTapDuration() const { return _maxTapDuration; }
    void SetMaxTapDuration(float seconds) { _maxTapDuration = seconds; }

    void Init();
    void Press(engine::PointerEvent& event);
    void DragStep(engine::PointerEvent& event);
    /// With or without an event (a release the sender forces).
    void Release(engine::PointerEvent* event);
    /// Input (0, 0) and the knob centred, with no event.
    void ResetInput();
    void TapEvent() { OnTapEvent.Raise(); }
    void DoubleTapEvent() { OnDoubleTapEvent.Raise(); }

    /// The raw stick value, each axis -1 to 1.
    engine::Vec2 Input() const { return input; }

    engine::Event<> OnPointerDownEvent;
    engine::Event<> OnPointerUpEvent;
    engine::Event<> OnTapEvent;
    engine::Event<> OnDoubleTapEvent;

    // Pointers straight on the stick's own rectangle.
    void OnPointerDown(engine::PointerEvent& event) override { Press(event); }
    void OnPointerUp(engine::PointerEvent& event) override { Release(&event); }
    void OnBeginDrag(engine::PointerEvent& event) override { DragStep(event); }
    void OnDrag(engine::PointerEvent& event) override { DragStep(event); }
    void OnEndDrag(engine::PointerEvent& /*event*/) override {}

private:
    void OnStart() override { Init(); }
    void OnDestroy() override;
    void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius, engine::Camera* camera);
    float SnapFloat(float value, bool horizontal) const;
    engine::Vec2 BaseCentreOnScreen() const;
    engine::Vec2 BaseSize() const;

    float handleRange = 1;
    float deadZone = 0;
    hands::AxisOptions axisOptions = hands::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    float sensivity = 0;
    bool floating = true;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    /// Converts screen points for a canvas drawn through a camera; ours all draw straight over the screen.
    engine::Ref<engine::Camera> cam;
    engine::Vec2 input{0.0f};
    engine::Vec2 prevInput{0.0f};
    bool _initialized = false;
    float _maxTapDuration = 0;
};

}  // namespace hands

LONGARM_ENUM(hands::AxisOptions, "Both", "Horizontal", "Vertical");

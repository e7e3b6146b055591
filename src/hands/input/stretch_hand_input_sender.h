#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Button;
}  // namespace engine

namespace hands {

class Joystick;

/// The touch area of a rope-hand side: forwards its pointer to the joystick, tells taps and double taps apart,
/// starts the level from the lobby on the first touch and reports touches to the first tutorial. Game time here
/// is scaled time: it stands still while the time scale is 0.
class StretchHandInputSender final : public engine::Component,
                                     public engine::PointerDownHandler,
                                     public engine::PointerUpHandler,
                                     public engine::DragHandler {
public:
    void Describe(engine::Fields& fields) override;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override { Release(&event); }
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& /*event*/) override {}
    /// With or without an event; runs the tap test.
    void Release(engine::PointerEvent* event);

    bool IsGameStarted() const { return isGameStarted; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLevelStarted() { isGameStarted = true; }
    void OnLevelEnded();
    void OnLobbyTransition() { isGameStarted = false; }
    void OnFocus(bool focused);
    void OnPause(bool paused);
    void ClickPlay();

    engine::Ref<Joystick> joystick;
    engine::Ref<engine::Button> playButton;
    float maxTapDuration = 0.2f;                ///< Seconds.
    float delayBetweenTapsForDoubleTap = 0.3f;  ///< Seconds.
    bool isGameStarted = false;
    float startTapTime = 0;
    float lastTapTime = 0;
};

}  // namespace hands

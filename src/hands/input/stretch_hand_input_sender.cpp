/*
 * Passes pointer events on to a joystick and decides on release whether the touch was a tap, a
 * double tap or neither. OnPointerDown starts the level if none is running, then presses the stick
 * and stamps startTapTime; Release frees the stick and compares that stamp with the clock and with
 * lastTapTime. Losing focus, pausing and being disabled go through the same Release, while the end
 * of a level frees the stick alone.
 */
#include "hands/input/stretch_hand_input_sender.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "hands/input/joystick.h"

namespace hands {

void StretchHandInputSender::Describe(engine::Fields& fields) {
    fields.Required("joystick", joystick);
    fields.Optional("playButton", playButton);
    fields.Optional("maxTapDuration", maxTapDuration);
    fields.Optional("delayBetweenTapsForDoubleTap", delayBetweenTapsForDoubleTap);
}

void StretchHandInputSender::OnCreate() {
    data::Hub::LevelStarted.Add(this, &StretchHandInputSender::OnLevelStarted);
    data::Hub::LevelFailed.Add(this, &StretchHandInputSender::OnLevelEnded);
    data::Hub::LevelComplete.Add(this, &StretchHandInputSender::OnLevelEnded);
    data::Hub::RequestLobbyTransition.Add(this, &StretchHandInputSender::OnLobbyTransition);
    engine::Application::FocusChanged.Add(this, &StretchHandInputSender::OnFocus);
    engine::Application::PauseChanged.Add(this, &StretchHandInputSender::OnPause);
    // Initialising now hides a floating base before the first touch, without waiting for the
    // stick's own start.
    if (Joystick* stick = joystick.TryGet(); stick && !stick->IsInitialized()) stick->Init();
}

void StretchHandInputSender::OnDestroy() {
    data::Hub::LevelStarted.Remove(this, &StretchHandInputSender::OnLevelStarted);
    data::Hub::LevelFailed.Remove(this, &StretchHandInputSender::OnLevelEnded);
    data::Hub::LevelComplete.Remove(this, &StretchHandInputSender::OnLevelEnded);
    data::Hub::RequestLobbyTransition.Remove(this, &StretchHandInputSender::OnLobbyTransition);
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
}

void StretchHandInputSender::ClickPlay() {
    if (engine::Button* button = playButton.TryGet()) button->Invoke();
}

void StretchHandInputSender::OnPointerDown(engine::PointerEvent& event) {
    const bool passed = data::PlayerProfile::HandTutorialPassed();
    if (!passed && !data::PlayerProfile::TutorialActive) {
        // Before the tutorial has begun, a touch only starts the level.
        if (!isGameStarted) ClickPlay();
        return;
    }
    if (!isGameStarted) ClickPlay();
    if (data::PlayerProfile::TutorialActive) {
        data::Hub::TutorialTap.Raise();
        data::Hub::FirstTutorialTap.Raise();
        // Lets game time run again if it was stopped; at scale 0 the tap durations measured below
        // would all be zero.
        engine::Time::SetScale(1.0f);
    }
    if (Joystick* stick = joystick.TryGet()) {
        stick->Press(event);
        stick->SetMaxTapDuration(maxTapDuration);
    }
    startTapTime = float(engine::Time::Now());
}

void StretchHandInputSender::OnBeginDrag(engine::PointerEvent& event) {
    OnDrag(event);
}

void StretchHandInputSender::OnDrag(engine::PointerEvent& event) {
    if (Joystick* stick = joystick.TryGet()) stick->DragStep(event);
}

void StretchHandInputSender::Release(engine::PointerEvent* event) {
    // The stick is freed first, so tap listeners already find it centred.
    if (Joystick* stick = joystick.TryGet()) stick->Release(event);
    const float now = float(engine::Time::Now());
    // Too long for a tap. lastTapTime stays as it was, so a long press does not become the first
    // half of a double tap.
    if (now - startTapTime > maxTapDuration) return;
    const float previous = lastTapTime;
    lastTapTime = now;
    Joystick* stick = joystick.TryGet();
    // The gap runs from the previous tap's release to this press. With the default times, a tap
    // released at 10.1 and a press at 10.3 leave 0.2, so a release at 10.4 makes a double tap. The
    // first tap has already raised its own TapEvent by then.
    if (startTapTime - previous <= delayBetweenTapsForDoubleTap) {
        // Forgets the pair, so a third quick tap starts afresh: a press at 10.5 is compared with
        // 0, not with 10.4.
        lastTapTime = 0;
        if (stick) stick->DoubleTapEvent();
    } else if (stick) {
        stick->TapEvent();
    }
}

void StretchHandInputSender::OnLevelEnded() {
    isGameStarted = false;
    // Calls the stick's Release rather than this class's, so a finger still down when the level
    // ends is not reported as a tap.
    if (Joystick* stick = joystick.TryGet()) stick->Release(nullptr);
}

void StretchHandInputSender::OnDisable() {
    Release(nullptr);
}

void StretchHandInputSender::OnFocus(bool focused) {
    // The pointer-up may not arrive while the application is in the background; without this the
    // stick could stay deflected.
    if (!focused) Release(nullptr);
}

void StretchHandInputSender::OnPause(bool paused) {
    if (paused) Release(nullptr);
}

}  // namespace hands

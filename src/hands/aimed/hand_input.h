#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace hands {

/// One touch rectangle of an aimed hand's side. It holds one pointer at a time and reports whether a finger is
/// held, the drag since the press divided by the rectangle's width, and clicks and taps. Times are seconds of the
/// engine's scaled game time, which stands still at time scale 0.
class HandInput final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// A click ended within the click window; screen pixels.
    engine::Event<engine::Vec2> Click;
    /// The held pointer was released, at this screen position.
    engine::Event<engine::Vec2> PointerUp;
    /// A tap, as the sender decided.
    engine::Event<> OnTapEvent;

    /// A pointer is held and has either moved since the press or been down longer than the click window.
    bool HasPointer() const;
    /// Drag since the press over the rectangle's width, each axis clamped to -1..1; kept after the release.
    engine::Vec2 NormDrag() const { return _normDrag; }
    /// The held pointer's screen position over the rectangle's width; (0, 0) without one.
    engine::Vec2 PosNormalizedByWidth() const;
    /// Seconds.
    float MaxClickDuration() const { return _maxClickDuration; }

    /// Ignored while a pointer is held.
    void OnPointerDown(engine::PointerEvent& event);
    /// Only for the held pointer: raises PointerUp and lets it go.
    void OnPointerUp(engine::PointerEvent& event);
    /// Raises Click when it comes within the click window of the press.
    void OnPointerClick(engine::PointerEvent& event);
    void TapEvent() { OnTapEvent.Raise(); }
    /// Lets the held pointer go, if any, as its release would.
    void PointerUpEvent();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;
    void OnFocusChanged(bool focused);
    void OnPauseChanged(bool paused);
    engine::Vec2 ToLocal(engine::Vec2 screen) const;
    float Width() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vec2 _normDrag{0};
    engine::PointerEvent* _pointer = nullptr;  ///< Records live as long as the UI; cleared on release.
    engine::Vec2 _pressPos{0};                 ///< Rectangle-local.
    engine::Vec2 _pressScreenPos{0};
    double _pressTime = 0;            ///< Seconds of game time.
    float _maxClickDuration = 0.15f;  ///< Click window, and the hold time after which a still finger counts.
};

/// The pointer handler on an aimed hand's touch area: starts the level from the lobby on a touch, reports touches
/// to the tutorial, decides what is a tap and feeds its HandInput.
class RirirHandInputSender final : public engine::Component,
                                   public engine::PointerDownHandler,
                                   public engine::PointerUpHandler,
                                   public engine::PointerClickHandler {
public:
    void Describe(engine::Fields& fields) override;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

    bool IsGameStarted() const { return _isGameStarted; }
    bool TutorPassed() const { return _tutorPassed; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Release(engine::PointerEvent* event);
    void OnLevelStarted() { _isGameStarted = true; }
    void OnLevelEnded();
    void OnLobbyTransition() { _isGameStarted = false; }
    void OnTutorPassed() { _tutorPassed = true; }
    void OnFirstTutorialLevelCompleted();
    void OnTutorialComplete();

    engine::Ref<HandInput> _handInput;
    engine::Ref<engine::Button> _playButton;
    float _maxTapDuration = 0.2f;  ///< Seconds.
    bool _isGameStarted = false;
    bool _tutorPassed = false;
    double _startTapTime = 0;  ///< Seconds of game time.
};

/// Passes on the clicks of several touch areas as one event.
class FullScreenInput final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Screen pixels.
    engine::Event<engine::Vec2> Click;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnInputClick(engine::Vec2 position) { Click.Raise(position); }

    std::vector<engine::Ref<HandInput>> _inputs;
};

}  // namespace hands

/*
 * Turns pointer events on a touch area into a held finger, a normalized drag, clicks and taps. The
 * sender receives the events first, deals with level start and tutorial, and hands a press on to
 * its HandInput only once the tutorial flag allows it. HandInput keeps that pointer until its
 * release, a loss of focus, a pause or its own disabling, and refreshes the drag at each system
 * update. FullScreenInput merges the clicks of several such areas.
 */
#include "hands/aimed/hand_input.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/fields.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <algorithm>

namespace hands {
namespace {

// Compared with a squared distance, so it stands for a move of 1e-5 pixels: practically any motion
// counts.
constexpr float kMovedSquared = 1e-10f;

}  // namespace

// ---- Touch area ----

void HandInput::Describe(engine::Fields& fields) {
    fields.Optional("rectTransform", _rectTransform);
    fields.Optional("maxClickDuration", _maxClickDuration);
}

void HandInput::OnCreate() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    engine::Application::FocusChanged.Add(this, &HandInput::OnFocusChanged);
    engine::Application::PauseChanged.Add(this, &HandInput::OnPauseChanged);
}

void HandInput::OnEnable() {
    foundation::StartUpdate(*this);
}

void HandInput::OnDisable() {
    // Comes as a normal release, so listeners of PointerUp learn that the finger is gone although
    // no pointer event said so.
    PointerUpEvent();
    foundation::StopUpdate(*this);
}

void HandInput::OnDestroy() {
    engine::Application::FocusChanged.Remove(this, &HandInput::OnFocusChanged);
    engine::Application::PauseChanged.Remove(this, &HandInput::OnPauseChanged);
    Click.Clear();
    PointerUp.Clear();
    OnTapEvent.Clear();
}

void HandInput::OnFocusChanged(bool focused) {
    if (!focused) PointerUpEvent();
}

void HandInput::OnPauseChanged(bool paused) {
    if (paused) PointerUpEvent();
}

bool HandInput::HasPointer() const {
    if (!_pointer) return false;
    // With the default window of 0.15 s, a still finger pressed at 10.00 counts once the time is
    // past 10.15, while one that moves counts at once. Until then the press may still turn out to
    // be a click.
    if (engine::Time::Now() > _pressTime + _maxClickDuration) return true;
    engine::Vec2 moved = _pointer->position - _pressScreenPos;
    return glm::dot(moved, moved) >= kMovedSquared;
}

engine::Vec2 HandInput::PosNormalizedByWidth() const {
    if (!_pointer) return engine::Vec2(0);
    float width = Width();
    return width > 0 ? _pointer->position / width : engine::Vec2(0);
}

void HandInput::OnPointerDown(engine::PointerEvent& event) {
    if (_pointer) return;
    // The record itself is kept, not a copy, so later reads of its position follow the finger. The
    // press position is copied below because it has to stay fixed.
    _pointer = &event;
    _pressTime = engine::Time::Now();
    _pressScreenPos = event.position;
    _pressPos = ToLocal(event.position);
}

void HandInput::OnPointerUp(engine::PointerEvent& event) {
    if (!_pointer || event.pointerId != _pointer->pointerId) return;
    // The position is taken and the pointer cleared before the event is raised, so a listener
    // already finds no pointer held, and a call to PointerUpEvent from inside it does nothing.
    engine::Vec2 position = _pointer->position;
    _pointer = nullptr;
    PointerUp.Raise(position);
}

void HandInput::OnPointerClick(engine::PointerEvent& event) {
    // The press time outlives the release, so the check works whether the click arrives before or
    // after it.
    if (engine::Time::Now() <= _pressTime + _maxClickDuration) Click.Raise(event.position);
}

void HandInput::PointerUpEvent() {
    if (_pointer) OnPointerUp(*_pointer);
}

void HandInput::OnSystemUpdate(float /*deltaTime*/) {
    // Until the new press counts as held, the drag keeps its last value, which may come from the
    // press before.
    if (!HasPointer()) return;
    float width = Width();
    if (width <= 0) return;
    // On a rectangle 400 wide, a finger that went from local x 50 to 150 gives 0.25. Both axes are
    // divided by the width, so equal distances give equal drags in either direction.
    engine::Vec2 drag = (ToLocal(_pointer->position) - _pressPos) / width;
    _normDrag = glm::clamp(drag, engine::Vec2(-1), engine::Vec2(1));
}

engine::Vec2 HandInput::ToLocal(engine::Vec2 screen) const {
    engine::Vec2 local(0);
    if (const engine::RectTransform* rect = _rectTransform.TryGet())
        if (!rect->ScreenToLocal(screen, local)) local = engine::Vec2(0);
    return local;
}

float HandInput::Width() const {
    const engine::RectTransform* rect = _rectTransform.TryGet();
    return rect ? rect->Size().x : 0.0f;
}

// ---- Sender ----

void RirirHandInputSender::Describe(engine::Fields& fields) {
    fields.Required("handInput", _handInput);
    fields.Optional("playButton", _playButton);
    fields.Optional("maxTapDuration", _maxTapDuration);
}

void RirirHandInputSender::OnCreate() {
    data::Hub::LevelStarted.Add(this, &RirirHandInputSender::OnLevelStarted);
    data::Hub::LevelFailed.Add(this, &RirirHandInputSender::OnLevelEnded);
    data::Hub::LevelComplete.Add(this, &RirirHandInputSender::OnLevelEnded);
    data::Hub::RequestLobbyTransition.Add(this, &RirirHandInputSender::OnLobbyTransition);
    data::Hub::ForceTutorialComplete.Add(this, &RirirHandInputSender::OnTutorPassed);
    if (data::PlayerProfile::HandTutorialPassed()) {
        _tutorPassed = true;
        return;
    }
    data::Hub::FirstTutorialLevelCompleted.Add(this, &RirirHandInputSender::OnFirstTutorialLevelCompleted);
    // While the tutorial is not yet passed, touches reach the hand from the start only at level
    // index 1; otherwise one of the tutorial events has to open the way.
    _tutorPassed = data::PlayerProfile::VisualLevelIndex() == 1;
    data::Hub::TutorialComplete.Add(this, &RirirHandInputSender::OnTutorialComplete);
}

void RirirHandInputSender::OnDestroy() {
    data::Hub::LevelStarted.Remove(this, &RirirHandInputSender::OnLevelStarted);
    data::Hub::LevelFailed.Remove(this, &RirirHandInputSender::OnLevelEnded);
    data::Hub::LevelComplete.Remove(this, &RirirHandInputSender::OnLevelEnded);
    data::Hub::RequestLobbyTransition.Remove(this, &RirirHandInputSender::OnLobbyTransition);
    data::Hub::ForceTutorialComplete.Remove(this, &RirirHandInputSender::OnTutorPassed);
    data::Hub::FirstTutorialLevelCompleted.Remove(this, &RirirHandInputSender::OnFirstTutorialLevelCompleted);
    data::Hub::TutorialComplete.Remove(this, &RirirHandInputSender::OnTutorialComplete);
}

void RirirHandInputSender::OnFirstTutorialLevelCompleted() {
    // One completion is enough: no later handler sets the flag back, so this one takes itself off
    // the event.
    _tutorPassed = true;
    data::Hub::FirstTutorialLevelCompleted.Remove(this, &RirirHandInputSender::OnFirstTutorialLevelCompleted);
}

void RirirHandInputSender::OnTutorialComplete() {
    _tutorPassed = true;
    data::Hub::TutorialComplete.Remove(this, &RirirHandInputSender::OnTutorialComplete);
}

void RirirHandInputSender::OnPointerDown(engine::PointerEvent& event) {
    // Read before the play button is invoked, so a tutorial that this very touch starts counts
    // only from the next touch.
    const bool tutorialRunning = data::PlayerProfile::TutorialActive;
    if (!_isGameStarted && _playButton) _playButton->Invoke();
    // Touches before the tutorial has begun only start the level.
    if (!data::PlayerProfile::HandTutorialPassed() && !tutorialRunning) return;
    if (tutorialRunning) data::Hub::TutorialTap.Raise();
    if (tutorialRunning && _tutorPassed) {
        data::Hub::SecondTutorialTap.Raise();
        // Set before the press is passed on: at time scale 0 the game time that measures clicks,
        // holds and taps would stand still.
        engine::Time::SetScale(1);
    }
    if (_tutorPassed) _handInput->OnPointerDown(event);
    // Also set when the press was not passed on, so during the tutorial a quick release still
    // raises a tap.
    _startTapTime = engine::Time::Now();
}

void RirirHandInputSender::OnPointerUp(engine::PointerEvent& event) {
    Release(&event);
}

void RirirHandInputSender::OnPointerClick(engine::PointerEvent& event) {
    _handInput->OnPointerClick(event);
}

void RirirHandInputSender::OnDisable() {
    Release(nullptr);
}

void RirirHandInputSender::Release(engine::PointerEvent* event) {
    HandInput* input = _handInput.TryGet();
    if (!input) return;
    if (event)
        input->OnPointerUp(*event);
    else
        input->PointerUpEvent();
    // Raised after the release, so tap listeners find the pointer already let go. The tap limit is
    // separate from the click window: with the defaults, a release after 0.18 s is a tap but too
    // late for a click.
    if (engine::Time::Now() - _startTapTime <= _maxTapDuration) input->TapEvent();
}

void RirirHandInputSender::OnLevelEnded() {
    _isGameStarted = false;
    // Goes straight to the input and not through Release, so a finger still down when the level
    // ends is let go without counting as a tap.
    if (HandInput* input = _handInput.TryGet()) input->PointerUpEvent();
}

// ---- Merged clicks ----

void FullScreenInput::Describe(engine::Fields& fields) {
    fields.Optional("inputs", _inputs);
}

void FullScreenInput::OnCreate() {
    // The list is read once, at creation; entries that do not resolve are skipped and the other
    // areas still work.
    for (auto& input : _inputs)
        if (HandInput* found = input.TryGet()) found->Click.Add(this, &FullScreenInput::OnInputClick);
}

void FullScreenInput::OnDestroy() {
    Click.Clear();
}

}  // namespace hands

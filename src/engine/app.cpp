/*
 * Owns the engine's start, its frame and its end. Construction and destruction both reset the
 * static state of engine and game, which the whole process shares, so only one App may live at a
 * time. RunFrame fixes the order in which subsystems see a frame, from input through fixed steps,
 * updates and animation to drawing and the removal of destroyed objects.
 */
#include "engine/app.h"

#include "engine/content/resources.h"
#include "engine/core/application.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/input/input.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"

#include <stdexcept>

namespace engine {
namespace {

void ResetEngineStatics() {
    // Scenes go first, and their destroyed objects are flushed before resources, routines, timers
    // and tweens are reset.
    Scenes::Reset();
    Lifecycle::FlushDestroyed();
    Resources::Reset();
    Routines::Reset();
    Timers::Reset();
    Tweens::Reset();
    Lifecycle::Reset();
    Frame::Reset();
    Application::Reset();
    Input::Reset();
    Time::Reset();
}

}  // namespace

App::App(const AppOptions& options) {
    // Thrown before `_current` changes, so the App already alive stays the current one.
    if (_current) throw std::logic_error("Only one App may live at a time");
    _current = this;
    if (!options.clock) _systemClock = std::make_unique<SystemClock>();
    _clock = options.clock ? options.clock : _systemClock.get();
    ResetEngineStatics();
    ResetStatics();
    Random::Seed(options.seed);
    _lastNanoseconds = _clock->MonotonicNanoseconds();
}

App::~App() {
    Shutdown();
    // Game statics first, while the scenes they point into still stand; then the scenes themselves.
    ResetStatics();
    ResetEngineStatics();
    _current = nullptr;
}

void App::Shutdown() {
    if (_shutDown) return;
    // Set before the event, so a handler that calls Shutdown returns at once and the destructor
    // does not raise Quitting again.
    _shutDown = true;
    Application::SetFocus(false);
    Application::SetPaused(true);
    Application::Quitting.Raise();
}

void App::RunFrame() {
    int64_t now = _clock->MonotonicNanoseconds();
    float delta = static_cast<float>(static_cast<double>(now - _lastNanoseconds) * 1e-9);
    _lastNanoseconds = now;
    RunFrame(delta);
}

void App::FixedSteps(float scaledDelta) {
    _fixedAccumulator += scaledDelta;
    Time::_inFixedStep = true;
    // The tolerance lets a step run when rounding leaves the sum just short; the rest can then
    // fall below zero, hence the clamp after the loop. If the fixed step were 0.02, an accumulated
    // 0.05 would run two steps, leave 0.01 and give an alpha of 0.5.
    while (_fixedAccumulator >= Time::kFixedDelta - 1e-6) {
        _fixedAccumulator -= Time::kFixedDelta;
        Time::_delta = Time::kFixedDelta;
        Lifecycle::RunFrameCalls(FrameCall::FixedUpdate, Time::kFixedDelta);
        Frame::FixedUpdate.Raise(Time::kFixedDelta);
        Frame::PhysicsStep.Raise(Time::kFixedDelta);
        Time::_fixedTime += Time::kFixedDelta;
        Frame::Contacts.Raise();
        Routines::RunFixedStep();
    }
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    Time::_inFixedStep = false;
    Time::_fixedAlpha = static_cast<float>(_fixedAccumulator / Time::kFixedDelta);
}

void App::RunFrame(float unscaledDelta) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    if (unscaledDelta > Time::kMaxDelta) unscaledDelta = Time::kMaxDelta;
    float delta = unscaledDelta * Time::_scale;

    ++Time::_frame;
    Time::_unscaledDelta = unscaledDelta;
    Time::_unscaledTime += unscaledDelta;

    Input::ApplyQueued();
    Frame::Input.Raise();
    Scenes::RunFrame();
    Lifecycle::RunPendingStarts();

    FixedSteps(delta);

    // Fixed steps leave their own delta here, so the frame's is put in place before Update.
    Time::_delta = delta;
    Time::_time += delta;
    Lifecycle::RunFrameCalls(FrameCall::Update, delta);
    Frame::Update.Raise(delta);

    Routines::RunFrame(delta, unscaledDelta);
    Timers::RunFrame(delta, unscaledDelta);
    Tweens::RunFrame(delta, unscaledDelta);

    // Comes after tweens and before LateUpdate, so late updates see the objects as animated.
    Frame::Animate.Raise(delta);
    Lifecycle::RunFrameCalls(FrameCall::LateUpdate, delta);
    Frame::LateUpdate.Raise(delta);
    Frame::Cameras.Raise(unscaledDelta);
    Frame::Draw.Raise();
    Frame::EndOfFrame.Raise();
    Routines::RunEndOfFrame();
    Lifecycle::FlushDestroyed();
}

}  // namespace engine

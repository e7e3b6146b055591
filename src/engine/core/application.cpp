/*
 * Changes focus and pause state, storing each new value before raising its event, so that a
 * handler querying the state agrees with its argument.
 */
#include "engine/core/application.h"

namespace engine {

void Application::SetFocus(bool focus) {
    if (_focus == focus) return;
    _focus = focus;
    FocusChanged.Raise(focus);
}

void Application::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    PauseChanged.Raise(paused);
}

// Restores the defaults by direct assignment, so no event is raised.
void Application::Reset() {
    FocusChanged.Clear();
    PauseChanged.Clear();
    Quitting.Clear();
    _focus = true;
    _paused = false;
    _quitRequested = false;
    _targetFrameRate = 60;
}

}  // namespace engine

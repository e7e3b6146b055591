#pragma once

#include "engine/core/event.h"

#include <string>

namespace engine {

/// What the device tells the game about its life, and what the game asks of it.
/// Focus and pause are streams: a new subscriber hears only later changes.
class Application final {
public:
    static inline Event<bool> FocusChanged;  ///< true on gaining focus
    static inline Event<bool> PauseChanged;  ///< true on pausing
    static inline Event<> Quitting;          ///< the last frame has run; saved state must be written now

    static bool HasFocus() { return _focus; }
    static bool IsPaused() { return _paused; }
    /// Raises FocusChanged and PauseChanged when the value changes.
    static void SetFocus(bool focus);
    static void SetPaused(bool paused);

    /// Asks the main loop to end after this frame.
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }

    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    static void Reset();

private:
    static inline bool _focus = true;
    static inline bool _paused = false;
    static inline bool _quitRequested = false;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine

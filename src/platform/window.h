#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>

namespace platform {

class DebugPanel;

/// The game's window with its OpenGL ES 3.0 context, and the device's events: touches, the mouse as finger 0,
/// keys, focus, resizing and requests to close (also SIGTERM and SIGINT).
class Window final {
public:
    /// Opens the window and makes its context current. Throws std::runtime_error that says what is missing
    /// (no display, no OpenGL ES 3.0).
    static std::unique_ptr<Window> Open(int width, int height, bool hidden);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the device's events to the engine. Returns false once closing has been asked for.
    bool PumpEvents();
    void Swap();
    engine::Vec2 Size() const;
    /// The part of the window the game's image fills, in pixels from the bottom left; pointers are reported
    /// relative to it. The whole window unless set.
    void SetViewport(engine::Vec2 offset, engine::Vec2 size);
    /// The image size for this window: its height, and a width of at most 3:4 of it (wider windows are
    /// pillar-boxed).
    static engine::Vec2 GameSize(engine::Vec2 windowSize);

    /// Offers pointers and keys to `panel` first; what it takes the game does not see. Not owned; null for none.
    void SetDebugPanel(DebugPanel* panel) { _debugPanel = panel; }

    /// Catches SIGTERM and SIGINT, which then close the window like its close button.
    static void CatchTerminationSignals();
    static bool TerminationRequested();

private:
    Window() = default;
    void* _window = nullptr;
    void* _context = nullptr;
    bool _closing = false;
    engine::Vec2 _viewportOffset{0};
    engine::Vec2 _viewportSize{0};
    DebugPanel* _debugPanel = nullptr;
};

}  // namespace platform

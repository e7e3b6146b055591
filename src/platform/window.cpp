/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into calls on the
 * engine's input and application state. PumpEvents drains the event queue, converts pointer
 * positions to pixels from the bottom left of the viewport and offers them to the debug panel
 * before the game. A quit event or a caught signal sets a closing flag that stays set, so later
 * pumps keep returning false.
 */
#include "platform/window.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "platform/debug_panel.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <stdexcept>

namespace platform {
namespace {

// Set by the signal handler and read on each pump. The handler does nothing but store this flag,
// because very little else is allowed while a signal interrupts the program.
std::atomic<bool> terminationRequested{false};

void OnTerminationSignal(int) {
    terminationRequested = true;
}

/// Window coordinates (points, from the top left) to drawable pixels from the bottom left.
engine::Vec2 ToBottomLeft(SDL_Window* window, int x, int y) {
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    // On a high-density display a point covers several pixels. With a window 800 points wide and a
    // drawable of 1600 by 1200, the scale is 2 and the point (100, 50) becomes (200, 1100). A
    // width of 0 falls back to 1 rather than dividing by zero.
    float scale = width > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(width) : 1.0f;
    return {static_cast<float>(x) * scale, static_cast<float>(pixelsHigh) - static_cast<float>(y) * scale};
}

}  // namespace

void Window::CatchTerminationSignals() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
}

bool Window::TerminationRequested() {
    return terminationRequested;
}

std::unique_ptr<Window> Window::Open(int width, int height, bool hidden) {
    // These two hints stop SDL from making mouse events out of touches and touches out of mouse
    // events; otherwise one press would arrive twice, as finger 0 and as a touch finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("No display to open a window on: ") + SDL_GetError());
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // Owned from here on, so that a throw further down runs the destructor, which releases
    // whichever of the window and context exists by then.
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* sdlWindow =
        SDL_CreateWindow("Longarm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdlWindow) throw std::runtime_error(std::string("Could not open a window: ") + SDL_GetError());
    window->_window = sdlWindow;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) throw std::runtime_error(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());
    window->_context = context;
    SDL_GL_MakeCurrent(sdlWindow, context);
    // A visible window waits for the display's refresh on each swap; a hidden one runs without
    // that wait.
    SDL_GL_SetSwapInterval(hidden ? 0 : 1);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Creating a context does not prove its version, so the driver's own text is checked. Any 3.x
    // passes, such as "OpenGL ES 3.2".
    if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos)
        throw std::runtime_error(std::string("OpenGL ES 3.0 is not available (got ") + (version ? version : "nothing") +
                                 ")");
    // Gives the input its screen size before the first pump; later changes arrive as size events.
    engine::Input::SetScreenSize(GameSize(window->Size()));
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for. Either may be null when Open threw
    // halfway.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    // Video stays up until the process ends: shutting it down unloads the GL driver, whose own allocations then
    // look like leaks of ours.
}

engine::Vec2 Window::Size() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Window::PumpEvents() {
    auto* window = static_cast<SDL_Window*>(_window);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: _closing = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Application::SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Application::SetFocus(false);
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::Application::SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine::Application::SetPaused(false);
                // This event follows resizes by the user and by the program alike, and the input
                // needs the pillar-boxed size, not the window's.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine::Input::SetScreenSize(GameSize(Size()));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    engine::Vec2 position = ToBottomLeft(window, event.button.x, event.button.y) - _viewportOffset;
                    if (!_debugPanel || !_debugPanel->PointerPressed(0, position))
                        engine::Input::QueuePress(0, position);
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the left button is held, so hovering reaches neither the
                // panel nor the game.
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    engine::Vec2 position = ToBottomLeft(window, event.motion.x, event.motion.y) - _viewportOffset;
                    if (!_debugPanel || !_debugPanel->PointerMoved(0, position)) engine::Input::QueueMove(0, position);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && (!_debugPanel || !_debugPanel->PointerReleased(0)))
                    engine::Input::QueueRelease(0);
                break;
            case SDL_MOUSEWHEEL:
                if (_debugPanel) {
                    int x = 0, y = 0;
                    // The position is asked for separately and converted like a press, so that the
                    // panel gets it in the same coordinates.
                    SDL_GetMouseState(&x, &y);
                    _debugPanel->Wheel(event.wheel.preciseY, ToBottomLeft(window, x, y) - _viewportOffset);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1 from the top left. In a drawable of 800 by
                // 1000, a finger at (0.25, 0.1) lands at (200, 900) before the viewport offset is
                // taken off.
                engine::Vec2 size = Size();
                engine::Vec2 position =
                    engine::Vec2(event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y) - _viewportOffset;
                // The low 16 bits plus 1 give ids from 1 to 65536, which leaves 0 to the mouse.
                int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
                if (_debugPanel && (event.type == SDL_FINGERDOWN     ? _debugPanel->PointerPressed(id, position)
                                    : event.type == SDL_FINGERMOTION ? _debugPanel->PointerMoved(id, position)
                                                                     : _debugPanel->PointerReleased(id)))
                    break;
                if (event.type == SDL_FINGERDOWN)
                    engine::Input::QueuePress(id, position);
                else if (event.type == SDL_FINGERMOTION)
                    engine::Input::QueueMove(id, position);
                else
                    engine::Input::QueueRelease(id);
                break;
            }
            case SDL_KEYDOWN:
                if (_debugPanel && _debugPanel->Key(event.key.keysym.scancode, true)) break;
                // The panel gets the repeats of a held key, but the game gets a single press until
                // the key is released.
                if (!event.key.repeat) engine::Input::QueueKey(event.key.keysym.scancode, true);
                break;
            case SDL_KEYUP:
                if (_debugPanel && _debugPanel->Key(event.key.keysym.scancode, false)) break;
                engine::Input::QueueKey(event.key.keysym.scancode, false);
                break;
            case SDL_TEXTINPUT:
                if (_debugPanel) _debugPanel->Text(event.text.text);
                break;
            default: break;
        }
    }
    if (terminationRequested) _closing = true;
    return !_closing;
}

engine::Vec2 Window::GameSize(engine::Vec2 windowSize) {
    // The width is cut to whole pixels: 1600 by 1000 gives 750 by 1000, while 600 by 1000 is
    // narrower than 3:4 and stays as it is.
    return {std::min(windowSize.x, std::floor(windowSize.y * 0.75f)), windowSize.y};
}

void Window::SetViewport(engine::Vec2 offset, engine::Vec2 size) {
    // Pointer positions have this offset subtracted, so a press in the left pillar gets a negative
    // x.
    _viewportOffset = offset;
    _viewportSize = size;
}

void Window::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

}  // namespace platform

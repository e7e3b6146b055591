/*
 * Opens an SDL window with an OpenGL ES 3.0 context, reports its size in pixels and swaps its
 * buffers. The constructor either finishes with both handles set or throws GraphicsError after
 * undoing what it had started, because a destructor does not run for an object whose constructor
 * threw. Window, context and video subsystem are released in the reverse order of their making.
 */
#include "engine/render/display.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

[[noreturn]] void Fail(std::string_view step) {
    throw GraphicsError(
        fmt::format("Display: {} failed: {}. Drawing needs OpenGL ES 3.0 (Mesa's llvmpipe will do; "
                    "set SDL_VIDEODRIVER=offscreen where there is no screen)",
                    step, SDL_GetError()));
}

}  // namespace

Display::Display(const DisplayOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("starting SDL video");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.size.x, options.size.y, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("creating the window");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("creating an OpenGL ES 3.0 context");
    }
    _window = window;
    _context = context;
    int major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // GL_MAJOR_VERSION is unknown to an ES 2.0 context: the query then raises an error and leaves
    // major at 0, and either is enough to refuse it.
    if (glGetError() != GL_NO_ERROR || major < 3) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsError("Display: the context is older than OpenGL ES 3.0");
    }
    // The result is not checked, so vsync is a wish: a driver that refuses it does not stop the
    // start.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Log::Info("Display: {}", Description());
}

Display::~Display() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    // A window exists only if the video subsystem was started, so it stands for that here and
    // keeps the start and quit calls paired.
    if (_window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _context = nullptr;
    _window = nullptr;
}

glm::ivec2 Display::DrawableSize() const {
    int width = 0;
    int height = 0;
    // Pixels, not window units: on a high-DPI screen at scale 2, an 800 by 600 window can give
    // 1600 by 1200.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &width, &height);
    return {width, height};
}

void Display::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

std::string Display::Description() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString returns null on an error or without a current context, and a null must not
        // reach the formatter.
        return value ? reinterpret_cast<const char*>(value) : "?";
    };
    return fmt::format("{} on {} ({})", text(GL_VERSION), text(GL_RENDERER), SDL_GetCurrentVideoDriver());
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>

namespace engine {

/// Raised when the device cannot draw: no OpenGL ES 3.0 context, a shader that does not compile, a bad texture.
class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DisplayOptions {
    std::string title = "Longarm";
    glm::ivec2 size{540, 960};  ///< Pixels.
    bool visible = false;       ///< A hidden window still draws; with SDL_VIDEODRIVER=offscreen there is no screen.
    bool resizable = false;
    bool vsync = false;
};

/// A window with an OpenGL ES 3.0 context, current on the thread that made it. One at a time.
class Display {
public:
    /// Throws GraphicsError naming what failed when there is no video device or no OpenGL ES 3.0.
    explicit Display(const DisplayOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Size of the default framebuffer in pixels.
    glm::ivec2 DrawableSize() const;
    /// Shows what was drawn into the default framebuffer.
    void Present();
    /// The context's version and renderer, for the log.
    std::string Description() const;
    /// The SDL window, for input and the UI; an opaque pointer so that no SDL type leaks.
    void* NativeWindow() const { return _window; }

private:
    void* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace engine

#pragma once

#include "engine/ui/ui_system.h"
#include "platform/window.h"
#include "ui_fixture.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ui_testing {

struct Pixel {
    int r, g, b, a;
};

/// The UI fixture with a hidden window of its own, drawn into and read back by pixel. With LONGARM_UI_SHOTS set to
/// a folder, Shot() also writes what it read as PNG there, to look at.
class RenderFixture : public UiFixture {
protected:
    explicit RenderFixture(engine::Vec2 screen = {540, 960})
        : UiFixture(screen),
          window(platform::Window::Open(static_cast<int>(screen.x), static_cast<int>(screen.y), true)) {
        engine::Input::SetScreenSize(window->Size());
    }

    /// Runs a frame over a cleared screen of `background` and reads the screen back.
    void Draw(engine::Color background = {1, 1, 1, 1}) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        Frame();
        engine::Vec2 size = window->Size();
        width = static_cast<int>(size.x);
        height = static_cast<int>(size.y);
        pixels.resize(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    /// The pixel at a point of the canvas.
    Pixel At(engine::Vec2 canvasPoint) const {
        engine::Vec2 screen = Screen(canvasPoint);
        int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Shot(const std::string& name) const {
        const char* folder = std::getenv("LONGARM_UI_SHOTS");
        if (!folder) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                        &pixels[static_cast<size_t>(height - 1 - y) * width * 4], static_cast<size_t>(width) * 4);
        IMG_SavePNG(surface, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<platform::Window> window;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

inline bool Near(Pixel pixel, int r, int g, int b, int tolerance = 12) {
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

}  // namespace ui_testing

#pragma once

#include "engine/render/gpu.h"
#include "engine/ui/ui_system.h"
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

/// The UI fixture drawing into a framebuffer of its screen's size, read back by pixel, in the context of the one
/// window that every drawing test of the run shares. With LONGARM_UI_SHOTS set to a folder, Shot() also writes what
/// it read as PNG there, to look at.
class RenderFixture : public UiFixture {
protected:
    explicit RenderFixture(engine::Vec2 screen = {540, 960}) : UiFixture(screen) {
        test::Gpu::Get();
        engine::Input::SetScreenSize(screen);
        int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(2, _renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _renderbuffers[1]);
    }
    ~RenderFixture() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(2, _renderbuffers);
    }

    /// Runs a frame over a cleared screen of `background` and reads the screen back.
    void Draw(engine::Color background = {1, 1, 1, 1}) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        Frame();
        engine::Vec2 size = engine::Input::ScreenSize();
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

    GLuint _framebuffer = 0;
    GLuint _renderbuffers[2] = {};
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

inline bool Near(Pixel pixel, int r, int g, int b, int tolerance = 12) {
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

}  // namespace ui_testing

// The scripted player's picture of the screen: a hidden window and a renderer made at the first shot, installed
// only while a shot is drawn, so that the rest of a script runs without drawing.

#include "driver.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "platform/window.h"

#include <memory>

namespace drive {
namespace {

struct Camera {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

// Kept for the life of the process and never torn down: closing the last GL context unloads the driver, whose
// own allocations would then be reported as leaks.
Camera& TheCamera() {
    static Camera* camera = new Camera();
    return *camera;
}

void Close() {
    engine::Graphics::Install(nullptr);
}

void Shot(Driver&, const Driver::Arguments& arguments, nlohmann::ordered_json& result) {
    if (arguments.size() != 1) throw CommandError("usage: shot FILE");
    Camera& camera = TheCamera();
    glm::ivec2 size(engine::Input::ScreenSize());
    try {
        if (!camera.window) {
            camera.window = platform::Window::Open(size.x, size.y, true);
            camera.renderer = std::make_unique<engine::Renderer>(engine::Resources::Root() / "shaders",
                                                                 engine::RendererOptions{size});
            engine::Input::SetScreenSize(engine::Vec2(size));
        }
        if (camera.renderer->Size() != size) camera.renderer->Resize(size);
        engine::Graphics::Install(camera.renderer.get());
        engine::Graphics::DrawFrame();
        camera.renderer->SaveScreenshot(arguments[0]);
        engine::Graphics::Install(nullptr);
    } catch (const std::exception& error) {
        engine::Graphics::Install(nullptr);
        throw CommandError(std::string("shot: ") + error.what());
    }
    const engine::FrameStats& stats = engine::Graphics::LastFrame();
    result["draw_calls"] = stats.drawCalls + stats.shadowDrawCalls + engine::Ui::LastStats().drawCalls;
    result["triangles"] = stats.triangles + stats.shadowTriangles + engine::Ui::LastStats().triangles;
}

const bool kRegistered = [] {
    Driver::AddCommand("shot", &Shot);
    Driver::AddCleanup(&Close);
    return true;
}();

}  // namespace
}  // namespace drive

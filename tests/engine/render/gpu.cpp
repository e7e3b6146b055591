#include "gpu.h"

namespace test {

std::filesystem::path ContentRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

Gpu& Gpu::Get() {
    // Lives until the process ends: tearing the driver down at exit leaves it with memory that the leak checker
    // cannot trace back to a module once the module is unloaded.
    static Gpu* graphics =
        new Gpu{engine::Display({.size = {540, 960}}),
                engine::Renderer(ContentRoot() / "shaders", {.size = {540, 960}}), engine::RenderAssets(ContentRoot())};
    return *graphics;
}

void SaveScreenshot(const char* name) {
    if (const char* folder = std::getenv("LONGARM_SCREENSHOTS"))
        Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

engine::CameraView PortraitCamera(glm::vec3 position, glm::vec3 target) {
    engine::CameraView camera;
    camera.SetPixelSize(Gpu::Get().renderer.Size());
    camera.SetPosition(position);
    camera.LookAt(target);
    return camera;
}

}  // namespace test

/*
 * Creates one window, renderer and asset cache on first use, shared by later callers, and gives
 * cameras that renderer's pixel size.
 */
#include "graphics.h"

namespace test {

std::filesystem::path ContentRoot() {
    // Four parents up from tests/engine/render/graphics.cpp is the source root.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

Graphics& Graphics::Get() {
    static Graphics graphics{engine::Display({.size = {540, 960}}),
                             engine::Renderer(ContentRoot() / "shaders", {.size = {540, 960}}),
                             engine::RenderAssets(ContentRoot())};
    return graphics;
}

engine::Camera PortraitCamera(glm::vec3 position, glm::vec3 target) {
    engine::Camera camera;
    camera.SetPixelSize(Graphics::Get().renderer.Size());
    camera.SetPosition(position);
    camera.LookAt(target);
    return camera;
}

}  // namespace test

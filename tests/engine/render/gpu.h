#pragma once

#include "engine/render/display.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

#include <filesystem>

namespace test {

/// The content folder of the source tree.
std::filesystem::path ContentRoot();

/// One window, renderer and asset cache for every drawing test of the run, at 540 x 960.
struct Gpu {
    engine::Display display;
    engine::Renderer renderer;
    engine::RenderAssets assets;

    static Gpu& Get();
};

/// A camera at the renderer's size.
engine::CameraView PortraitCamera(glm::vec3 position, glm::vec3 target);

/// Saves the last frame as NAME.png in the folder named by LONGARM_SCREENSHOTS, when it is set.
void SaveScreenshot(const char* name);

/// Channel sums, for comparing brightness.
inline int Brightness(glm::u8vec4 pixel) {
    return int(pixel.r) + int(pixel.g) + int(pixel.b);
}

}  // namespace test

/*
 * Draws a red box on a pale ground under the sky and reads pixels back to check colour, sky and
 * shadow. World points are projected through the same camera that drew the frame, so the samples
 * follow the view.
 */
#include <gtest/gtest.h>

#include "engine/render/shapes.h"
#include "gpu.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Material;
using engine::Mesh;

struct Scene {
    Mesh ground{engine::RoundedBox({20.0f, 1.0f, 20.0f}, 0.2f)};
    Mesh box{engine::RoundedBox({1.0f, 1.0f, 1.0f}, 0.1f)};
    Material groundMaterial{"ground"};
    Material red{"red"};

    Scene() {
        groundMaterial.values.baseColor = {0.9f, 0.9f, 0.9f, 1.0f};
        red.values.baseColor = {0.9f, 0.1f, 0.1f, 1.0f};
    }
};

TEST(Renderer, SkyLitBoxAndItsShadow) {
    auto& g = test::Gpu::Get();
    Scene scene;
    engine::CameraView camera = test::PortraitCamera({0.0f, 4.0f, -8.0f}, {0.0f, 0.5f, 0.0f});
    engine::RenderSettings settings;
    settings.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));  // Shadows fall toward +X.
    g.renderer.BeginFrame(camera, settings);
    // Both boxes are centred on their origin, so these offsets put the ground's top and the box's
    // underside at y = 0.
    g.renderer.Draw(scene.ground, scene.groundMaterial, glm::translate(glm::mat4(1.0f), {0.0f, -0.5f, 0.0f}));
    g.renderer.Draw(scene.box, scene.red, glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}));
    engine::FrameStats stats = g.renderer.EndFrame();
    EXPECT_EQ(stats.drawCalls, 3);  // ground, box, sky
    EXPECT_GT(stats.triangles, 100);

    glm::vec3 boxScreen = camera.WorldToScreenPoint({0.0f, 1.0f, -0.1f});
    // Screen points count y from the bottom while ReadPixel counts rows from the top, hence the
    // subtraction from the height of 960.
    glm::u8vec4 box = g.renderer.ReadPixel(int(boxScreen.x), 960 - int(boxScreen.y));
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 90);

    glm::u8vec4 sky = g.renderer.ReadPixel(270, 5);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 150);

    // The sun falls at 45 degrees, so the box's top edge at x = 0.5, y = 1 throws its shadow to x
    // = 1.5. The point at 1.2 is inside it; the one at -2 is on the sunlit side.
    glm::vec3 shadeScreen = camera.WorldToScreenPoint({1.2f, 0.0f, 0.0f});
    glm::vec3 litScreen = camera.WorldToScreenPoint({-2.0f, 0.0f, 0.0f});
    glm::u8vec4 shade = g.renderer.ReadPixel(int(shadeScreen.x), 960 - int(shadeScreen.y));
    glm::u8vec4 lit = g.renderer.ReadPixel(int(litScreen.x), 960 - int(litScreen.y));
    EXPECT_LT(test::Brightness(shade) + 90, test::Brightness(lit));
    if (const char* folder = std::getenv("LONGARM_SCREENSHOTS"))
        g.renderer.SaveScreenshot(std::filesystem::path(folder) / "renderer_basic.png");
}

}  // namespace

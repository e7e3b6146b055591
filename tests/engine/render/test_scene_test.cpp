/*
 * Renders one frame of the test scene and holds it under 40 draw calls, a count printed apart from
 * the shadow draws.
 */
#include <gtest/gtest.h>

#include "gpu.h"
#include "test_scene.h"

namespace {

TEST(TestScene, LooksLikeAGame) {
    auto& g = test::Gpu::Get();
    test::TestScene scene(g.assets);
    engine::FrameStats stats = scene.Render(g.renderer);
    EXPECT_TRUE(scene.figureVisible);
    EXPECT_LT(stats.drawCalls, 40);
    // A screenshot is written only when the variable is set.
    if (const char* folder = std::getenv("LONGARM_SCREENSHOTS"))
        g.renderer.SaveScreenshot(std::filesystem::path(folder) / "test_scene.png");
    std::printf("draw calls %d (+%d shadow), triangles %d\n", stats.drawCalls, stats.shadowDrawCalls, stats.triangles);
}

}  // namespace

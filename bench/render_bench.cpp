// Frame cost of the renderer at the game's 540 x 960, anti-aliased, with sun shadows.
#include <benchmark/benchmark.h>

#include "engine/render/display.h"
#include "engine/render/model.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

// Members are built in this order and destroyed in reverse, so the display is there before the
// renderer and assets and outlives them.
struct World {
    engine::Display display{{.size = {540, 960}}};
    // Found from the path of this source file at compile time, two folders up, so the source tree
    // must still be there at run time.
    std::filesystem::path content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
    engine::Renderer renderer{content / "shaders", {.size = {540, 960}}};
    engine::RenderAssets assets{content};
};

World& GetWorld() {
    // Must run before the display is first built. The 0 keeps a driver already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Built on the first call and shared by all the argument sets.
    static World world;
    return world;
}

/// A platform with `crates` crates and `figures` skinned figures, as a level would show them.
void RenderLevel(benchmark::State& state) {
    World& world = GetWorld();
    auto platform = world.assets.LoadModel("models/platform.json");
    auto crate = world.assets.LoadModel("models/crate.json");
    auto figure = world.assets.LoadModel("models/figure.json");
    auto sparkle = world.assets.LoadMaterial("models/materials/sparkle.json");
    engine::SkeletonPose pose(*figure->GetSkeleton());
    engine::ParticleSettings settings;
    // At lifetimes of 1 to 1.5 s this levels out at about 250 live particles.
    settings.rateOverTime = 200.0f;
    settings.startLifetime = {1.0f, 1.5f};
    engine::ParticleSimulation sparks(settings);
    sparks.Play();
    engine::CameraView camera;
    camera.SetPixelSize({540, 960});
    camera.SetPosition({0.0f, 3.4f, -10.0f});
    camera.LookAt({0.0f, 1.0f, 6.0f});
    engine::RenderSettings light;
    auto crates = int(state.range(0));
    auto figures = int(state.range(1));
    engine::FrameStats stats;
    float time = 0.0f;
    auto frame = [&] {
        time += 1.0f / 60.0f;
        int arm = figure->GetSkeleton()->Find("upper_arm_l");
        // Swings the arm by up to 1 radian either way, so the skin matrices differ from frame to
        // frame. Update must follow before they are read.
        pose.Local(arm).rotation = glm::angleAxis(glm::sin(time * 6.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        pose.Update();
        sparks.SetTransform(glm::translate(glm::mat4(1.0f), {0.0f, 1.5f, 3.0f}));
        // A fixed step, however long the frame really took, keeps the simulated work the same on
        // slow and fast machines.
        sparks.Simulate(1.0f / 60.0f);
        world.renderer.BeginFrame(camera, light, time);
        world.renderer.Draw(*platform, glm::mat4(1.0f));
        // Rows of eight: crate 9 lands at x = -3.2, z = -0.7.
        for (int i = 0; i < crates; ++i)
            world.renderer.Draw(*crate, glm::translate(glm::mat4(1.0f),
                                                       {float(i % 8) * 1.3f - 4.5f, 0.5f, float(i / 8) * 1.3f - 2.0f}));
        engine::DrawParams skinned;
        // All figures share this one pose; only their transforms differ.
        skinned.skin = pose.SkinMatrices();
        for (int i = 0; i < figures; ++i)
            world.renderer.Draw(
                *figure,
                glm::translate(glm::mat4(1.0f), {float(i % 4) * 1.8f - 2.7f, 0.0f, 6.0f + float(i / 4) * 2.0f}),
                skinned);
        world.renderer.Draw(sparks, *sparkle);
        stats = world.renderer.EndFrame();
        // Waits until the GPU is done, so the time covers the drawing itself and not just the
        // queueing of commands.
        glFinish();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp) frame();  // Shaders compile on first use.
    for (auto _ : state) frame();
    // The counters describe the last frame only, not a sum or average.
    state.counters["draws"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
}
// Each pair is crates, then figures; {0, 0} gives the base cost of platform and sparks. Wall time
// is used because waiting in glFinish may take little CPU time.
BENCHMARK(RenderLevel)
    ->Args({0, 0})
    ->Args({8, 3})
    ->Args({200, 0})
    ->Args({40, 12})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

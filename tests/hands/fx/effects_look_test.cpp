/*
 * Places eight pooled effects on a platform, lets them play briefly and saves one picture for a
 * person to look at; it asserts nothing and is skipped when no folder is named. The effects come
 * from the game's own content, copied into a temporary folder together with a stage written by the
 * test.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/pooling.h"
#include "hands/fx/particle_fx.h"
#include "support/content_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The eye stands at z = -7, raised and tilted down, so effects at larger z appear further back.
constexpr const char* kStage = R"({"name": "Stage", "children": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 3.2, -7], "rotation": [12, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 300}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Platform", "components": [{"type": "ModelRenderer", "model": "models/platform"}]}]})";

// Draws only when LONGARM_SCREENSHOTS names a folder for the pictures, to look at.
TEST(EffectsLook, PooledEffectsOnAPlatform) {
    const char* shots = std::getenv("LONGARM_SCREENSHOTS");
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the effects";
    static const bool registered = [] {
        app::RegisterTypes();
        return true;
    }();
    (void)registered;
    testing_support::ContentFolder folder;
    for (const char* part : {"models", "templates/fx"}) {
        // The nested folder "templates/fx" needs its parent to exist first, since a recursive copy
        // creates just the last level.
        std::filesystem::create_directories(folder.Path() / part);
        std::filesystem::copy(
            test::ContentRoot() / part, folder.Path() / part,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Written into the copied tree, so the stage can name the real platform model.
    folder.Write("templates/stage.json", kStage);
    {
        // The app lives in an inner scope and ends before the content folder it loads from is
        // removed.
        engine::App app;
        engine::Scene& scene = engine::Scenes::Create("Game");
        // The pooler has to be in the scene before Pool is called below.
        engine::SceneObject::Create("Poolers", scene).AddComponent<foundation::GenericPooler>();
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/stage"));
        struct Placed {
            const char* name;
            engine::Vec3 at;
        };
        // Names match template files in "templates/fx"; the positions keep the effects apart so
        // that each can be judged on its own.
        const Placed effects[] = {{"hit_sparks", {-2.2f, 1.2f, 3}}, {"confetti", {2.2f, 0.2f, 4}},
                                  {"coin_burst", {0, 0.3f, 2}},     {"ice_crack", {-2, 1, 7}},
                                  {"dust_puff", {2, 0.05f, 7}},     {"smoke", {0, 0.1f, 9}},
                                  {"fire_burst", {-3.5f, 1, 10}},   {"glass_shatter", {3.5f, 1, 10}}};
        for (const Placed& placed : effects) {
            auto& fx = foundation::PoolingExt::Pool<hands::ParticleFX>(
                engine::Resources::Load<engine::Template>(std::string("templates/fx/") + placed.name));
            fx.SetPosition(placed.at);
            // Turns each effect to face -z, towards the camera.
            fx.SetRotation(engine::LookRotation({0, 0, -1}));
        }
        // Fourteen frames are about 0.23 s: time for particles to spread, but early enough to
        // catch short bursts.
        for (int frame = 0; frame < 14; ++frame) app.RunFrame(1.0f / 60.0f);
        test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / "effects.png");
        // The renderer is global and is taken out while the app still exists, so later tests do
        // not draw.
        engine::Graphics::Install(nullptr);
    }
}

}  // namespace

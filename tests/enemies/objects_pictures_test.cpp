// Pictures of the traps before, during and after they go off, for a person to look at; drawn only when
// LONGARM_SCREENSHOTS names a folder.

#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/objects/booster.h"
#include "enemies/objects/interactable_object.h"
#include "enemy_arena.h"
#include "engine/camera/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/model_renderer.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace enemies::testing {
namespace {

// Adds a camera, a light and a ground to the arena, but only when pictures are wanted. Without the
// variable the fixture stays bare and the test skips, so no renderer is needed.
class TrapPictures : public EnemyArena {
protected:
    TrapPictures() {
        shots = std::getenv("LONGARM_SCREENSHOTS");
        if (!shots) return;
        // Graphics keeps a pointer to a renderer it does not own, so the destructor takes it out
        // again under the same condition.
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", scene);
        eye.SetTag("MainCamera");
        eye.Transform().SetPosition({0.0f, 3.6f, -8.5f});
        eye.Transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
        eye.AddComponent<engine::Camera>();
        engine::SceneObject& sun = engine::SceneObject::Create("Sun", scene);
        sun.Transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<engine::Light>();
        engine::SceneObject& ground = engine::SceneObject::Create("Ground", scene);
        ground.Transform().SetPosition({0.0f, 0.0f, 4.0f});
        ground.AddComponent<engine::ModelRenderer>().SetModel(
            engine::Resources::Load<engine::ModelAsset>("models/platform").Shared());
    }
    ~TrapPictures() override {
        if (shots) engine::Graphics::Install(nullptr);
    }
    void Shot(const std::string& name) {
        // The number in each name keeps a trap's pictures in order of time when sorted, from
        // trap_fan_0_before.png to trap_fan_4_after.png.
        test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / ("trap_" + name + ".png"));
    }
    engine::SceneObject& Place(const std::string& name, engine::Vec3 at, float yaw = 0.0f) {
        return engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/" + name), at,
                                   engine::Euler({0.0f, yaw, 0.0f}));
    }
    /// Before, three moments while it goes off, and after.
    void Series(const std::string& name, InteractableObject& trap, float during = 0.15f, float after = 1.5f) {
        Seconds(0.6f);
        Shot(name + "_0_before");
        trap.TakeDamage(trap.CurrentHealth());
        // The waits add up: with `during` at 0.1 the three pictures fall 0.1, 0.2 and 0.3 s after
        // the hit, and with `after` at 1.5 the last one comes at 1.8 s.
        for (int i = 1; i <= 3; ++i) {
            Seconds(during);
            Shot(name + "_" + std::to_string(i) + "_during");
        }
        Seconds(after);
        Shot(name + "_4_after");
    }
    template <class T = InteractableObject>
    static T& Of(engine::SceneObject& root) {
        return *root.GetComponentInChildren<T>(true);
    }

    // Null means no pictures. Shot builds a path from it unchecked, so a test must skip on null
    // before calling Shot or Series.
    const char* shots = nullptr;
};

TEST_F(TrapPictures, EveryTrapBeforeDuringAndAfter) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the traps";
    struct Row {
        const char* name;
        engine::Vec3 at;
        float yaw;
        bool enemy;
        float during;
    };
    // Each row gives the template, its place and turn, whether an enemy stands in it, and the gap
    // between pictures, shorter for quick traps: 0.08 s for the guillotine, 0.3 s for the spinning
    // tree.
    const Row rows[] = {
        {"guillotine", {0.0f, 0.0f, 0.0f}, 0.0f, true, 0.08f},
        {"guillotine_chain", {0.0f, 0.0f, -1.0f}, 35.0f, false, 0.3f},
        {"lever_guillotine", {1.0f, 0.0f, 0.0f}, 0.0f, false, 0.1f},
        {"spike_tree", {0.0f, 0.0f, 1.0f}, 0.0f, false, 0.3f},
        {"fire_flower", {0.0f, 0.0f, 0.0f}, 0.0f, false, 0.3f},
        {"electricity_tower", {0.0f, 0.0f, 0.0f}, 0.0f, false, 0.3f},
        {"fan", {0.0f, 0.0f, 0.0f}, 200.0f, false, 0.1f},
        {"hydrant", {0.0f, 0.0f, -2.0f}, 0.0f, false, 0.3f},
        {"explosive_barrel", {0.0f, 0.6f, -2.0f}, 0.0f, false, 0.1f},
        {"glass_wall", {0.0f, 0.0f, -1.0f}, 0.0f, true, 0.15f},
    };
    for (const Row& row : rows) {
        engine::SceneObject& root = Place(row.name, row.at, row.yaw);
        // The enemy stands on the floor 0.2 further along z than the trap: for the glass wall at z
        // = -1 that is -0.8.
        Enemy* enemy = row.enemy ? &Spawn("normal", {row.at.x, 0.0f, row.at.z + 0.2f}) : nullptr;
        // This template holds two interactable objects, the lever and its blade. The lever is
        // named outright so that the pictures show it pulling the blade, not the blade set off
        // directly.
        InteractableObject& trap = std::string(row.name) == "lever_guillotine"
                                       ? *root.FindChild("Lever")->GetComponent<InteractableObject>()
                                       : Of(root);
        Series(row.name, trap, row.during);
        // Trap and enemy both go, and a moment passes, so the next row's pictures show that row
        // alone.
        engine::Destroy(&root);
        if (enemy) engine::Destroy(&enemy->Owner());
        Seconds(0.1f);
    }

    // The booster needs a profile to choose its offer from, and it must be in the scene before
    // LevelStarted is raised, as that event shows it. Hence it comes after the table with its own
    // order of steps.
    data::PlayerProfile::Init();
    data::PlayerProfile::UnlockedHandIds().Add("RedRope");
    engine::SceneObject& booster = Place("booster", {0.0f, 0.0f, -2.0f});
    data::Hub::LevelStarted.Raise();
    Series("booster", Of<Booster>(booster), 0.1f, 0.5f);
}

}  // namespace
}  // namespace enemies::testing

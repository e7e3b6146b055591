// Pictures of the four kinds of enemy for a person to look at; drawn only when LONGARM_SCREENSHOTS names a folder.

#include "enemies/enemy_movement.h"
#include "enemy_arena.h"
#include "engine/camera/camera.h"
#include "engine/content/resources.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/model_renderer.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace enemies::testing {
namespace {

// Adds a camera, a light and a visible ground to the arena, but only when pictures are wanted.
// Otherwise the constructor returns before it touches the GPU, and each test skips itself, so a
// machine without graphics can run the suite.
class EnemyPictures : public EnemyArena {
protected:
    EnemyPictures() {
        shots = std::getenv("LONGARM_SCREENSHOTS");
        if (!shots) return;
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", scene);
        eye.SetTag("MainCamera");
        eye.Transform().SetPosition({0.0f, 3.0f, -7.5f});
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
    ~EnemyPictures() override {
        // The renderer outlives this fixture, so it is uninstalled to keep later tests from
        // drawing. The condition mirrors the constructor, which installs it only when `shots` is
        // set.
        if (shots) engine::Graphics::Install(nullptr);
    }
    // Needs `shots` to be set, since a path cannot be built from null; the tests skip before they
    // get here.
    void Shot(const char* name) { test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / name); }
    // Spawned enemies face +Z, away from the camera at z = -7.5, so the default yaw of 180 turns
    // them towards it.
    Enemy& Place(const char* kind, float x, float z, float yaw = 180.0f) {
        Enemy& enemy = Spawn(kind, {x, 0.0f, z});
        enemy.Owner().Transform().SetEulerAngles({0.0f, yaw, 0.0f});
        return enemy;
    }

    // Points into the process environment, which owns the text; null means that no pictures are
    // wanted.
    const char* shots = nullptr;
};

TEST_F(EnemyPictures, FourKindsStandRunAndShowTheirElements) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the enemies";
    const char* kinds[] = {"normal", "big", "armoured", "shielded"};
    std::vector<Enemy*> row;
    const engine::Vec3 spots[] = {{-1.4f, 0.0f, 0.5f}, {1.5f, 0.0f, 4.0f}, {-1.6f, 0.0f, 4.5f}, {1.3f, 0.0f, 0.0f}};
    // Even entries stand on the negative x side and get 195 degrees, odd ones on the positive side
    // get 165: each is turned 15 degrees from facing the camera squarely.
    for (int i = 0; i < 4; ++i) row.push_back(&Place(kinds[i], spots[i].x, spots[i].z, i % 2 ? 165.0f : 195.0f));
    Seconds(1.0f);
    Shot("enemies_standing.png");

    for (Enemy* enemy : row) {
        enemy->GameStarted();
        // Each target keeps the enemy's own x, so the four run in parallel towards the camera and
        // do not cross. The picture after 0.9 seconds catches them on the way.
        enemy->Chase({enemy->Owner().Transform().Position().x, 0.0f, -6.0f});
    }
    Seconds(0.9f);
    Shot("enemies_running.png");
    // Multiplying x by 0.6 draws them together: an enemy at 1.5 heads for 0.9.
    for (Enemy* enemy : row) enemy->Chase({enemy->Owner().Transform().Position().x * 0.6f, 0.0f, -3.0f});
    Seconds(4.0f);
    Shot("enemies_attacking.png");
}

// Sets only the element and the duration; the other fields keep their defaults. The callers pass
// 30 seconds, far longer than their scenes run, so no sign ends before the picture.
data::Condition Of(const char* element, float seconds) {
    data::Condition condition;
    condition.Element = &engine::Resources::Load<data::Symbol>(std::string("config/elements/") + element);
    condition.Duration = seconds;
    return condition;
}

TEST_F(EnemyPictures, EveryElementShowsOnThem) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the enemies";
    Enemy& burning = Place("normal", -1.6f, 0.5f, 200.0f);
    Enemy& frozen = Place("big", 1.7f, 3.5f, 160.0f);
    Enemy& shocked = Place("armoured", -1.8f, 5.0f, 190.0f);
    Enemy& glassy = Place("shielded", 1.4f, 0.0f, 170.0f);
    Seconds(0.5f);
    burning.ApplyCondition(Of("fire", 30.0f));
    // The condition and the power are set separately: the power decides how much of the char coat
    // shows.
    burning.SetFirePower(0.55f);
    // With 0 as the second argument the coat takes its new power at once, so no fade has to be
    // waited for.
    frozen.SetIcePower(0.7f, 0.0f);
    shocked.ApplyCondition(Of("electricity", 30.0f));
    glassy.SetGlassPower(0.75f, 0.0f);
    Seconds(0.6f);
    Shot("enemies_elements.png");
}

TEST_F(EnemyPictures, TheyFlailFloatStainAndDissolve) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the enemies";
    Enemy& thrown = Place("normal", -1.2f, 6.0f);
    Enemy& bubbled = Place("shielded", 1.0f, 7.0f);
    Enemy& inked = Place("armoured", -1.4f, 0.5f, 200.0f);
    Enemy& dissolving = Place("big", 1.6f, 1.5f, 160.0f);
    Seconds(0.5f);
    thrown.ResetGrabState(true);
    // Mostly upwards, and along -Z towards the camera, which is why this enemy starts far back at
    // z = 6.
    thrown.ThrewInDirection({40.0f, 260.0f, -90.0f}, false, 0.0f);
    bubbled.SetIsBubbled(true);
    bubbled.ApplyCondition(Of("air", 30.0f));
    bubbled.Fly({0.0f, 0.5f, 0.0f}, {0.0f, 40.0f, 10.0f});
    inked.SetInkPower(0.8f);
    inked.ApplyCondition(Of("water", 30.0f));
    Seconds(0.1f);
    // Begins 0.1 seconds after the others, so the picture shows 0.3 seconds of dissolving next to
    // 0.4 seconds of flight.
    dissolving.Dissolve();
    Seconds(0.3f);
    Shot("enemies_flail.png");
}

TEST_F(EnemyPictures, TheyFallGetUpAndDie) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the enemies";
    Enemy& rising = Place("normal", -1.2f, 2.0f, 200.0f);
    Enemy& dead = Place("big", 1.4f, 3.0f, 160.0f);
    Enemy& knocked = Place("shielded", 0.8f, 0.0f, 180.0f);
    Seconds(0.5f);
    rising.ResetGrabState(true);
    rising.ThrewInDirection({0.0f, 120.0f, 60.0f}, false, 0.0f);
    dead.Kill();
    // The push is mainly along +Z, and this enemy faces the camera, so it is knocked over
    // backwards.
    knocked.Body().RootBone().HitMuscle({0.0f, 2000.0f, 9000.0f});
    // One moment has to serve all three: 130 frames after the throw, the kill and the hit, which
    // were given in the same frame.
    Seconds(2.6f);
    Shot("enemies_getting_up.png");
}

}  // namespace
}  // namespace enemies::testing

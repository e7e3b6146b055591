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

namespace enemies::testing {
namespace {

class EnemyPictures : public EnemyArena {
protected:
    EnemyPictures() {
        shots = std::getenv("LONGARM_SCREENSHOTS");
        if (!shots) return;
        engine::Graphics::Install(&test::Gpu::Get().renderer);
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", scene);
        eye.SetTag("MainCamera");
        eye.Transform().SetPosition({0.0f, 3.2f, -9.0f});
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
        if (shots) engine::Graphics::Install(nullptr);
    }
    void Shot(const char* name) { test::Gpu::Get().renderer.SaveScreenshot(std::filesystem::path(shots) / name); }
    Enemy& Place(const char* kind, float x, float z, float yaw = 180.0f) {
        Enemy& enemy = Spawn(kind, {x, 0.0f, z});
        enemy.Owner().Transform().SetEulerAngles({0.0f, yaw, 0.0f});
        return enemy;
    }

    const char* shots = nullptr;
};

TEST_F(EnemyPictures, FourKindsStandRunAndShowTheirElements) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the enemies";
    const char* kinds[] = {"normal", "big", "armoured", "shielded"};
    std::vector<Enemy*> row;
    for (int i = 0; i < 4; ++i) row.push_back(&Place(kinds[i], -3.3f + 2.2f * float(i), 2.0f));
    Seconds(1.0f);
    Shot("enemies_standing.png");

    for (Enemy* enemy : row) {
        enemy->GameStarted();
        enemy->Chase({enemy->Owner().Transform().Position().x, 0.0f, -6.0f});
    }
    Seconds(0.9f);
    Shot("enemies_running.png");
}

}  // namespace
}  // namespace enemies::testing

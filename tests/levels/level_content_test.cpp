#include "data/locations.h"
#include "data/platform.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/builder.h"
#include "engine/physics/collider.h"
#include "game_fixture.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>

namespace {

using data::PlayerProfile;

constexpr int kLocations = 8;
constexpr int kLevelsPerLocation = 10;

class CampaignLevels : public levels_testing::GameFixture {
protected:
    /// Loads level `level` of location `location` through the spawner, as the map or the win screen would.
    void LoadLevel(int location, int level) {
        if (!levels::LevelManager::Instance()) LoadGame(0, 0);
        PlayerProfile::SetActualLocationIndex(location);
        PlayerProfile::SetVisualLocationIndex(location);
        PlayerProfile::SetLocationLevelIndex(level);
        PlayerProfile::SetVisualLevelIndex(location * kLevelsPerLocation + level);
        events.clear();
        data::Hub::RequestLobbyTransition.Raise();
        ASSERT_TRUE(Until("LevelGenerationCompleted", 5.0f));
        Seconds(0.1f);
        events.clear();
    }
    /// The scene of a level, by the order's configuration.
    static std::string SceneOf(int location, int level) {
        const auto& order = engine::Resources::Load<data::LocationOrderConfig>("config/locations/location_order");
        return order.GetLocation(location).GetLevel(level).SceneName();
    }
};

// Every level of every location: points with enemies up to a finish without any, each with its content root's
// bounds and its platform; and from each stop, at 9:16, 9:20 and 3:4, every enemy stays in view and in bounds all
// the way to the player, reserves included, so that only the player's hands can kill it and it can reach the
// player. No two levels share a scene.
TEST_F(CampaignLevels, EveryEnemyCanBeSeenAllTheWayToThePlayer) {
    std::set<std::string> scenes;
    for (int location = 0; location < kLocations; ++location)
        for (int level = 0; level < kLevelsPerLocation; ++level) {
            const std::string scene = SceneOf(location, level);
            SCOPED_TRACE(scene);
            EXPECT_TRUE(scenes.insert(scene).second);
            LoadLevel(location, level);
            ASSERT_NE(engine::Scenes::Find(scene), nullptr);
            levels::LevelManager& manager = Manager();
            const auto& points = manager.ControlPoints();
            ASSERT_GE(points.size(), 3u);
            ASSERT_LE(points.size(), 6u);
            levels::PlayerController& player = *manager.Player();
            engine::Spline& spline = *player.Follower()->GetSpline();
            for (size_t k = 0; k < points.size(); ++k) {
                levels::ControlPoint& point = *points[k];
                SCOPED_TRACE(point.Owner().Name());
                // Reserves join the fight with an air hand: they must keep to the same rules.
                point.ActivateExtraEnemies();
                EXPECT_EQ(point.HasEnemies(), k + 1 < points.size());
                ASSERT_NE(point.ContentRoot(), nullptr);
                engine::Collider* bounds = point.ContentRoot()->GetComponent<engine::Collider>();
                ASSERT_NE(bounds, nullptr);
                ASSERT_TRUE(bounds->IsTrigger());
                const data::Platform* platform = point.Owner().GetComponentInChildren<data::Platform>();
                ASSERT_NE(platform, nullptr);
                EXPECT_EQ(platform->cp.TryGet(), &point);

                // The rider at this stop, turned to the path.
                const int knot = spline.IndexOf(point.Owner());
                player.Follower()->SetDistance(spline.KnotDistance(knot));
                player.Follower()->Transform().SetRotation(spline.RotationAt(spline.KnotDistance(knot)));
                Seconds(0.05f);
                engine::Camera& camera = *engine::Camera::Main();
                engine::Vec3 min, max;
                bounds->Bounds(min, max);
                const engine::Vec3 target = player.Position();
                for (glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1440, 1920)}) {
                    camera.SetPixelSize(screen);
                    for (const auto& enemy : point.AllEnemies()) {
                        const engine::Vec3 start = enemy->Transform().Position();
                        const float spine = enemy->Body().MiddleSpine().Position().y - start.y;
                        // It stops about its arrival distance short of the player.
                        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                            engine::Vec3 at = start + (target - start) * t;
                            if (glm::distance(at, target) < 1.6f) break;
                            const engine::Vec3 chest = at + engine::Vec3(0.0f, spine, 0.0f);
                            EXPECT_TRUE(levels::ControlPoint::InView(camera, chest))
                                << enemy->Owner().Name() << " leaves the view at " << t << " on " << screen.x << "x"
                                << screen.y;
                            const engine::Vec3 hips = at + engine::Vec3(0.0f, 1.0f, 0.0f);
                            EXPECT_TRUE(glm::all(glm::greaterThanEqual(hips, min)) &&
                                        glm::all(glm::lessThanEqual(hips, max)))
                                << enemy->Owner().Name() << " leaves the bounds at " << t;
                            if (testing::Test::HasFailure()) return;
                        }
                    }
                }
            }
        }
}

// Past the two passive tutorial levels, a player who never touches the screen is reached at the first stop and
// loses, with no enemy dying on its own on the way.
TEST_F(CampaignLevels, EveryLevelAfterTheTutorialIsLostWhenLeftAlone) {
    for (int location = 0; location < kLocations; ++location)
        for (int level = location == 0 ? 2 : 0; level < kLevelsPerLocation; ++level) {
            SCOPED_TRACE(SceneOf(location, level));
            LoadLevel(location, level);
            data::Hub::LevelStarted.Raise();
            ASSERT_TRUE(Until("LevelFailed", 30.0f));
            EXPECT_EQ(Take({"OnEnemyDied", "LevelComplete"}), std::vector<std::string>{});
        }
}

// Every template, model, animation, sprite and level asset of the content loads, and every template builds
// with all of its references bound (under an inactive holder, so that nothing starts outside its scene).
TEST_F(CampaignLevels, EveryTemplateAndAssetLoads) {
    LoadGame(0, 0);
    auto inactive = std::make_unique<engine::SceneObject>("Holder");
    inactive->SetActive(false);
    engine::SceneObject& holder = engine::Scenes::Find("game")->Adopt(std::move(inactive));
    const std::filesystem::path root = engine::Resources::Root();
    int loaded = 0;
    for (const char* folder : {"templates", "models", "animation", "scenes/level_assets", "sprites"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".json" && extension != ".svg") continue;
            const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().string();
            SCOPED_TRACE(path);
            ASSERT_NO_THROW(engine::Resources::LoadAsset(path));
            // The two rope-hand bases are completed by each rope kind's template, which places them.
            const bool base =
                path == "templates/hands/rope/rope_hand_left" || path == "templates/hands/rope/rope_hand_right";
            if (path.starts_with("templates/") && !base) {
                engine::SceneObject* built = nullptr;
                EXPECT_NO_THROW(built = &engine::Instantiate(engine::Resources::Load<engine::Template>(path), &holder));
                if (built) engine::Destroy(built);
                Seconds(1.0f / 60.0f);
            }
            ++loaded;
        }
    EXPECT_GT(loaded, 300);
}

}  // namespace

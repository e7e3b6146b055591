#include "data/platform.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/physics/collider.h"
#include "game_fixture.h"

#include <fmt/format.h>

namespace {

using data::PlayerProfile;

class SkyAcademyLevels : public levels_testing::GameFixture {};

// Every level of the first location: points with enemies up to a finish without any, each with its content root's
// bounds and its platform; and from each stop, at 9:16, 9:20 and 3:4, every enemy stays in view and in bounds all
// the way to the player, so that only the player's hands can kill it and it can reach the player.
TEST_F(SkyAcademyLevels, EveryEnemyCanBeSeenAllTheWayToThePlayer) {
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level + 1));
        if (level == 0)
            LoadGame(0, 0);
        else {
            PlayerProfile::SetLocationLevelIndex(level);
            data::Hub::RequestLobbyTransition.Raise();
            ASSERT_TRUE(Until("LevelGenerationCompleted", 5.0f));
            Seconds(0.1f);
        }
        events.clear();
        ASSERT_EQ(engine::Scenes::Find(fmt::format("sky_academy_{:02d}", level + 1)) != nullptr, true);
        levels::LevelManager& manager = Manager();
        const auto& points = manager.ControlPoints();
        ASSERT_GE(points.size(), 2u);
        levels::PlayerController& player = *manager.Player();
        engine::Spline& spline = *player.Follower()->GetSpline();
        for (size_t k = 0; k < points.size(); ++k) {
            levels::ControlPoint& point = *points[k];
            SCOPED_TRACE(point.Owner().Name());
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

}  // namespace

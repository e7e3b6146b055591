/*
 * Runs navigation through scene components: boxes supply the floor, a surface owns the mesh, an
 * obstacle blocks the middle, and agents move their own objects. The Level fixture builds that
 * world, and its tests advance it with app.RunFrame, giving the components a frame to take up
 * changes before looking at the results. The final test covers a surface without geometry.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;

/// A level: a 30 m square floor box, a wall across the middle that can be switched off, and a few walkers.
class Level : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& root = SceneObject::Create("Level", scene);
        SceneObject& floor = SceneObject::Create("Floor", root);
        // The box is 1 m high and centred at -0.5, which puts its top, the walkable floor, at y =
        // 0.
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::NavMeshBox>().SetSize({30.0f, 1.0f, 30.0f});
        surface = &root.AddComponent<engine::NavMeshSurface>();

        SceneObject& wallObject = SceneObject::Create("Wall", root);
        wallObject.Transform().SetPosition({0.0f, 0.5f, 0.0f});
        wall = &wallObject.AddComponent<engine::NavMeshObstacle>();
        // SetSize takes full extents, so the wall covers x from -6 to 6 and leaves 9 m of floor
        // free on either side.
        wall->SetSize({12.0f, 2.0f, 1.0f});

        for (int i = 0; i < 3; ++i) {
            SceneObject& walker = SceneObject::Create("Walker", scene);
            walker.Transform().SetPosition({-1.5f + 1.5f * i, 0.0f, -8.0f});
            auto& agent = walker.AddComponent<engine::NavMeshAgent>();
            agent.SetStoppingDistance(1.0f);
            agents.push_back(&agent);
        }
    }

    /// Runs frames of 1/30 s until every walker has arrived, at most `seconds`; returns the time taken.
    float WalkAll(float seconds = 30.0f) {
        float t = 0.0f;
        for (; t < seconds; t += 1.0f / 30.0f) {
            app.RunFrame(1.0f / 30.0f);
            if (std::all_of(agents.begin(), agents.end(), [](auto* a) { return a->HasArrived(); })) break;
        }
        return t;
    }

    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    engine::NavMeshSurface* surface = nullptr;
    engine::NavMeshObstacle* wall = nullptr;
    std::vector<engine::NavMeshAgent*> agents;
    const Vec3 target{0.0f, 0.0f, 8.0f};
};

TEST_F(Level, WalkersFollowTheMeshAndRouteRoundTheWallWhileItStands) {
    ASSERT_NE(surface->Mesh(), nullptr);
    app.RunFrame(1.0f / 30.0f);
    for (auto* agent : agents) {
        ASSERT_TRUE(agent->IsOnNavMesh());
        EXPECT_TRUE(agent->SetDestination(target));
    }
    app.RunFrame(1.0f / 30.0f);
    EXPECT_NEAR(agents[0]->Transform().Position().z, -8.0f, 1e-3f) << "an agent starts stopped";
    // Three points or more mean at least one corner between start and end; the open floor later
    // gives just the two ends.
    EXPECT_GE(surface->Mesh()->FindPath({0, 0, -8}, target).size(), 3u);

    for (auto* agent : agents) agent->Resume();
    const float round = WalkAll();
    for (auto* agent : agents) {
        EXPECT_TRUE(agent->HasArrived());
        // The limit is wider than the stopping distance of 1 because three walkers cannot all
        // stand at the same point.
        EXPECT_LT(glm::distance(agent->Transform().Position(), target), 3.0f);
    }

    wall->SetEnabled(false);
    app.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(surface->Mesh()->FindPath({0, 0, -8}, target).size(), 2u);
    // The destination and the resumed state survive the move, so no new orders are given before
    // the second walk.
    for (int i = 0; i < 3; ++i) agents[i]->Transform().SetPosition({-1.5f + 1.5f * i, 0.0f, -8.0f});  // a warp
    app.RunFrame(1.0f / 30.0f);
    EXPECT_LT(agents[1]->Transform().Position().z, -7.0f);
    const float straight = WalkAll();
    // From the middle, the way round the wall's end is about 20 m, against 16 m straight ahead.
    EXPECT_LT(straight, round);
}

TEST_F(Level, ADisabledAgentLeavesTheMeshAndKeepsItsOrders) {
    app.RunFrame(1.0f / 30.0f);
    engine::NavMeshAgent& corpse = *agents[0];
    corpse.SetDestination(target);
    corpse.Owner().SetActive(false);
    EXPECT_FALSE(corpse.IsOnNavMesh());
    EXPECT_EQ(corpse.Velocity(), Vec3(0.0f));
    corpse.Owner().SetActive(true);
    EXPECT_TRUE(corpse.IsOnNavMesh());
    EXPECT_TRUE(corpse.HasDestination());
    // Resume was never called, so the agent comes back stopped, with its destination kept.
    EXPECT_TRUE(corpse.IsStopped());
}

TEST(NavMeshSurface, WithoutGeometryItHasNoMesh) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Empty");
    auto& surface = SceneObject::Create("Level", scene).AddComponent<engine::NavMeshSurface>();
    EXPECT_EQ(surface.Mesh(), nullptr);
    EXPECT_EQ(engine::NavMeshSurface::Active(), nullptr);
    auto& agent = SceneObject::Create("Walker", scene).AddComponent<engine::NavMeshAgent>();
    // An order is accepted even without a mesh, and the frame that follows must cope with an agent
    // that has nowhere to stand.
    EXPECT_TRUE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    app.RunFrame(0.1f);
    EXPECT_FALSE(agent.IsOnNavMesh());
}

}  // namespace

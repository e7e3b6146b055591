/*
 * Exercises the navigation mesh directly, without scene or components, on one flat floor built by
 * Floor. The Crowd fixture places ten agents, Send puts them back at their starting places with
 * fresh orders, and Walk steps the mesh while measuring how long the trip takes and how far
 * sideways it goes. Those measurements show whether the crowd went round a wall or straight on.
 * The remaining tests follow a single agent's states and check ids, queries and bad input.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::NavAgentId;
using engine::NavMesh;

/// A flat square floor, 30 m a side, centred on the origin.
std::unique_ptr<NavMesh> Floor() {
    const std::vector<glm::vec3> vertices{{-15, 0, -15}, {-15, 0, 15}, {15, 0, -15}, {15, 0, 15}};
    // The two triangles share the diagonal between vertices 1 and 2, and both are wound so that
    // their normals point to +Y.
    const std::vector<uint32_t> indices{0, 1, 2, 1, 3, 2};
    return NavMesh::Build(vertices, indices, {}, "floor");
}

struct Trip {
    bool allArrived = false;
    float seconds = 0.0f;
    float widest = 0.0f;  ///< Largest |x| any agent reached on the way.
};

/// Ten agents, two rows of five, start south of the origin and head for one point north of it.
class Crowd : public testing::Test {
protected:
    void SetUp() override {
        // Agents are kept by id and looked up when needed. An id converts to false when the agent
        // could not be placed.
        for (int i = 0; i < 10; ++i) agents.push_back(mesh->AddAgent(Start(i), {.stoppingDistance = 1.0f}));
        for (const NavAgentId id : agents) ASSERT_TRUE(id);
    }

    // The remainder picks the column and the integer division picks the row: agent 7 has column 2
    // and row 1, so it starts at x = 0, z = -9.1.
    static glm::vec3 Start(int i) { return {-2.2f + 1.1f * static_cast<float>(i % 5), 0.0f, -8.0f - 1.1f * (i / 5)}; }

    void Send() {
        for (size_t i = 0; i < agents.size(); ++i) {
            engine::NavAgent* agent = mesh->Agent(agents[i]);
            // Warping first gives each trip the same starting places, which makes their times
            // comparable. Resume is needed because a new agent is stopped.
            agent->Warp(Start(static_cast<int>(i)));
            ASSERT_TRUE(agent->SetDestination(target));
            agent->Resume();
        }
    }

    /// Steps at 30 frames a second; `during` runs before each step.
    template <class During>
    Trip Walk(float limit, During during) {
        Trip trip;
        for (; trip.seconds < limit; trip.seconds += 1.0f / 30.0f) {
            during(trip.seconds);
            mesh->Update(1.0f / 30.0f);
            // Reset on each step, so the walk ends only when all agents count as arrived in the
            // same step. If the limit comes first, this stays false in the returned trip.
            trip.allArrived = true;
            for (const NavAgentId id : agents) {
                const engine::NavAgent* agent = mesh->Agent(id);
                trip.widest = std::max(trip.widest, std::abs(agent->Position().x));
                trip.allArrived = trip.allArrived && agent->HasArrived();
            }
            if (trip.allArrived) break;
        }
        return trip;
    }
    Trip Walk(float limit) {
        return Walk(limit, [](float) {});
    }

    std::unique_ptr<NavMesh> mesh = Floor();
    std::vector<NavAgentId> agents;
    const glm::vec3 target{0.0f, 0.0f, 8.0f};
};

TEST_F(Crowd, TenAgentsGoRoundAWallAndTakeTheShortWayOnceItIsSwitchedOff) {
    // The second vector holds half extents: the wall reaches from x = -6 to 6, so an agent that
    // goes round it must exceed 6.
    const engine::NavObstacleId wall = mesh->AddBoxObstacle({0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 0.5f});
    ASSERT_TRUE(wall);
    Send();
    const Trip round = Walk(30.0f);
    ASSERT_TRUE(round.allArrived) << "after " << round.seconds << " s";
    EXPECT_GT(round.widest, 6.0f);
    for (const NavAgentId id : agents) EXPECT_LT(glm::distance(mesh->Agent(id)->Position(), target), 4.5f);

    mesh->RemoveObstacle(wall);
    Send();
    const Trip straight = Walk(30.0f);
    ASSERT_TRUE(straight.allArrived) << "after " << straight.seconds << " s";
    // The outer columns start at |x| = 2.2, so 4 leaves room for jostling but not for the detour.
    EXPECT_LT(straight.widest, 4.0f);
    EXPECT_LT(straight.seconds, round.seconds);
}

TEST_F(Crowd, AgentsReplanWhenAnObstacleGoesOnTheWay) {
    const engine::NavObstacleId wall = mesh->AddBoxObstacle({0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 0.5f});
    Send();
    bool removed = false;
    const Trip trip = Walk(30.0f, [&](float seconds) {
        // The flag keeps the obstacle from being removed again on later steps.
        if (seconds >= 1.0f && !removed) mesh->RemoveObstacle(wall), removed = true;
    });
    ASSERT_TRUE(trip.allArrived);
    // Staying below 5 shows that the agents gave up the detour on the way and did not first walk
    // to the wall's end at 6.
    EXPECT_LT(trip.widest, 5.0f);
}

TEST(NavAgent, StartsStoppedAndStopsAtOnce) {
    auto mesh = Floor();
    const NavAgentId id = mesh->AddAgent({0.0f, 0.0f, -5.0f}, {});
    // The reference is held across updates, which is sound only while the agent is not removed.
    engine::NavAgent& agent = *mesh->Agent(id);
    EXPECT_TRUE(agent.IsStopped());
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
    for (int i = 0; i < 30; ++i) mesh->Update(1.0f / 30.0f);
    EXPECT_NEAR(agent.Position().z, -5.0f, 1e-3f);

    agent.Resume();
    for (int i = 0; i < 30; ++i) mesh->Update(1.0f / 30.0f);
    EXPECT_GT(agent.Position().z, -4.0f);
    EXPECT_GT(agent.Velocity().z, 1.0f);
    EXPECT_NEAR(glm::dot(agent.Rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
    // With nothing in the way, the remaining path is simply the rest of the line to z = 5.
    EXPECT_NEAR(agent.RemainingDistance(), 5.0f - agent.Position().z, 0.05f);

    agent.Stop();
    // Clearing the velocity as well leaves no speed to carry the agent on in the next step.
    agent.SetVelocity({});
    const glm::vec3 stoppedAt = agent.Position();
    mesh->Update(1.0f / 30.0f);
    EXPECT_LT(glm::distance(agent.Position(), stoppedAt), 1e-3f);

    agent.Warp({3.0f, 0.0f, 0.0f});
    EXPECT_LT(glm::distance(agent.Position(), glm::vec3(3.0f, 0.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(agent.HasDestination());

    agent.ResetPath();
    EXPECT_FALSE(agent.HasDestination());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST(NavMesh, AgentIdsGoStaleAndQueriesStayOnTheFloor) {
    auto mesh = Floor();
    const NavAgentId first = mesh->AddAgent({}, {});
    mesh->RemoveAgent(first);
    EXPECT_EQ(mesh->Agent(first), nullptr);
    const NavAgentId second = mesh->AddAgent({}, {});
    // Even if the mesh reuses the freed place, the new id must differ, or the old one would
    // quietly refer to another agent.
    EXPECT_NE(first, second);
    EXPECT_NE(mesh->Agent(second), nullptr);
    EXPECT_FALSE(mesh->AddAgent({0.0f, 50.0f, 0.0f}, {}));  // nowhere near the floor

    const auto path = mesh->FindPath({-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_FALSE(mesh->NearestPoint({0.0f, 30.0f, 0.0f}).has_value());
    // Kept a radius (0.5 m) from the edge.
    const auto edge = mesh->NearestPoint({14.9f, 0.0f, 0.0f});
    ASSERT_TRUE(edge.has_value());
    // The floor ends at 15, so the nearest allowed point is about 14.5; the extra 0.1 is
    // tolerance.
    EXPECT_LT(edge->x, 14.6f);

    const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}};
    // Index 2 points past the two vertices, and Build must reject it by throwing.
    EXPECT_THROW(NavMesh::Build(vertices, std::vector<uint32_t>{0, 1, 2}, {}, "broken"), std::runtime_error);
}

}  // namespace

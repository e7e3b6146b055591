/*
 * Drives a PhysicsMovement body across a flat floor and checks its speed, its turning and where it
 * stops. The fixture writes the walker's template to a content folder, loads and instantiates it,
 * and steps the app in frames of 0.02 s. Each test lets the body settle, sets a destination, and
 * compares the resting place with the stopping distance of 1.5.
 */
#include "app/program.h"
#include "enemies/enemy_movement.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <gtest/gtest.h>

namespace enemies {
namespace {

/// A body moved by velocity over a flat floor.
class PhysicsMover : public ::testing::Test {
protected:
    PhysicsMover() {
        // A function static runs the registration once per process, although the fixture is built
        // anew for each test.
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        folder.Write("templates/walker.json", R"({"name": "Walker", "position": [0, 1, 0], "components": [
            {"type": "RigidBody", "mass": 50, "freezeRotationX": true, "freezeRotationZ": true},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
            {"type": "PhysicsMovement", "_rigidbody": ".", "_collider": ".", "_maxSpeed": 4,
             "_stoppingDistance": 1.5, "_rotationSpeed": 8}]})");
        engine::SceneObject& floor = engine::SceneObject::Create("Floor", scene);
        // The box is one unit thick and centred at -0.5, so its top lies at y = 0, exactly under
        // the capsule of height 2 that starts at y = 1.
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        walker = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/walker"))
                     .GetComponent<PhysicsMovement>();
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the float division falls just under a whole number.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) app.RunFrame(0.02f);
    }

    testing_support::ContentFolder folder;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Field");
    PhysicsMovement* walker = nullptr;
};

TEST_F(PhysicsMover, RunsAtItsSpeedTurnsTowardItsDestinationAndStopsWithinReach) {
    Seconds(0.3f);
    walker->SetDestination({8.0f, 1.0f, 0.0f});
    EXPECT_TRUE(walker->IsMoving().Value()) << "a destination starts it";
    walker->SetSpeedModifier(0.5f);
    // At half of the maximum speed 4, one second gives x = 2.
    Seconds(1.0f);
    EXPECT_NEAR(walker->Transform().Position().x, 2.0f, 0.3f) << "two metres a second at half speed";
    EXPECT_GT(walker->Transform().Forward().x, 0.9f);
    walker->SetSpeedModifier(1.0f);
    // From x = 2 it is 4.5 units to the stopping point at 8 - 1.5 = 6.5, a little over a second at
    // full speed, so three seconds are ample.
    Seconds(3.0f);
    EXPECT_TRUE(walker->DestReached());
    EXPECT_FALSE(walker->IsMoving().Value());
    EXPECT_NEAR(walker->Transform().Position().x, 6.5f, 0.15f);
}

TEST_F(PhysicsMover, TheReachIsMeasuredInThreeDimensions) {
    Seconds(0.3f);
    // With a reach of 1.5 the way across is sqrt(2.25 - 1.44) = 0.9, so it stops near x = 5.1.
    // Measured flat it would stop at 4.5, outside the tolerance.
    walker->SetDestination({6.0f, 2.2f, 0.0f});  // 1.2 m above the body's centre: 0.9 m to go across.
    Seconds(3.0f);
    EXPECT_TRUE(walker->DestReached());
    EXPECT_NEAR(walker->Transform().Position().x, 6.0f - 0.9f, 0.15f);
}

}  // namespace
}  // namespace enemies

/*
 * Runs the physics components inside a whole App and checks what comes back to the scene objects:
 * positions, contact callbacks and the state of joints. The fixture builds floors and balls out of
 * components in its own scene, and Frames advances the app at a fixed frame time. Listener
 * components placed on those objects gather the callbacks. Most changes to a transform or
 * component are checked after at least one more frame, because the physics step is what turns them
 * into motion or events.
 */
#include "engine/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

/// Writes down what it hears.
class Recorder final : public Component, public CollisionListener {
public:
    struct Heard {
        std::string what;
        Vec3 normal;
    };
    std::vector<Heard> heard;

    // The normal is stored as this receiver is given it, so the two sides of one contact can be
    // compared.
    void OnCollisionEnter(Collider&, const Collision& other) override { heard.push_back({"enter", other.normal}); }
    void OnCollisionExit(Collider&, const Collision& other) override { heard.push_back({"exit", other.normal}); }
    void OnTriggerEnter(Collider&, Collider&) override { heard.push_back({"trigger enter", Vec3(0.0f)}); }
    void OnTriggerExit(Collider&, Collider&) override { heard.push_back({"trigger exit", Vec3(0.0f)}); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
};

class PhysicsComponents : public ::testing::Test {
protected:
    // Members are built in this order, so the App already exists when the scene is created.
    App app;
    Scene& scene = Scenes::Create("Physics");

    SceneObject& Floor() {
        SceneObject& floor = SceneObject::Create("Floor", scene);
        // Centre at -0.5 and height 1 put the top at y = 0, so a resting ball's height equals its
        // radius.
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
        return floor;
    }

    SceneObject& Ball(Vec3 at, float radius = 0.5f) {
        SceneObject& ball = SceneObject::Create("Ball", scene);
        ball.Transform().SetPosition(at);
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return ball;
    }

    void Frames(int count) {
        // The tests count on one physics step per frame of 0.02 s; three frames, for example, must
        // give three stays.
        for (int i = 0; i < count; ++i) app.RunFrame(0.02f);
    }
};

TEST_F(PhysicsComponents, BodiesMoveTheirObjectsAndContactsReachBothSides) {
    SceneObject& floor = Floor();
    Recorder& floorEar = floor.AddComponent<Recorder>();
    SceneObject& ball = Ball({0.0f, 2.0f, 0.0f});
    Recorder& ballEar = ball.AddComponent<Recorder>();
    Frames(100);
    EXPECT_NEAR(ball.Transform().Position().y, 0.5f, 0.01f);
    // Exactly one enter in 100 frames also means that the contact did not break and begin again
    // while the ball settled.
    ASSERT_EQ(ballEar.Count("enter"), 1);
    // The normal points towards the receiver: up for the ball, down for the floor.
    EXPECT_EQ(ballEar.heard[0].normal, Vec3(0.0f, 1.0f, 0.0f));
    ASSERT_EQ(floorEar.Count("enter"), 1);
    EXPECT_EQ(floorEar.heard[0].normal, Vec3(0.0f, -1.0f, 0.0f));

    // Destroyed, the ball leaves: the floor hears the exit.
    Destroy(&ball);
    Frames(2);
    EXPECT_EQ(floorEar.Count("exit"), 1);
}

TEST_F(PhysicsComponents, TransformWritesTeleportAndReparentingKeepsPoseAndVelocity) {
    SceneObject& ball = Ball({0.0f, 10.0f, 0.0f});
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Frames(5);
    ball.Transform().SetPosition({5.0f, 3.0f, 0.0f});
    Frames(1);
    // The write moves the body to 5 and leaves its velocity, so one step at 1 m/s adds 0.02.
    // Without the new parent disturbing it, the next step reaches 5.04.
    EXPECT_NEAR(ball.Transform().Position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(ball.Transform().Position().y, 3.0f, 1e-5f);

    SceneObject& carrier = SceneObject::Create("Carrier", scene);
    carrier.Transform().SetPosition({2.0f, 0.0f, 0.0f});
    // The flag keeps the world pose, so the local position changes while the body should notice
    // nothing.
    ball.Transform().SetParent(&carrier.Transform(), true);
    Frames(1);
    EXPECT_NEAR(ball.Transform().Position().x, 5.04f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);

    // The parent's motion carries it.
    carrier.Transform().SetPosition({2.0f, 0.0f, 10.0f});
    Frames(1);
    EXPECT_NEAR(ball.Transform().Position().z, 10.0f, 1e-4f);
}

TEST_F(PhysicsComponents, ScalingAnObjectRescalesItsShapes) {
    Floor();
    SceneObject& ball = Ball({0.0f, 1.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(ball.Transform().Position().y, 0.5f, 0.01f);
    // Doubling the scale doubles the radius from 0.5 to 1, and the ball must be lifted until its
    // centre rests at 1.
    ball.Transform().SetLocalScale(Vec3(2.0f));
    Frames(60);
    EXPECT_NEAR(ball.Transform().Position().y, 1.0f, 0.01f);
}

TEST_F(PhysicsComponents, ScalingABodyRescalesTheAnchorsOfItsJoints) {
    SceneObject& anchor = Ball({0.0f, 5.0f, 0.0f}, 0.1f);
    anchor.GetComponent<RigidBody>()->SetKinematic(true);
    SceneObject& load = Ball({0.0f, 4.0f, 0.0f}, 0.1f);
    ConfigurableJoint& joint = load.AddComponent<ConfigurableJoint>();
    JointDesc desc;
    desc.connectedAnchor = {0.0f, -1.0f, 0.0f};
    joint.SetSettings(desc);
    joint.SetConnectedBody(anchor.GetComponent<RigidBody>());
    Frames(10);
    // The connected anchor lies 1 below the anchor body in its local space. At scale 2 that
    // becomes 2, so the load should sink from 4 to 5 - 2 = 3.
    anchor.Transform().SetLocalScale(Vec3(2.0f));
    Frames(150);
    EXPECT_NEAR(load.Transform().Position().y, 3.0f, 0.02f);
}

TEST_F(PhysicsComponents, TriggersHearBodiesAndFireAgainWhenEnabledAgain) {
    SceneObject& zone = SceneObject::Create("Zone", scene);
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetSize(Vec3(4.0f));
    box.SetTrigger(true);
    Recorder& ear = zone.AddComponent<Recorder>();
    SceneObject& mover = Ball({0.0f, 0.0f, 0.0f});
    mover.GetComponent<RigidBody>()->SetKinematic(true);
    Frames(2);
    EXPECT_EQ(ear.Count("trigger enter"), 1);
    // Turning the collider off for two frames ends the contact, so the ball, which never moved,
    // counts as entering anew.
    box.SetEnabled(false);
    Frames(2);
    box.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(ear.Count("trigger enter"), 2);
}

/// Counts the steps of the trigger contacts it is in.
class StayCounter final : public Component, public CollisionListener {
public:
    int stays = 0;
    void OnTriggerStay(Collider&, Collider&) override { ++stays; }
};

TEST_F(PhysicsComponents, LastingContactsAreToldOnlyWhereSomethingHearsThem) {
    SceneObject& zone = SceneObject::Create("Zone", scene);
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetSize(Vec3(4.0f));
    box.SetTrigger(true);
    SceneObject& mover = Ball({0.0f, 0.0f, 0.0f});
    mover.GetComponent<RigidBody>()->SetKinematic(true);
    Recorder& ear = mover.AddComponent<Recorder>();  // Hears beginnings and ends only.
    PhysicsWorld& world = Physics::World();
    const Collider& ball = *mover.GetComponent<Collider>();
    Frames(3);
    EXPECT_EQ(ear.Count("trigger enter"), 1);
    // The Recorder has had its enter, yet neither side asks for stays, since overriding the enter
    // and exit callbacks alone does not request them.
    EXPECT_FALSE(world.ColliderReportsStay(box.Id(), true));
    EXPECT_FALSE(world.ColliderReportsStay(ball.Id(), true));

    // A listener that hears every step joins: it hears from the next step on.
    StayCounter& counter = mover.AddComponent<StayCounter>();
    Frames(3);
    // One stay per step, although the contact began before the counter was added.
    EXPECT_EQ(counter.stays, 3);
    EXPECT_TRUE(world.ColliderReportsStay(ball.Id(), true));
    // The request belongs to the collider whose object has the listener; the box at the other side
    // stays silent.
    EXPECT_FALSE(world.ColliderReportsStay(box.Id(), true));

    // Silence never hides the end of a contact.
    Destroy(&counter);
    Frames(3);
    EXPECT_FALSE(world.ColliderReportsStay(ball.Id(), true));
    // Ten units away is well outside the zone, which reaches 2 from its centre. The exit must
    // arrive even though stays are off again.
    mover.Transform().SetPosition({10.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(ear.Count("trigger exit"), 1);
}

TEST_F(PhysicsComponents, JointsGoWhenDisabledAndOutliveTheirConnectedBody) {
    SceneObject& anchor = Ball({0.0f, 5.0f, 0.0f}, 0.1f);
    anchor.GetComponent<RigidBody>()->SetKinematic(true);
    SceneObject& load = Ball({0.0f, 4.0f, 0.0f}, 0.1f);
    ConfigurableJoint& joint = load.AddComponent<ConfigurableJoint>();
    JointDesc desc;
    // One below the anchor at height 5 is exactly where the load starts, so the joint is satisfied
    // at once and the load should hang still.
    desc.connectedAnchor = {0.0f, -1.0f, 0.0f};
    joint.SetSettings(desc);
    joint.SetConnectedBody(anchor.GetComponent<RigidBody>());
    Frames(30);
    EXPECT_NEAR(load.Transform().Position().y, 4.0f, 0.01f);
    Destroy(&anchor);
    Frames(30);
    // The joint outlives the destroyed anchor and goes on holding the load at the same place.
    EXPECT_TRUE(Physics::World().IsValid(joint.Id()));
    EXPECT_NEAR(load.Transform().Position().y, 4.0f, 0.01f);
    joint.SetEnabled(false);
    // Disabling removes the joint at once, with no frame in between.
    EXPECT_FALSE(Physics::World().IsValid(joint.Id()));
    Frames(1);
    // A single step without the joint is enough for gravity to show as downward speed.
    EXPECT_LT(load.GetComponent<RigidBody>()->Velocity().y, -0.1f);
}

}  // namespace
}  // namespace engine

/*
 * Checks two debugging aids of the rope hands: a tuner that resizes the grab box from a cheat
 * event, and a keyboard rig that pushes a rigid body. The tests raise the event, set the options
 * or queue keys, then read the collider, transforms or velocity that result.
 */
#include "data/debug_options.h"
#include "hands/rope/debug_rigs.h"
#include "hands/rope/rope_hand_fixture.h"

namespace hands_testing {
namespace {

using engine::Vec3;

TEST_F(RopeHandFixture, TheDebugPanelResizesTheGrabBoxForwardFromTheHandAndShowsIt) {
    engine::SceneObject& area = *slotObject->FindChild("RopeRig/Hand/GrabArea");
    engine::SceneObject& visualizer = *area.FindChild("Visualizer");
    EXPECT_FALSE(area.ActiveSelf());  // It hides itself, and still listens.
    data::Hub::Cheats::ResizeGrabArea.Raise(Vec3(1.0f, 2.0f, 4.0f));
    const auto& box = *HandObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box.Size(), Vec3(1.0f, 2.0f, 4.0f));
    // The centre lies at half the depth, 4 / 2 = 2, so the box starts at the hand and reaches only
    // forward.
    EXPECT_EQ(box.Center(), Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(visualizer.Transform().LocalPosition(), Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(visualizer.Transform().LocalScale(), Vec3(1.0f, 2.0f, 4.0f));

    data::DebugOptions::Current().ShowGrabAreaVisualizer = true;
    Steps(1);
    // ActiveSelf is the object's own flag, whatever the state of its parent area.
    EXPECT_TRUE(visualizer.ActiveSelf());
    data::DebugOptions::Current().ShowGrabAreaVisualizer = false;
    Steps(1);
    EXPECT_FALSE(visualizer.ActiveSelf());
    // Shown, the tuner reports the box it tunes to the panel.
    area.SetActive(true);
    EXPECT_EQ(data::DebugOptions::Current().GrabAreaZSize, 4.0f);
}

TEST_F(RopeHandFixture, TheKeyboardRigPushesAlongTheKeysAndWAndSCancelOut) {
    constexpr int kW = 26, kS = 22, kD = 7;
    engine::SceneObject& weight = engine::SceneObject::Create("Weight", scene);
    weight.Transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& body = weight.AddComponent<engine::RigidBody>();
    // Without gravity, the keys' push is what sets the velocity.
    body.SetUseGravity(false);
    weight.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    weight.AddComponent<hands::TestControlls>();
    Steps(2);
    engine::Input::QueueKey(kW, true);
    engine::Input::QueueKey(kS, true);
    Steps(10);
    EXPECT_LT(glm::length(body.Velocity()), 1e-4f);
    engine::Input::QueueKey(kS, false);
    engine::Input::QueueKey(kD, true);
    Steps(10);
    const Vec3 velocity = body.Velocity();
    EXPECT_GT(velocity.z, 1.0f);
    EXPECT_NEAR(velocity.x, velocity.z, 1e-3f);  // The push is normalised, then scaled: a diagonal.
    // 50 per second over ten steps of 0.02 s gives 10, or about 7.07 along each axis.
    EXPECT_NEAR(glm::length(velocity), 50.0f * 10 * 0.02f, 0.5f);
    // Input is shared between tests, so no key is left held.
    engine::Input::QueueKey(kW, false);
    engine::Input::QueueKey(kD, false);
}

}  // namespace
}  // namespace hands_testing

/*
 * Runs ragdolls in complete physics scenes and judges them from outside, by bone poses, contact
 * events, joint gaps, pin weights and balance callbacks. Tests that disturb a ragdoll first step
 * the scene a little so that it stands, then hold, throw, hit, teleport or switch it and step on.
 * The callbacks write to captured locals, so they are set before the calls or steps whose effect
 * they count. Limits are in world units with y up, and many are tolerances around a bind pose or
 * an earlier snapshot.
 */
#include "engine/ragdoll/active_ragdoll.h"

#include "engine/ragdoll/ragdoll_scene.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

using testing::RagdollScene;

// Measures body centres, not collider surfaces, so a result just above 0 still means that the
// centre has not sunk below y = 0. The start value of 1e9 is higher than any pose reached here, so
// the first bone replaces it.
float LowestBone(const PhysicsWorld& world, const ActiveRagdoll& ragdoll) {
    float lowest = 1e9f;
    for (int b = 0; b < kBoneCount; ++b) lowest = std::min(lowest, world.GetPose(ragdoll.BodyOf(Bone(b))).position.y);
    return lowest;
}

TEST(ActiveRagdoll, StandsOnItsTargetWithSteadyFootContacts) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    int lost = 0;
    ragdoll.onLoseBalance = [&] { ++lost; };
    // Landing and settling may make and break contacts, so exits are counted only after these
    // steps.
    scene.Run(50);
    int footExits = 0;
    for (int i = 0; i < 250; ++i) {
        scene.Step();
        // The events are read after each single step, because reading them once after a longer run
        // could miss an exit in the middle.
        for (const ContactEvent& event : scene.world.Events()) {
            if (event.phase == ContactPhase::Exit && event.otherBody == scene.floor) ++footExits;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(ragdoll.HasBalance());
    EXPECT_EQ(footExits, 0);
    const glm::vec3 head = scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position;
    // The root is left at the default pose, so the bind height can be compared directly with the
    // world height.
    EXPECT_NEAR(head.y, scene.rig.bones[int(Bone::Head)].bind.position.y, 0.05f);
}

// One run of the whip: the bone the hand holds and the sideways speed of the hand in metres per
// second.
struct WhipCase {
    Bone held;
    float speed;
};

class Whip : public ::testing::TestWithParam<WhipCase> {};

/// Held by one bone and whipped from side to side, the ragdoll keeps its joints closed and stays above the floor.
TEST_P(Whip, KeepsJointsClosedAndStaysAboveTheFloor) {
    const WhipCase whip = GetParam();
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    scene.Run(25);
    scene.Hold(ragdoll, whip.held);
    bool lostBalance = false;
    ragdoll.onLoseBalance = [&] { lostBalance = true; };
    float worstGap = 0.0f, lowest = 1e9f;
    for (int i = 0; i < 500; ++i) {
        // Side to side through 6 m, and up and down between a metre and two.
        const float t = float(i) * PhysicsWorld::kStep;
        // The direction flips every 0.3 s: at t = 0.2 the hand goes towards +x, at t = 0.4 towards
        // -x. The stroke grows with the speed, so the 40 m/s case swings through 12 m.
        const float side = std::fmod(t, 0.6f) < 0.3f ? 1.0f : -1.0f;
        const float lift = std::fmod(t, 1.4f) < 0.7f ? 1.0f : -1.0f;
        glm::vec3 velocity(side * whip.speed, lift * 2.0f, 0.0f);
        const glm::vec3 at = scene.world.GetPose(scene.hand).position;
        // Overrides the lift cycle near the ground. A falling phase lasts 0.7 s at 2 m/s, or 1.4
        // m, which could otherwise carry the hand down to the floor and press the held bone into
        // it.
        if (at.y < 1.0f) velocity.y = 2.0f;
        scene.world.SetVelocity(scene.hand, velocity);
        scene.Step();
        // Both extremes are sampled after every step, since a joint that opens for one step and
        // closes again would not show at the end.
        worstGap = std::max(worstGap, ragdoll.WorstJointGap());
        lowest = std::min(lowest, LowestBone(scene.world, ragdoll));
    }
    // The whip has to overpower the pins. If the ragdoll kept its balance, the gap and height
    // limits below would have been met without real strain.
    EXPECT_TRUE(lostBalance);
    EXPECT_FALSE(ragdoll.HasBalance());
    EXPECT_LE(worstGap, 0.05f);
    EXPECT_GT(lowest, 0.0f);
    RecordProperty("worst_gap_mm", int(worstGap * 1000.0f));
    std::printf("whip %s at %.0f m/s: worst gap %.1f mm, lowest bone centre %.3f m\n",
                scene.rig.bones[int(whip.held)].name, whip.speed, worstGap * 1000.0f, lowest);
}

INSTANTIATE_TEST_SUITE_P(HeldBones, Whip,
                         ::testing::Values(WhipCase{Bone::Head, 20.0f}, WhipCase{Bone::Chest, 20.0f},
                                           WhipCase{Bone::Hips, 20.0f}, WhipCase{Bone::Head, 40.0f}));

// Goes through a whole fall in order: throw, impact, rest, getting up, walking. Each part starts
// from the state the one before it left, so the steps cannot be reordered.
TEST(ActiveRagdoll, ThrownAtAWallStopsRestsStillGetsUpWhereItLiesAndWalksOn) {
    RagdollScene scene;
    BodyDesc wallDesc;
    wallDesc.type = BodyType::Static;
    wallDesc.pose.position = {0.0f, 1.5f, 6.0f};
    const BodyId wall = scene.world.CreateBody(wallDesc);
    scene.world.AddCollider(wall, {ShapeDesc::Box({4.0f, 1.5f, 0.1f})});
    ActiveRagdoll& ragdoll = scene.Add({}, 1.2f);
    // A long delay keeps the ragdoll down while the impact and the rest are measured. It is
    // shortened further on, when getting up is wanted.
    ragdoll.SetGetUpDelay(100.0f);
    scene.Run(25);

    // The throw: the whole body flies at 40 m/s, unpinned.
    int lost = 0, regained = 0, gotUp = 0;
    ragdoll.onLoseBalance = [&] { ++lost; };
    ragdoll.onRegainBalance = [&] { ++regained; };
    Pose getUpRoot;
    ragdoll.onGetUp = [&](const Pose& root) {
        ++gotUp;
        getUpRoot = root;
    };
    // Zero force adds no push; the last argument alone loosens the pins, so that they do not hold
    // the body back to its target during the throw.
    ragdoll.HitMuscle(Bone::Hips, glm::vec3(0.0f), glm::vec3(0.0f), 5.0f);
    // All bones get the same velocity, so the body starts as one piece and the joints are not
    // pulled apart by the throw itself.
    for (int b = 0; b < kBoneCount; ++b) scene.world.SetVelocity(ragdoll.BodyOf(Bone(b)), {0.0f, 2.0f, 40.0f});
    float farthest = -1e9f;
    for (int i = 0; i < 150; ++i) {
        scene.Step();
        for (int b = 0; b < kBoneCount; ++b) {
            farthest = std::max(farthest, scene.world.GetPose(ragdoll.BodyOf(Bone(b))).position.z);
        }
    }
    EXPECT_EQ(lost, 1);
    // The limit is the wall's centre at z = 6 plus the 0.1 given for its box. The farthest value
    // over all steps is kept, so a bone that passes through and comes back is caught too.
    EXPECT_LT(farthest, 6.1f) << "a bone passed into or through the wall";

    // At rest without jitter.
    scene.Run(100);
    const RagdollPose settled = ragdoll.CurrentPose();
    float drift = 0.0f;
    for (int i = 0; i < 50; ++i) {
        scene.Step();
        for (int b = 0; b < kBoneCount; ++b) {
            // Distances are taken from the one settled snapshot, not from the previous step, so
            // slow creep in one direction adds up and fails as well as jitter.
            drift = std::max(drift,
                             glm::distance(settled[b].position, scene.world.GetPose(ragdoll.BodyOf(Bone(b))).position));
        }
    }
    EXPECT_LT(drift, 0.002f);

    // It gets up where it lies, then walks on.
    const glm::vec3 lyingHips = scene.world.GetPose(ragdoll.BodyOf(Bone::Hips)).position;
    // The hips position above is read before this call, because getting up moves the hips away
    // from where they lay.
    ragdoll.SetGetUpDelay(0.5f);
    scene.Run(150);
    EXPECT_EQ(gotUp, 1);
    EXPECT_EQ(regained, 1);
    ASSERT_TRUE(ragdoll.HasBalance());
    // Only x and z are compared, as the height of the lying hips says nothing about the height of
    // the new root.
    EXPECT_LT(glm::distance(glm::vec2(getUpRoot.position.x, getUpRoot.position.z), glm::vec2(lyingHips.x, lyingHips.z)),
              0.01f);
    const glm::vec3 before = scene.world.GetPose(ragdoll.BodyOf(Bone::Hips)).position;
    scene.Run(150);
    EXPECT_TRUE(ragdoll.HasBalance());
    // Plain distance is used rather than travel along z, so the check does not depend on the
    // direction it faces after getting up.
    EXPECT_GT(glm::distance(scene.world.GetPose(ragdoll.BodyOf(Bone::Hips)).position, before), 2.5f);
}

TEST(ActiveRagdoll, TenWalkForAMinuteAndNoneFallsByItself) {
    RagdollScene scene;
    for (int i = 0; i < 10; ++i) {
        Pose root;
        root.position = {2.0f * float(i), 0.0f, 0.0f};
        // Neighbours start 2 m apart in x and get second arguments from 1.0 to 1.45, so they do
        // not move in lockstep. The distance limit below is the same for all ten, which makes it
        // tightest for the first.
        scene.Add(root, 1.0f + 0.05f * float(i));
    }
    int falls = 0;
    for (auto& ragdoll : scene.ragdolls) ragdoll->onLoseBalance = [&] { ++falls; };
    scene.Run(3000);
    EXPECT_EQ(falls, 0);
    for (auto& ragdoll : scene.ragdolls) EXPECT_GT(ragdoll->Root().position.z, 55.0f);
}

TEST(ActiveRagdoll, StateAndModeAreSeparateSwitches) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    ragdoll.SetGetUpDelay(0.2f);
    int lost = 0, gotUp = 0;
    ragdoll.onLoseBalance = [&] { ++lost; };
    ragdoll.onGetUp = [&](const Pose&) { ++gotUp; };
    scene.Run(25);

    // Dead: limp, falls, never gets up.
    ragdoll.SetState(RagdollState::Dead);
    // No step lies between the switch and this check, so the callback has to run inside SetState.
    EXPECT_EQ(lost, 1);
    // Far longer than the get-up delay of 0.2, so it is the dead state and not the delay that
    // keeps it down.
    scene.Run(250);
    EXPECT_EQ(gotUp, 0);
    EXPECT_LT(scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position.y, 0.5f);

    // Kinematic holds the lying pose, and the root carries it; back to active it does not snap up.
    const RagdollPose lying = ragdoll.CurrentPose();
    ragdoll.SetMode(RagdollMode::Kinematic);
    Pose moved = ragdoll.Root();
    moved.position.x += 1.0f;
    // Only the root is shifted, by 1 m in x. The head must follow by the same metre and keep its
    // height, which shows that the lying pose is carried along with the root.
    ragdoll.SetRoot(moved);
    scene.Run(5);
    EXPECT_NEAR(scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position.x, lying[int(Bone::Head)].position.x + 1.0f,
                1e-3f);
    EXPECT_NEAR(scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position.y, lying[int(Bone::Head)].position.y, 1e-3f);
    ragdoll.SetMode(RagdollMode::Disabled);
    // The collider is checked straight after each mode change, so it has to switch without waiting
    // for a step.
    EXPECT_FALSE(scene.world.ColliderEnabled(ragdoll.ColliderOf(Bone::Hips)));
    ragdoll.SetMode(RagdollMode::Active);
    EXPECT_TRUE(scene.world.ColliderEnabled(ragdoll.ColliderOf(Bone::Hips)));
    // The state is still Dead after all the mode changes. A few steps are enough to show a snap
    // back to the standing pose.
    scene.Run(2);
    EXPECT_LT(scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position.y, 0.5f);

    // Alive again, it gets up; jointed, it would not.
    ragdoll.SetState(RagdollState::Alive);
    scene.Run(150);
    EXPECT_EQ(gotUp, 1);
    EXPECT_TRUE(ragdoll.HasBalance());
}

TEST(ActiveRagdoll, ATeleportMovesBodiesAndTargetTogetherAndItStands) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    scene.Run(25);
    const Pose there{{5.0f, 0.0f, -3.0f}, glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f))};
    ragdoll.Teleport(there, true);
    // Checked before any step, so the bodies must already be in place when Teleport returns.
    // Multiplying the new pose by a bind position gives that bone's expected world position,
    // including the turn of 1 radian about y.
    EXPECT_NEAR(glm::distance(scene.world.GetPose(ragdoll.BodyOf(Bone::Hips)).position,
                              there * scene.rig.bones[int(Bone::Hips)].bind.position),
                0.0f, 0.05f);
    scene.Run(50);
    EXPECT_TRUE(ragdoll.HasBalance());
    EXPECT_LT(glm::distance(scene.world.GetPose(ragdoll.BodyOf(Bone::Head)).position,
                            there * scene.rig.bones[int(Bone::Head)].bind.position),
              0.05f);

    // Moved without its target, it is dragged off its pose and falls.
    int lost = 0;
    ragdoll.onLoseBalance = [&] { ++lost; };
    // The target stays at z = -3 while the bodies go to z = 0, which leaves them 3 m apart.
    ragdoll.Teleport({{5.0f, 0.0f, 0.0f}, there.rotation}, false);
    scene.Run(5);
    EXPECT_EQ(lost, 1);
}

TEST(ActiveRagdoll, AMuscleHitUnpinsEvenAtZeroForce) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    scene.Run(25);
    bool lost = false;
    ragdoll.onLoseBalance = [&] { lost = true; };
    ragdoll.HitMuscle(Bone::Chest, glm::vec3(0.0f), glm::vec3(0.0f), 5.0f);
    // The weights drop within the call itself. The hit bone loses its whole pin, while the hips,
    // which were not hit, keep half.
    EXPECT_EQ(ragdoll.PinWeight(Bone::Chest), 0.0f);
    EXPECT_EQ(ragdoll.PinWeight(Bone::Hips), 0.5f);
    scene.Run(60);
    // The exact comparison requires the pin weight to grow back fully and stop at 1, not merely
    // come close.
    EXPECT_EQ(ragdoll.PinWeight(Bone::Chest), 1.0f);
    EXPECT_FALSE(lost);
    // A hard hit for one step knocks it over.
    const glm::vec3 chest = scene.world.GetPose(ragdoll.BodyOf(Bone::Chest)).position;
    // The unpin value is the same 5 as in the harmless hit above, so the force is what makes the
    // difference here.
    ragdoll.HitMuscle(Bone::Chest, {0.0f, 0.0f, -20000.0f}, chest, 5.0f);
    scene.Run(100);
    EXPECT_TRUE(lost);

    // A held ragdoll does not get up.
    RagdollScene held;
    ActiveRagdoll& hanging = held.Add({});
    hanging.SetGetUpDelay(0.1f);
    held.Run(10);
    held.Hold(hanging, Bone::Head);
    // A kinematic hand is not moved by forces, so the hanging weight cannot drag it down. The type
    // is changed before the kinematic move is asked for.
    held.world.SetType(held.hand, BodyType::Kinematic);
    held.world.MoveKinematic(held.hand, {{0.0f, 2.5f, 0.0f}});
    int gotUp = 0;
    hanging.onGetUp = [&](const Pose&) { ++gotUp; };
    held.Run(300);
    EXPECT_TRUE(hanging.IsJointed());
    EXPECT_FALSE(hanging.HasBalance());
    EXPECT_EQ(gotUp, 0);
}

// Does a single run in a fresh scene and returns the final state; the caller makes the second run.
// Each bone adds seven floats, three for position and four for rotation, in the order of the
// ragdolls and their bones.
std::vector<float> WhipTwice() {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({});
    scene.Add({{3.0f, 0.0f, 0.0f}}, 1.0f);
    scene.Run(10);
    scene.Hold(ragdoll, Bone::Head);
    for (int i = 0; i < 200; ++i) {
        // Integer division gives steps 0 to 14 a speed of +20 and steps 15 to 29 a speed of -20,
        // so the input depends on the step number alone.
        scene.world.SetVelocity(scene.hand, {(i / 15) % 2 ? -20.0f : 20.0f, 1.0f, 0.0f});
        scene.Step();
    }
    std::vector<float> state;
    for (auto& r : scene.ragdolls) {
        for (const Pose& pose : r->CurrentPose()) {
            state.insert(state.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                       pose.rotation.y, pose.rotation.z, pose.rotation.w});
        }
    }
    return state;
}

TEST(ActiveRagdoll, TheSameInputGivesTheSameStateBitForBit) {
    const std::vector<float> first = WhipTwice();
    const std::vector<float> second = WhipTwice();
    // The sizes must match before the comparison, because memcmp reads the first vector's byte
    // count from both. Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would
    // differ.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine

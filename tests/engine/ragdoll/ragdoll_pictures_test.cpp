// Picture sheets of a grab, a throw and a get-up, for a person to look at. Not run by default:
//   longarm-tests --gtest_also_run_disabled_tests --gtest_filter='RagdollPictures.*'
// writes PNG sheets into $LONGARM_PICTURES (default: the current folder).

#include "engine/physics/debug_picture.h"
#include "engine/ragdoll/ragdoll_scene.h"
#include "engine/rope/rope_solver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace engine {
namespace {

using testing::DebugPicture;
using testing::RagdollScene;

// getenv gives null when the variable is unset, and a std::string must not be built from null, so
// the fallback is chosen before the conversion.
std::string PicturePath(const char* name) {
    const char* folder = std::getenv("LONGARM_PICTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

// Walls carry only their body ids here, so their size is fixed at half extents of 4, 1.5 and 0.1.
// A test that gives its wall collider another size must change this too, or the picture no longer
// matches the physics. The floor box repeats the numbers of the scene's floor body in the same
// way.
void DrawScene(DebugPicture& picture, const RagdollScene& scene, std::span<const BodyId> walls) {
    picture.Box({{0.0f, -0.5f, 0.0f}}, {200.0f, 0.5f, 200.0f}, {0.55f, 0.6f, 0.5f}, true);
    for (BodyId wall : walls) picture.Box(scene.world.GetPose(wall), {4.0f, 1.5f, 0.1f}, {0.7f, 0.55f, 0.45f});
    for (const auto& ragdoll : scene.ragdolls) {
        for (int b = 0; b < kBoneCount; ++b) {
            const BoneDesc& bone = scene.rig.bones[b];
            glm::vec3 colour = b == int(Bone::Head) ? glm::vec3(0.95f, 0.8f, 0.65f) : glm::vec3(0.3f, 0.45f, 0.85f);
            // Relies on the order of the Bone enum: the bones from ThighLeft onwards take the dark
            // colour.
            if (b >= int(Bone::ThighLeft)) colour = {0.25f, 0.25f, 0.35f};
            // A tint of 35 percent red marks a ragdoll without balance, so the sheet shows in
            // which frame balance was lost or regained.
            if (!ragdoll->HasBalance()) colour = glm::mix(colour, glm::vec3(0.9f, 0.3f, 0.2f), 0.35f);
            picture.Capsule(scene.world.GetPose(ragdoll->BodyOf(Bone(b))), bone.radius, bone.height, colour);
        }
    }
    // Only Hold creates the hand; scenes without a grab have no valid body here. The sphere is
    // drawn at 0.13, larger than the hand's 0.08 collider.
    if (scene.world.IsValid(scene.hand)) {
        picture.Sphere(scene.world.GetPose(scene.hand).position, 0.13f, {1.0f, 0.85f, 0.1f});
    }
}

/// Twelve frames, `every` steps apart; `drive` runs before each step.
void Sheet(RagdollScene& scene, const char* name, int every, glm::vec3 centre, float azimuth, float across,
           const std::function<void(int)>& drive, std::span<const BodyId> walls = {}) {
    // Four columns by three rows give the twelve tiles that the frame loop fills; change both
    // together.
    DebugPicture picture(320, 320, 4, 3);
    int step = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // Follows the first ragdoll across the floor.
        glm::vec3 at = scene.world.GetPose(scene.ragdolls.front()->BodyOf(Bone::Hips)).position;
        // The height stays that of the centre, so a falling body sinks in the picture instead of
        // taking the camera down with it.
        at.y = centre.y;
        // With walls the camera stands still, so that the flight towards the wall can be seen.
        picture.SetCamera(walls.empty() ? at : centre, azimuth, 20.0f, across);
        picture.BeginTile(frame);
        DrawScene(picture, scene, walls);
        // Stepping follows drawing, so the first tile shows the scene as it was handed over. With
        // six steps a frame the tiles show it after 0, 6, 12 and so on up to 66 steps; the last
        // six steps are run but not drawn.
        for (int i = 0; i < every; ++i) {
            drive(step++);
            scene.Step();
        }
    }
    ASSERT_TRUE(picture.Save(PicturePath(name)));
}

TEST(RagdollPictures, DISABLED_Grab) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({{0.0f, 0.0f, 0.0f}, glm::angleAxis(0.6f, glm::vec3(0, 1, 0))});
    scene.Run(20);
    scene.Hold(ragdoll, Bone::Head);
    Sheet(scene, "grab.png", 6, {0.0f, 1.4f, 0.0f}, 60.0f, 4.0f, [&](int step) {
        const float t = float(step) * PhysicsWorld::kStep;
        // The hand is a dynamic body that the joint pulls on, so its velocity is set again before
        // each step. It lifts and draws back for half a second, then swings sideways at up to 6
        // m/s; sin(6t) * 6 integrates to a swing of one metre to either side of its middle.
        glm::vec3 velocity = t < 0.5f ? glm::vec3(0.0f, 2.0f, -1.0f) : glm::vec3(std::sin(t * 6.0f) * 6.0f, 0.0f, 0.0f);
        scene.world.SetVelocity(scene.hand, velocity);
    });
}

TEST(RagdollPictures, DISABLED_Throw) {
    RagdollScene scene;
    BodyDesc wallDesc;
    wallDesc.type = BodyType::Static;
    // Half the wall's height, so it stands on the floor from y = 0 to 3; its near face is at z =
    // 3.9.
    wallDesc.pose.position = {0.0f, 1.5f, 4.0f};
    const BodyId wall = scene.world.CreateBody(wallDesc);
    scene.world.AddCollider(wall, {ShapeDesc::Box({4.0f, 1.5f, 0.1f})});
    ActiveRagdoll& ragdoll = scene.Add({});
    // Far longer than the 48 steps of the sheet, so the body stays down after the hit.
    ragdoll.SetGetUpDelay(100.0f);
    scene.Run(20);
    ragdoll.HitMuscle(Bone::Hips, glm::vec3(0.0f), glm::vec3(0.0f), 5.0f);
    // Every bone gets the same velocity, so the body leaves as one piece and the joints start
    // without strain.
    for (int b = 0; b < kBoneCount; ++b) scene.world.SetVelocity(ragdoll.BodyOf(Bone(b)), {0.0f, 3.0f, 12.0f});
    const BodyId walls[] = {wall};
    Sheet(
        scene, "throw.png", 4, {0.0f, 1.0f, 2.5f}, 50.0f, 7.0f, [](int) {}, walls);
}

TEST(RagdollPictures, DISABLED_ThrowAt40) {
    RagdollScene scene;
    BodyDesc wallDesc;
    wallDesc.type = BodyType::Static;
    wallDesc.pose.position = {0.0f, 1.5f, 6.0f};
    const BodyId wall = scene.world.CreateBody(wallDesc);
    scene.world.AddCollider(wall, {ShapeDesc::Box({4.0f, 1.5f, 0.1f})});
    ActiveRagdoll& ragdoll = scene.Add({});
    ragdoll.SetGetUpDelay(100.0f);
    scene.Run(20);
    ragdoll.HitMuscle(Bone::Hips, glm::vec3(0.0f), glm::vec3(0.0f), 5.0f);
    for (int b = 0; b < kBoneCount; ++b) scene.world.SetVelocity(ragdoll.BodyOf(Bone(b)), {0.0f, 2.0f, 40.0f});
    const BodyId walls[] = {wall};
    // Two steps a frame instead of four, because at 40 m/s the body covers over three times as
    // much ground per step as at 12 m/s.
    Sheet(
        scene, "throw40.png", 2, {0.0f, 1.0f, 4.5f}, 50.0f, 8.0f, [](int) {}, walls);
}

TEST(RagdollPictures, DISABLED_GetUp) {
    RagdollScene scene;
    ActiveRagdoll& ragdoll = scene.Add({}, 1.2f);
    ragdoll.SetGetUpDelay(0.3f);
    scene.Run(10);
    ragdoll.SetState(RagdollState::Dead);
    // The walk goes along +z, so this pushes the chest against it.
    scene.world.SetVelocity(ragdoll.BodyOf(Bone::Chest), {0.0f, 0.0f, -3.0f});
    scene.Run(120);
    // Revived only now, after 120 steps of falling, so the sheet opens on the lying body.
    ragdoll.SetState(RagdollState::Alive);
    Sheet(scene, "getup.png", 10, {0.0f, 0.9f, 0.0f}, 60.0f, 4.0f, [](int) {});
}

/// A rope grown past a post and swept sideways, seen from above and behind.
TEST(RopePictures, DISABLED_RoundAPost) {
    PhysicsWorld world;
    RopeSolver solver(world);
    BodyDesc handDesc;
    handDesc.type = BodyType::Kinematic;
    handDesc.pose.position = {0.0f, 1.5f, 1.0f};
    const BodyId hand = world.CreateBody(handDesc);
    Rope& rope = solver.AddRope({{0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 0.1f});
    // An inverse mass of zero pins the first particle, so the rope keeps its start at the origin
    // of the hand's path.
    solver.SetInverseMass(rope.Slot(0), 0.0f);
    solver.Attach(rope.Slots().back(), hand, glm::vec3(0.0f), AttachmentType::Static);
    const Pose post{{0.4f, 1.5f, 4.0f}};
    // The post exists only in the rope solver, not in the physics world. Its near side is at x =
    // 0.25, so the rope first runs past it along x = 0. A straight rope to a hand at z = 8 would
    // touch it once the hand reaches about x = 0.5.
    solver.AddCollider({ShapeDesc::Capsule(0.15f, 3.0f), post});
    glm::vec3 at(0.0f, 1.5f, 1.0f);
    DebugPicture picture(320, 320, 4, 3);
    int frame = 0;
    for (int step = 0; step < 120 && frame < 12; ++step) {
        const glm::vec3 goal = step < 20 ? glm::vec3(0.0f, 1.5f, 8.0f) : glm::vec3(3.0f, 1.5f, 8.0f);
        const glm::vec3 off = goal - at;
        const float move = std::min(glm::length(off), (step < 20 ? 20.0f : 3.0f) * PhysicsWorld::kStep);
        // At the goal the offset has no length, and dividing by it would put NaN into the
        // position.
        if (move > 0.0f) at += off / glm::length(off) * move;
        // The world steps before the solver, so the rope's end is solved against the hand's new
        // pose.
        world.MoveKinematic(hand, {at});
        world.Step();
        rope.SetLength(glm::distance(at, glm::vec3(0.0f, 1.5f, 0.0f)) + 0.3f);
        solver.Step(PhysicsWorld::kStep, 8);
        // Steps 0, 10, up to 110 make exactly twelve tiles.
        if (step % 10 != 0) continue;
        picture.SetCamera({1.0f, 1.0f, 4.0f}, 0.0f, 60.0f, 10.0f);
        picture.BeginTile(frame++);
        picture.Box({{0.0f, -0.5f, 0.0f}}, {50.0f, 0.5f, 50.0f}, {0.55f, 0.6f, 0.5f}, true);
        picture.Capsule(post, 0.15f, 3.0f, {0.7f, 0.55f, 0.45f});
        for (int slot : rope.Slots()) picture.Sphere(glm::vec3(solver.Position(slot)), 0.06f, {0.9f, 0.8f, 0.3f});
        picture.Sphere(at, 0.12f, {1.0f, 0.4f, 0.2f});
    }
    ASSERT_TRUE(picture.Save(PicturePath("rope.png")));
}

}  // namespace
}  // namespace engine

/*
 * Checks the rope solver beside a physics world: length changes on a moving rig, pull on dynamic
 * bodies, direct slot access and filter pairing. The tests drive every step themselves, through a
 * RopeUpdater or solver.Step, and where bodies take part the world steps first. Slot positions are
 * in the solver's own space, set with SetSpace, so they are compared with local coordinates and
 * not with world ones.
 */
#include "engine/rope/rope_solver.h"

#include <gtest/gtest.h>

#include "allocation_counter.h"

namespace engine {
namespace {

// Returns the longest distance between neighbouring particles, or 0 for a rope with fewer than
// two. At the 0.1 m spacing used below, a limit of 0.2 lets a link stretch to less than twice its
// rest length.
float MaxNeighbourGap(const RopeSolver& solver, const Rope& rope) {
    float worst = 0.0f;
    for (int i = 0; i + 1 < rope.ActiveCount(); ++i) {
        worst = std::max(worst, glm::distance(glm::vec3(solver.Position(rope.Slot(i))),
                                              glm::vec3(solver.Position(rope.Slot(i + 1)))));
    }
    return worst;
}

/// A rig that rides and turns, a rope from its shoulder to a hand, and a post that rides with it.
TEST(RopeSolver, GrowsAndShrinksAt20MetresASecondRoundAPostOnAMovingRigWithoutAllocating) {
    PhysicsWorld world;
    RopeSolver solver(world, 512);
    RopeUpdater updater;
    updater.SetSubsteps(8);
    updater.Add(solver);

    // The rig's pose is computed from the step number alone: 5 m/s along X and 10 degrees a second
    // about Y, so the rope's space both shifts and turns under it.
    auto rig = [](int step) {
        const float t = float(step) * PhysicsWorld::kStep;
        return Pose{{5.0f * t, 1.5f, 0.0f}, glm::angleAxis(glm::radians(10.0f * t), glm::vec3(0, 1, 0))};
    };
    BodyDesc handDesc;
    handDesc.type = BodyType::Kinematic;
    handDesc.pose = rig(0) * Pose{{0.0f, 0.0f, 1.0f}};
    const BodyId hand = world.CreateBody(handDesc);
    world.AddCollider(hand, {ShapeDesc::Sphere(0.1f)});
    BodyDesc postDesc;
    postDesc.type = BodyType::Kinematic;
    const BodyId post = world.CreateBody(postDesc);
    const Pose postOnRig{{0.4f, 0.0f, 8.0f}};

    solver.SetSpace(rig(0));
    Rope& rope = solver.AddRope({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 0.1f});
    // An inverse mass of 0 pins the first particle, so this end stays at the space's origin and
    // rides with the rig.
    solver.SetInverseMass(rope.Slot(0), 0.0f);
    solver.Attach(rope.Slots().back(), hand, glm::vec3(0.0f), AttachmentType::Static);
    const int postIndex = solver.AddCollider({ShapeDesc::Capsule(0.15f, 4.0f), {}, post});
    // The post stands at z = 8 on the rig, which puts this sphere at x = 0.4, z = 12. With a
    // radius of 0.5 it covers the straight rope's path at x = 0, so its contact count can stay at
    // zero only through the filter.
    const int ignored =
        solver.AddCollider({ShapeDesc::Sphere(0.5f), {{0.0f, 0.0f, 4.0f}}, post, MakeRopeFilter(2, 0x2)});

    int postContacts = 0, ignoredContacts = 0, endSteps = 0;
    solver.onContacts = [&](std::span<const RopeContact> contacts) {
        for (const RopeContact& contact : contacts) {
            postContacts += contact.collider == postIndex;
            ignoredContacts += contact.collider == ignored;
        }
    };
    solver.onEndStep = [&] { ++endSteps; };

    float longest = 0.0f, farthest = 0.0f;
    int step = 0, allocations = 0;
    glm::vec3 handLocal(0.0f, 0.0f, 1.0f);
    // Plays one physics step: moves the hand by at most speed * kStep, steps the world, then fits
    // the rope to the hand's distance plus slack and steps it. Returns true once the hand is
    // within 1e-4 of the target, which ends the while loops below.
    auto advance = [&](glm::vec3 towards, float speed, float slack) {
        const glm::vec3 off = towards - handLocal;
        const float move = std::min(glm::length(off), speed * PhysicsWorld::kStep);
        // A hand already at its target has a zero offset, which must not be divided by its length;
        // the settling loops depend on this.
        if (move > 0.0f) handLocal += off / glm::length(off) * move;
        ++step;
        const Pose space = rig(step);
        world.MoveKinematic(hand, space * Pose{handLocal});
        world.MoveKinematic(post, space * postOnRig);
        world.Step();
        // The space takes the same rig pose the hand and post were just moved with, so all three
        // agree when the rope steps.
        solver.SetSpace(space);
        {
            // The scope covers just the length change and the rope step, leaving the world's own
            // step out of the count.
            heap::AllocationCounter counter;
            rope.SetLength(glm::length(handLocal) + slack);
            updater.Step(PhysicsWorld::kStep);
            allocations += int(counter.Count());
        }
        longest = std::max(longest, rope.RestLength());
        for (int slot : rope.Slots()) farthest = std::max(farthest, glm::length(glm::vec3(solver.Position(slot))));
        return glm::distance(handLocal, towards) < 1e-4f;
    };
    while (!advance({0.0f, 0.0f, 20.0f}, 20.0f, 0.0f)) {
    }
    EXPECT_NEAR(longest, 20.0f, 0.01f);
    // 20 m at 0.1 m spacing makes 200 links, hence 201 particles.
    EXPECT_EQ(rope.ActiveCount(), 201);
    EXPECT_LT(MaxNeighbourGap(solver, rope), 0.2f);
    while (!advance({3.0f, 0.0f, 20.0f}, 3.0f, 0.3f)) {
    }
    // The hand rests at its target while the rope settles against the post.
    for (int i = 0; i < 25; ++i) advance({3.0f, 0.0f, 20.0f}, 3.0f, 0.3f);
    EXPECT_GT(postContacts, 0);
    EXPECT_EQ(ignoredContacts, 0);
    // Bent round the post: where the straight line to the hand would pass 1.2 m right of the anchor's line, the
    // rope is held on the post's near side.
    int held = 0;
    for (int slot : rope.Slots()) {
        const glm::vec3 p(solver.Position(slot));
        if (std::fabs(p.z - 8.0f) < 0.3f) {
            EXPECT_LT(p.x, 0.3f);
            ++held;
        }
    }
    // Without this, the check in the loop would also pass if no particle were near the post.
    EXPECT_GT(held, 0);
    while (!advance({0.0f, 0.0f, 1.0f}, 20.0f, 0.0f)) {
    }
    for (int i = 0; i < 25; ++i) advance({0.0f, 0.0f, 1.0f}, 20.0f, 0.0f);
    EXPECT_EQ(allocations, 0);
    EXPECT_NEAR(rope.RestLength(), 1.0f, 0.01f);
    // 1 m needs 11 particles, so the limit leaves room for one more.
    EXPECT_LE(rope.ActiveCount(), 12);
    EXPECT_LT(farthest, 25.0f);
    EXPECT_LT(MaxNeighbourGap(solver, rope), 0.2f);
    // The end-of-step callback comes once for each updater step, not once for each of its 8
    // substeps.
    EXPECT_EQ(endSteps, step);
    const glm::vec3 end(solver.Position(rope.Slots().back()));
    EXPECT_LT(glm::distance(end, handLocal), 0.01f);
}

TEST(RopeSolver, PullsOnDynamicBodiesUnlessTheyAreKinematicForParticles) {
    // Runs a fresh world and returns how far the ball ends from the pinned end. The ball starts
    // level with the pin and 2 m out, the rope's full length, so a rope that holds keeps the
    // result near 2 wherever the swing has got to.
    auto hang = [](bool kinematicForParticles) {
        PhysicsWorld world;
        RopeSolver solver(world);
        solver.SetSpace({{0.0f, 5.0f, 0.0f}});
        BodyDesc ballDesc;
        ballDesc.mass = 1.0f;
        ballDesc.pose.position = {2.0f, 5.0f, 0.0f};
        const BodyId ball = world.CreateBody(ballDesc);
        world.AddCollider(ball, {ShapeDesc::Sphere(0.1f)});
        Rope& rope = solver.AddRope({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f, 0.1f, 0.02f});
        solver.SetInverseMass(rope.Slot(0), 0.0f);
        solver.Attach(rope.Slots().back(), ball, glm::vec3(0.0f), AttachmentType::Dynamic);
        solver.SetKinematicForParticles(ball, kinematicForParticles);
        for (int i = 0; i < 150; ++i) {
            world.Step();
            solver.Step(PhysicsWorld::kStep, 8);
        }
        return glm::distance(world.GetPose(ball).position, glm::vec3(0.0f, 5.0f, 0.0f));
    };
    EXPECT_LT(hang(false), 2.15f);  // Swung down on its rope.
    EXPECT_GT(hang(true), 10.0f);   // Fell freely, dragging the rope.
}

TEST(RopeSolver, SlotsReadAndWriteDirectlyAndAPoseRestoresAnywhereAlongThePath) {
    PhysicsWorld world;
    RopeSolver solver(world);
    Rope& rope = solver.AddRope({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 0.1f});
    solver.SetInverseMass(rope.Slot(0), 0.0f);
    for (int i = 0; i < 20; ++i) solver.Step(PhysicsWorld::kStep, 4);
    std::vector<glm::vec4> saved;
    for (int slot : rope.Slots()) saved.push_back(solver.Position(slot));
    // Elsewhere along the path, later: the saved pose comes back as it was, in the solver's own space.
    solver.SetSpace({{40.0f, 3.0f, -7.0f}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0))});
    for (int i = 0; i < 20; ++i) solver.Step(PhysicsWorld::kStep, 4);
    for (int i = 0; i < rope.ActiveCount(); ++i) {
        solver.SetPosition(rope.Slot(i), {glm::vec3(saved[i]), 0.0f});
        solver.SetVelocity(rope.Slot(i), glm::vec4(0.0f));
    }
    // Exact equality fits because no step runs between the writes and these reads. It compares w
    // as well.
    for (int i = 0; i < rope.ActiveCount(); ++i) EXPECT_EQ(solver.Position(rope.Slot(i)), saved[i]);
    solver.SetOrientation(rope.Slot(3), glm::angleAxis(0.5f, glm::vec3(1, 0, 0)));
    // A quaternion's w is the cosine of half its angle, so a turn of 0.5 rad gives cos(0.25).
    EXPECT_NEAR(solver.Orientation(rope.Slot(3)).w, std::cos(0.25f), 1e-6f);

    const glm::vec4 before = solver.Position(rope.Slot(2));
    // Non-finite input must not reach the particle: the position is expected to keep its earlier
    // value.
    solver.SetPosition(rope.Slot(2), {std::nanf(""), 0.0f, 0.0f, 0.0f});
    solver.SetVelocity(rope.Slot(2), {INFINITY, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(solver.Position(rope.Slot(2)), before);
}

TEST(RopeSolver, FiltersPairCategoriesWithMasks) {
    struct Case {
        RopeFilter rope, collider;
        bool meet;
    };
    // Categories are bits, and a pair meets only when each side's category is in the other's mask.
    // In the second row the rope's 0xfffe lacks the collider's 1; in the third the collider's
    // 0x0002 lacks the rope's 1, although the rope accepts 4. In the last, 2 is in 0x0002 and 4 is
    // in 0x0004.
    const Case cases[] = {
        {MakeRopeFilter(1, 0xffff), MakeRopeFilter(1, 0xffff), true},
        {MakeRopeFilter(1, 0xfffe), MakeRopeFilter(1, 0xffff), false},
        {MakeRopeFilter(1, 0xffff), MakeRopeFilter(4, 0x0002), false},
        {MakeRopeFilter(2, 0x0004), MakeRopeFilter(4, 0x0002), true},
    };
    for (const Case& c : cases) EXPECT_EQ(RopeFiltersMeet(c.rope, c.collider), c.meet) << c.rope << " " << c.collider;
}

}  // namespace
}  // namespace engine

/*
 * Drives PhysicsWorld directly, without scene objects, and checks contacts, queries, forces, body
 * switches, joints and repeatability. The fixture's helpers create a body from a description and
 * then attach a collider, Run advances the world, and EventFor searches the event list left by the
 * latest step. That list speaks for one step only, so a test must look for a phase right after the
 * step that should produce it. Handles are plain ids that can outlive their body or joint, and
 * several tests rely on them turning invalid at once. The last test runs a whole simulation twice
 * and compares the final states.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Counts the errors logged while it lives.
class ErrorCounter {
public:
    // The sink is a static function, so the object passes itself as the user pointer. The
    // destructor must remove the same pair, or the log would go on calling into a dead object.
    ErrorCounter() { Log::AddSink(this, &ErrorCounter::Sink); }
    ~ErrorCounter() { Log::RemoveSink(this, &ErrorCounter::Sink); }
    int errors = 0;
    std::string last;

private:
    static void Sink(void* user, LogLevel level, std::string_view text) {
        auto* self = static_cast<ErrorCounter*>(user);
        if (level != LogLevel::Error) return;
        ++self->errors;
        self->last = std::string(text);
    }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    BodyId Floor(float top = 0.0f) {
        BodyDesc desc;
        desc.type = BodyType::Static;
        // The box is 0.5 high on each side of its centre, so placing it half a metre below `top`
        // puts the surface exactly there.
        desc.pose.position = {0.0f, top - 0.5f, 0.0f};
        const BodyId body = world.CreateBody(desc);
        // Remembered so that tests can recognise the floor by its collider; a second call
        // overwrites it.
        floorCollider = world.AddCollider(body, {ShapeDesc::Box({50.0f, 0.5f, 50.0f})});
        return body;
    }

    BodyId Ball(glm::vec3 position, float radius = 0.25f, BodyType type = BodyType::Dynamic, uint8_t layer = 0) {
        BodyDesc desc;
        desc.type = type;
        desc.pose.position = position;
        const BodyId body = world.CreateBody(desc);
        ColliderDesc collider{ShapeDesc::Sphere(radius)};
        collider.layer = layer;
        world.AddCollider(body, collider);
        return body;
    }

    BodyId Crate(glm::vec3 position, glm::vec3 half = glm::vec3(0.25f)) {
        BodyDesc desc;
        desc.pose.position = position;
        const BodyId body = world.CreateBody(desc);
        world.AddCollider(body, {ShapeDesc::Box(half)});
        return body;
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.Step();
    }

    // Each side of a contact gets its own event, so the search goes by receiver and returns the
    // first match, or null if there is none. The pointer leads into the world's event list and
    // must be used before the next step.
    const ContactEvent* EventFor(BodyId receiver, ContactPhase phase) const {
        for (const ContactEvent& event : world.Events()) {
            if (event.body == receiver && event.phase == phase) return &event;
        }
        return nullptr;
    }

    PhysicsWorld world;
    ColliderId floorCollider;
};

TEST_F(PhysicsWorldTest, ContactsEnterStayAndExitOnBothSidesWithTheNormalAtTheReceiver) {
    const BodyId floor = Floor();
    const BodyId crate = Crate({0.0f, 0.5f, 0.0f});
    const ContactEvent* enter = nullptr;
    // Stops at the first step that reports the enter, since the next step's list would no longer
    // hold it. The bound of 100 keeps a missing event from looping forever.
    for (int i = 0; i < 100 && !enter; ++i) {
        world.Step();
        enter = EventFor(crate, ContactPhase::Enter);
    }
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->normal, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(enter->otherBody, floor);
    const ContactEvent* floorSide = EventFor(floor, ContactPhase::Enter);
    ASSERT_NE(floorSide, nullptr);
    EXPECT_EQ(floorSide->normal, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(floorSide->otherBody, crate);

    // Resting: it stays, never flickers, and falls asleep.
    for (int i = 0; i < 150; ++i) {
        world.Step();
        // Stay is demanded on each of the 150 steps, so falling asleep must not silence a contact
        // or end it.
        ASSERT_NE(EventFor(crate, ContactPhase::Stay), nullptr) << "step " << i;
        ASSERT_EQ(EventFor(crate, ContactPhase::Exit), nullptr) << "step " << i;
    }
    EXPECT_TRUE(world.IsSleeping(crate));
    // Half the crate's height, as the floor's top is at 0.
    EXPECT_NEAR(world.GetPose(crate).position.y, 0.25f, 0.01f);

    // Destroyed: the floor hears the exit after the next step.
    world.DestroyBody(crate);
    EXPECT_FALSE(world.IsValid(crate));
    // The handle is invalid at once, but the exit is made by the next step, and only for the
    // survivor: the destroyed crate gets none.
    world.Step();
    EXPECT_NE(EventFor(floor, ContactPhase::Exit), nullptr);
    EXPECT_EQ(EventFor(crate, ContactPhase::Exit), nullptr);
}

TEST_F(PhysicsWorldTest, ResetContactsMakesATouchingPairEnterAgain) {
    Floor();
    // Starts exactly at its resting height, so it touches from the beginning and is in the Stay
    // phase after five steps.
    const BodyId crate = Crate({0.0f, 0.25f, 0.0f});
    Run(5);
    ASSERT_NE(EventFor(crate, ContactPhase::Stay), nullptr);
    // Forgets that the pair was touching without moving anything, so the next step reports it as
    // new.
    world.ResetContacts(crate);
    world.Step();
    EXPECT_NE(EventFor(crate, ContactPhase::Enter), nullptr);
}

TEST_F(PhysicsWorldTest, TriggersSeeStaticAndKinematicCollidersAndFireAgainWhenReEnabled) {
    Floor();
    BodyDesc zoneDesc;
    zoneDesc.type = BodyType::Static;
    zoneDesc.pose.position = {0.0f, 0.0f, 0.0f};
    const BodyId zone = world.CreateBody(zoneDesc);
    ColliderDesc trigger{ShapeDesc::Box({1.0f, 1.0f, 1.0f})};
    trigger.trigger = true;
    // The box reaches from -1 to 1 on each axis, so it overlaps both the floor's top and the ball
    // at height 0.5.
    const ColliderId sensor = world.AddCollider(zone, trigger);
    const BodyId mover = Ball({0.0f, 0.5f, 0.0f}, 0.25f, BodyType::Kinematic);

    world.Step();
    int enters = 0;
    bool sawFloor = false, sawMover = false;
    for (const ContactEvent& event : world.Events()) {
        // Keeps to the sensor's side of each pair; counting the other side too would give four
        // enters instead of two.
        if (event.collider != sensor || event.phase != ContactPhase::Enter) continue;
        EXPECT_TRUE(event.trigger);
        ++enters;
        sawFloor |= event.otherCollider == floorCollider;
        sawMover |= event.otherBody == mover;
    }
    EXPECT_EQ(enters, 2);
    EXPECT_TRUE(sawFloor);
    EXPECT_TRUE(sawMover);

    // The step after this reports the exits, and the one after that must have nothing left to say.
    // The ball's lowest point is at 0.25, so it does not touch the floor itself.
    world.SetColliderEnabled(sensor, false);
    world.Step();
    EXPECT_NE(EventFor(mover, ContactPhase::Exit), nullptr);
    world.Step();
    EXPECT_TRUE(world.Events().empty());
    world.SetColliderEnabled(sensor, true);
    world.Step();
    EXPECT_NE(EventFor(mover, ContactPhase::Enter), nullptr);

    // A kinematic body moved out of the trigger leaves it.
    world.MoveKinematic(mover, {{5.0f, 0.5f, 0.0f}});
    world.Step();
    EXPECT_NE(EventFor(mover, ContactPhase::Exit), nullptr);
}

TEST_F(PhysicsWorldTest, AKinematicBodyWithoutSolidsMovesAsOneWithThem) {
    // Two kinematic bodies take the same moves; one has its collider off, so that nothing can touch it.
    const BodyId floor = Floor();
    const BodyId solid = Ball({0.0f, 2.0f, 0.0f}, 0.25f, BodyType::Kinematic);
    BodyDesc bareDesc;
    bareDesc.type = BodyType::Kinematic;
    bareDesc.pose.position = {0.0f, 2.0f, 0.0f};
    const BodyId bare = world.CreateBody(bareDesc);
    const ColliderId bareCollider = world.AddCollider(bare, {ShapeDesc::Sphere(0.25f)});
    world.SetColliderEnabled(bareCollider, false);
    // Covers a move to the place it is already at, a small shift, the same target again, and a
    // shift combined with a turn.
    const Pose moves[] = {{{0.0f, 2.0f, 0.0f}},
                          {{0.1f, 2.0f, 0.0f}},
                          {{0.1f, 2.0f, 0.0f}},
                          {{0.3f, 2.2f, 0.0f}, glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f))}};
    // Compares for exact equality, not nearness: the body that nothing can touch must follow the
    // same arithmetic as the other.
    const auto expectSame = [&](const char* when) {
        EXPECT_EQ(world.Velocity(bare), world.Velocity(solid)) << when;
        EXPECT_EQ(world.AngularVelocity(bare), world.AngularVelocity(solid)) << when;
        EXPECT_EQ(world.InterpolatedPose(bare, 0.5f).position, world.InterpolatedPose(solid, 0.5f).position) << when;
        EXPECT_EQ(world.GetPose(bare).position, world.GetPose(solid).position) << when;
    };
    for (const Pose& move : moves) {
        world.MoveKinematic(solid, move);
        world.MoveKinematic(bare, move);
        world.Step();
        expectSame("after a move");
        // A second step without a new move checks that both also lose their velocity in the same
        // way.
        world.Step();
        expectSame("a step after it");
    }
    world.SetPose(solid, {{0.0f, 3.0f, 0.0f}});
    world.SetPose(bare, {{0.0f, 3.0f, 0.0f}});
    world.Step();
    expectSame("after a teleport");
    // A ray past the solid one meets the floor under them, not the other.
    RaycastHit hit;
    // At x = 0 the ray passes through both bodies at height 3. One is ignored by the filter and
    // the other has its collider off, so the floor is the first thing left.
    ASSERT_TRUE(world.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit, {.ignore = solid}));
    EXPECT_EQ(hit.body, floor);

    // Its collider back on, it touches again: a trigger around it sees it enter.
    BodyDesc zoneDesc;
    zoneDesc.type = BodyType::Static;
    zoneDesc.pose.position = {0.0f, 3.0f, 0.0f};
    ColliderDesc zone{ShapeDesc::Box({1.0f, 1.0f, 1.0f})};
    zone.trigger = true;
    world.AddCollider(world.CreateBody(zoneDesc), zone);
    // Both bodies now lie in the zone, but a disabled collider must produce no event.
    world.Step();
    EXPECT_EQ(EventFor(bare, ContactPhase::Enter), nullptr);
    world.SetColliderEnabled(bareCollider, true);
    world.Step();
    EXPECT_NE(EventFor(bare, ContactPhase::Enter), nullptr);
}

TEST_F(PhysicsWorldTest, AKinematicMoveRepeatedAfterAnotherPlacementStillPlacesTheBody) {
    // A move to where the body already went writes nothing; whatever placed it since must not be kept.
    Floor();
    const BodyId body = Ball({0.0f, 2.0f, 0.0f}, 0.25f, BodyType::Kinematic);
    const Pose held{{1.0f, 2.0f, 0.0f}};
    // Always asks for the same target, so what is tested is whether a repeat is rightly skipped or
    // rightly carried out.
    const auto moveAndStep = [&] {
        world.MoveKinematic(body, held);
        world.Step();
        return world.GetPose(body).position;
    };
    EXPECT_EQ(moveAndStep(), held.position);
    // The revision changes when the body's pose does, which lets the test tell a skipped move from
    // one that writes the same pose again.
    const uint64_t still = world.PoseRevision(body);
    EXPECT_EQ(moveAndStep(), held.position);
    EXPECT_EQ(world.PoseRevision(body), still) << "a repeated move moves nothing";

    // The target equals the last one moved to, yet the body is now elsewhere. Comparing only with
    // the previous target would leave it at x = 3.
    world.SetPose(body, {{3.0f, 2.0f, 0.0f}});
    EXPECT_GT(world.PoseRevision(body), still);
    EXPECT_EQ(moveAndStep(), held.position) << "after a teleport";

    world.SetType(body, BodyType::Dynamic);
    Run(50);  // It falls to the floor.
    EXPECT_LT(world.GetPose(body).position.y, 1.0f);
    // Simulation also moved the body away from the held pose, so the remembered target must not
    // count after the change of type.
    world.SetType(body, BodyType::Kinematic);
    EXPECT_EQ(moveAndStep(), held.position) << "after it simulated";
}

TEST_F(PhysicsWorldTest, ABodyPassingThroughATriggerBoxEntersOnceStaysAndLeavesOnce) {
    // The ball crosses the box's edge, lies wholly inside, and crosses the far edge: one touch throughout.
    BodyDesc zoneDesc;
    zoneDesc.type = BodyType::Static;
    zoneDesc.pose = {{0.0f, 0.0f, 0.0f}, glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f))};
    const BodyId zone = world.CreateBody(zoneDesc);
    ColliderDesc trigger{ShapeDesc::Box({2.0f, 1.0f, 2.0f})};
    trigger.trigger = true;
    const ColliderId sensor = world.AddCollider(zone, trigger);
    const BodyId ball = Ball({-4.0f, 0.0f, 0.0f}, 0.25f, BodyType::Kinematic);

    std::string phases;
    glm::vec3 insideNormal(0.0f);
    // Steps of 0.1 carry the ball from well outside one edge to well outside the other, with many
    // steps spent wholly inside.
    for (float x = -4.0f; x <= 4.0f; x += 0.1f) {
        world.MoveKinematic(ball, {{x, 0.0f, 0.0f}});
        world.Step();
        for (const ContactEvent& event : world.Events()) {
            if (event.collider != sensor) continue;
            EXPECT_TRUE(event.trigger);
            EXPECT_EQ(event.otherBody, ball);
            // The phase's number is used as an index into the string, so this relies on Enter,
            // Stay and Exit being 0, 1 and 2.
            const char phase = "ESX"[int(event.phase)];
            // Repeats are folded into one letter, so a steady touch reads ESX and any flicker
            // would add letters.
            if (phases.empty() || phases.back() != phase) phases += phase;
            // Adding 0.1 repeatedly gathers rounding errors, so the middle is found within half a
            // step rather than by x == 0.
            if (std::abs(x) < 0.05f) insideNormal = event.normal;
        }
    }
    EXPECT_EQ(phases, "ESX");
    // At the centre of a box 2 m high and 4 m wide, the nearest faces are the top and the bottom.
    EXPECT_NEAR(std::abs(insideNormal.y), 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollidePassThrough) {
    Floor();
    // Layer 0 is the floor's. The pair is later asked for as (3, 0), so the setting must hold in
    // either order.
    world.SetLayersCollide(0, 3, false);
    const BodyId ghost = Ball({0.0f, 1.0f, 0.0f}, 0.25f, BodyType::Dynamic, 3);
    const BodyId solid = Ball({2.0f, 1.0f, 0.0f}, 0.25f, BodyType::Dynamic, 4);
    Run(60);
    // The ghost has fallen through the floor, while the ball on layer 4 rests on it at its own
    // radius.
    EXPECT_LT(world.GetPose(ghost).position.y, -1.0f);
    EXPECT_NEAR(world.GetPose(solid).position.y, 0.25f, 0.02f);
    EXPECT_FALSE(world.LayersCollide(3, 0));
    EXPECT_TRUE(world.LayersCollide(3, 4));
}

TEST_F(PhysicsWorldTest, IgnoreGroupsKeepBodiesOfOneGroupApart) {
    BodyDesc desc;
    desc.gravity = false;
    // The two balls of radius 0.5 have centres 0.5 apart, so they overlap deeply and would be
    // pushed apart at once if they could touch. Exact equality shows that nothing pushed.
    desc.ignoreGroup = 7;
    desc.pose.position = {0.0f, 0.0f, 0.0f};
    const BodyId a = world.CreateBody(desc);
    world.AddCollider(a, {ShapeDesc::Sphere(0.5f)});
    desc.pose.position = {0.5f, 0.0f, 0.0f};
    const BodyId b = world.CreateBody(desc);
    world.AddCollider(b, {ShapeDesc::Sphere(0.5f)});
    Run(10);
    EXPECT_EQ(world.GetPose(a).position, glm::vec3(0.0f));
    EXPECT_TRUE(world.Events().empty());
}

TEST_F(PhysicsWorldTest, QueriesFillTheCallersBufferNearestFirst) {
    Floor();
    const BodyId near = Ball({0.0f, 1.0f, 2.0f}, 0.25f, BodyType::Static);
    const BodyId middle = Ball({0.0f, 1.0f, 4.0f}, 0.25f, BodyType::Static);
    Ball({0.0f, 1.0f, 6.0f}, 0.25f, BodyType::Static);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, hit));
    EXPECT_EQ(hit.body, near);
    // The near ball's centre is 2 away and its radius 0.25, so its surface is hit at 1.75, with a
    // normal facing back along the ray.
    EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // Three balls lie on the ray but the buffer holds two: the count must be what was written, and
    // those must be the nearest.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(world.RaycastAll({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, two), 2);
    EXPECT_EQ(two[0].body, near);
    EXPECT_EQ(two[1].body, middle);

    QueryFilter skipNear;
    skipNear.ignore = near;
    ASSERT_TRUE(world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, hit, skipNear));
    EXPECT_EQ(hit.body, middle);

    // A sphere cast that starts inside the near ball reports it at distance 0, then the others in order.
    std::array<RaycastHit, 8> swept;
    const int sweptCount = world.SphereCast({0.0f, 1.0f, 2.1f}, 0.2f, {0.0f, 0.0f, 1.0f}, 5.0f, swept);
    ASSERT_EQ(sweptCount, 3);
    EXPECT_EQ(swept[0].body, near);
    EXPECT_EQ(swept[0].distance, 0.0f);
    EXPECT_EQ(swept[1].body, middle);
    // Centres 4 and 2.1 are 1.9 apart, less both radii, 0.2 + 0.25, leaves 1.45 to travel.
    EXPECT_NEAR(swept[1].distance, 4.0f - 2.1f - 0.45f, 0.02f);

    std::array<OverlapHit, 8> around;
    // The near and middle balls are each about 1.02 from the centre, within 1 + 0.25. The floor is
    // 1.2 below and out of reach.
    EXPECT_EQ(world.OverlapSphere({0.0f, 1.2f, 3.0f}, 1.0f, around), 2);
    // A thin column at the origin passes through the floor and misses the balls, the nearest of
    // which begins at z = 1.75.
    EXPECT_EQ(world.OverlapBox({0.0f, 0.0f, 0.0f}, {0.1f, 5.0f, 0.1f}, glm::quat(1, 0, 0, 0), around), 1);
    EXPECT_EQ(around[0].collider, floorCollider);
    QueryFilter noFloor;
    // Clears the bit of layer 0, which takes the floor out of the search.
    noFloor.layers = ~1u;
    EXPECT_EQ(world.OverlapBox({0.0f, 0.0f, 0.0f}, {0.1f, 5.0f, 0.1f}, glm::quat(1, 0, 0, 0), around, noFloor), 0);
    // An empty buffer gives 0, not the number of colliders that would have matched.
    std::span<OverlapHit> none;
    EXPECT_EQ(world.OverlapSphere({0.0f, 1.2f, 3.0f}, 1.0f, none), 0);
}

TEST_F(PhysicsWorldTest, ForceModesChangeVelocityAsTheyPromise) {
    struct Case {
        ForceMode mode;
        glm::vec3 input;
        float expected;  // Velocity along x after one step, 2 kg body.
    };
    // With 2 kg, the first and third modes divide by the mass and the other two do not. The first
    // two act over one step and so include its length; the last two take full effect at once.
    const Case cases[] = {
        {ForceMode::Force, {10.0f, 0, 0}, 10.0f / 2.0f * PhysicsWorld::kStep},
        {ForceMode::Acceleration, {10.0f, 0, 0}, 10.0f * PhysicsWorld::kStep},
        {ForceMode::Impulse, {10.0f, 0, 0}, 5.0f},
        {ForceMode::VelocityChange, {10.0f, 0, 0}, 10.0f},
    };
    for (const Case& c : cases) {
        BodyDesc desc;
        desc.mass = 2.0f;
        desc.gravity = false;
        desc.angularDamping = 0.0f;
        const BodyId body = world.CreateBody(desc);
        world.AddCollider(body, {ShapeDesc::Sphere(0.5f)});
        world.AddForce(body, c.input, c.mode);
        world.Step();
        EXPECT_NEAR(world.Velocity(body).x, c.expected, 1e-4f) << int(c.mode);
        // Each case starts at the origin, so the old body has to go before the next one is made
        // there.
        world.DestroyBody(body);
    }
    // A push off the centre also spins.
    BodyDesc desc;
    desc.gravity = false;
    const BodyId body = world.CreateBody(desc);
    world.AddCollider(body, {ShapeDesc::Sphere(0.5f)});
    world.AddForceAtPosition(body, {0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}, ForceMode::Impulse);
    // The lever (0.5, 0, 0) crossed with (0, 0, 1) is (0, -0.5, 0), and -0.5 / 0.1 gives -5. It is
    // read without a step, as an impulse changes the velocity at once.
    const float spin = world.AngularVelocity(body).y;  // r x F over a solid ball's inertia of 0.1 kg m².
    EXPECT_NEAR(spin, -5.0f, 1e-3f);
    // This mode adds to the spin directly, whatever the inertia, so the result is 3 higher.
    world.AddTorque(body, {0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(world.AngularVelocity(body).y, spin + 3.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, SwitchesForGravityFrozenAxesKinematicAndSleep) {
    Floor();
    const BodyId floating = Ball({0.0f, 2.0f, 0.0f});
    world.SetGravityEnabled(floating, false);
    const BodyId rail = Ball({2.0f, 2.0f, 0.0f});
    // Leaves movement along Z as the one freedom. Of the velocity (3, 3, 1) only the last part may
    // take effect.
    world.SetFrozenAxes(rail, {true, true, false}, {true, true, true});
    world.SetGravityEnabled(rail, false);
    world.SetVelocity(rail, {3.0f, 3.0f, 1.0f});
    Run(50);
    EXPECT_EQ(world.GetPose(floating).position.y, 2.0f);
    EXPECT_EQ(world.GetPose(rail).position.x, 2.0f);
    // Fifty steps of 0.02 s at 1 m/s make 1 m.
    EXPECT_NEAR(world.GetPose(rail).position.z, 1.0f, 1e-3f);

    world.SetType(floating, BodyType::Kinematic);
    // Gravity is switched on while the body is kinematic: it must not fall yet, but the setting
    // has to be remembered for when it becomes dynamic again.
    world.SetGravityEnabled(floating, true);
    Run(10);
    EXPECT_EQ(world.GetPose(floating).position.y, 2.0f);
    world.SetType(floating, BodyType::Dynamic);
    Run(10);
    EXPECT_LT(world.GetPose(floating).position.y, 2.0f);

    const BodyId resting = Ball({-2.0f, 0.25f, 0.0f});
    world.Sleep(resting);
    EXPECT_TRUE(world.IsSleeping(resting));
    // Setting a velocity has to wake the body, or it would stay in place with a speed it never
    // uses.
    world.SetVelocity(resting, {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(world.IsSleeping(resting));
}

TEST_F(PhysicsWorldTest, HullsRestOnMeshes) {
    const glm::vec3 ground[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound to face up. For 0, 2, 1 the edges (20, 0, 20) and (20, 0, 0) have
    // the cross product (0, 400, 0).
    const uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
    BodyDesc floorDesc;
    floorDesc.type = BodyType::Static;
    const BodyId floor = world.CreateBody(floorDesc);
    ShapeDesc mesh{ShapeType::Mesh};
    // The description points at the caller's arrays, which therefore have to live until its last
    // use at the end of the test.
    mesh.points = ground;
    mesh.pointCount = 4;
    mesh.indices = triangles;
    mesh.indexCount = 6;
    ASSERT_TRUE(world.AddCollider(floor, {mesh}));
    const glm::vec3 corners[] = {
        {-0.2f, -0.3f, -0.2f}, {0.2f, -0.3f, -0.2f}, {0.2f, -0.3f, 0.2f}, {-0.2f, -0.3f, 0.2f}, {0.0f, 0.3f, 0.0f}};
    ShapeDesc hull{ShapeType::ConvexHull};
    hull.points = corners;
    hull.pointCount = 5;
    BodyDesc desc;
    desc.pose.position = {0.0f, 2.0f, 0.0f};
    const BodyId pyramid = world.CreateBody(desc);
    world.AddCollider(pyramid, {hull});
    Run(150);
    // The base lies 0.3 below the body's origin. The pose refers to that origin and not to the
    // centre of mass, which is lower in a pyramid.
    EXPECT_NEAR(world.GetPose(pyramid).position.y, 0.3f, 0.02f);
    // A mesh moves nothing of its own: it is refused on a body that is not static.
    ErrorCounter counter;
    // A refusal returns an id that converts to false and logs one error.
    EXPECT_FALSE(world.AddCollider(pyramid, {mesh}));
    EXPECT_EQ(counter.errors, 1);
}

TEST_F(PhysicsWorldTest, AThrownBallDoesNotPassThroughAThinWall) {
    BodyDesc wallDesc;
    wallDesc.type = BodyType::Static;
    wallDesc.pose.position = {0.0f, 0.0f, 5.0f};
    const BodyId wall = world.CreateBody(wallDesc);
    world.AddCollider(wall, {ShapeDesc::Box({5.0f, 5.0f, 0.1f})});
    const BodyId ball = Ball({0.0f, 0.0f, 0.0f}, 0.1f);
    world.SetGravityEnabled(ball, false);
    // At 40 m/s the ball covers 0.8 m per step, four times the wall's thickness of 0.2, so
    // checking only the end positions could miss the wall entirely.
    world.SetVelocity(ball, {0.0f, 0.0f, 40.0f});
    Run(30);
    // The wall's near face is at 5 - 0.1 = 4.9; unhindered, the ball would be at about 24 by now.
    EXPECT_LT(world.GetPose(ball).position.z, 4.9f);
}

TEST_F(PhysicsWorldTest, NonFiniteInputIsRefusedWithALoggedError) {
    const BodyId ball = Ball({0.0f, 1.0f, 0.0f});
    const float nan = std::nanf("");
    const float inf = INFINITY;
    ErrorCounter counter;
    world.SetVelocity(ball, {nan, 0.0f, 0.0f});
    world.SetPose(ball, {{0.0f, inf, 0.0f}});
    world.AddForce(ball, {0.0f, nan, 0.0f}, ForceMode::Impulse);
    world.MoveKinematic(ball, {{nan, 0.0f, 0.0f}});
    world.SetAngularVelocity(ball, {0.0f, 0.0f, inf});
    world.AddTorque(ball, {nan, 0.0f, 0.0f});
    // Six calls with a bad number, six errors: each one must refuse by itself and report once.
    EXPECT_EQ(counter.errors, 6);
    EXPECT_NE(counter.last.find("physics_world.cpp"), std::string::npos);
    // A step follows because a bad value that slipped in would spread through the pose and
    // velocity here.
    world.Step();
    EXPECT_EQ(world.GetPose(ball).position.x, 0.0f);
    EXPECT_TRUE(std::isfinite(world.GetPose(ball).position.y));
    EXPECT_EQ(world.Velocity(ball).x, 0.0f);
}

TEST_F(PhysicsWorldTest, StaleHandlesAreHarmless) {
    const BodyId ball = Ball({0.0f, 1.0f, 0.0f});
    world.DestroyBody(ball);
    const BodyId reused = Ball({0.0f, 1.0f, 0.0f});
    // The slot is shared, so validity must depend on more than the slot number, or the old handle
    // would reach the new body.
    EXPECT_EQ(reused.slot, ball.slot);
    EXPECT_FALSE(world.IsValid(ball));
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    // Destroying through the old handle must do nothing; the new body in the same slot stays valid
    // and at rest.
    world.DestroyBody(ball);
    EXPECT_TRUE(world.IsValid(reused));
    EXPECT_EQ(world.Velocity(reused), glm::vec3(0.0f));
}

// Joints -------------------------------------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, AJointMadeFarFromSatisfiedClosesAtItsCappedSpeed) {
    BodyDesc anchorDesc;
    anchorDesc.type = BodyType::Kinematic;
    const BodyId anchor = world.CreateBody(anchorDesc);
    world.AddCollider(anchor, {ShapeDesc::Sphere(0.1f)});
    BodyDesc hangingDesc;
    hangingDesc.gravity = false;
    hangingDesc.pose.position = {2.0f, 0.0f, 0.0f};
    const BodyId hanging = world.CreateBody(hangingDesc);
    world.AddCollider(hanging, {ShapeDesc::Sphere(0.1f)});
    JointDesc desc;
    desc.maxCorrectionSpeed = 2.0f;
    const JointId joint = world.CreateJoint(hanging, anchor, desc);
    // The anchors are left at their defaults, so the gap equals the distance of 2 between the two
    // bodies.
    EXPECT_NEAR(world.JointGap(joint), 2.0f, 1e-5f);
    float gap = 2.0f;
    for (int i = 0; i < 10; ++i) {
        world.Step();
        const float now = world.JointGap(joint);
        // The cap of 2 m/s allows 0.04 per step, with 5 percent of tolerance. The check below also
        // wants progress on each step, so the joint may not stall.
        EXPECT_LE(gap - now, 2.0f * PhysicsWorld::kStep * 1.05f);
        EXPECT_GT(gap - now, 0.0f);
        gap = now;
    }
    // Closing 2 m at 0.04 per step takes at least 50 steps; with the ten above, 110 leave room to
    // settle.
    Run(100);
    EXPECT_LT(world.JointGap(joint), 0.01f);
}

TEST_F(PhysicsWorldTest, JointAxesLockLimitOrFree) {
    // A body on a limited linear X and free rotation, pulled along X and Y.
    BodyDesc desc;
    desc.gravity = false;
    const BodyId body = world.CreateBody(desc);
    world.AddCollider(body, {ShapeDesc::Sphere(0.1f)});
    JointDesc joint;
    joint.linear = {JointMotion::Limited, JointMotion::Locked, JointMotion::Free};
    joint.linearLimit = 0.5f;
    // An empty body id ties the joint to the world instead of to another body.
    world.CreateJoint(body, {}, joint);
    for (int i = 0; i < 100; ++i) {
        // The same push on all three axes shows the difference: X stops at its limit of 0.5, Y
        // stays put and Z runs away.
        world.AddForce(body, {5.0f, 5.0f, 5.0f});
        world.Step();
    }
    const glm::vec3 p = world.GetPose(body).position;
    EXPECT_NEAR(p.x, 0.5f, 0.02f);
    EXPECT_NEAR(p.y, 0.0f, 0.01f);
    EXPECT_GT(p.z, 5.0f);

    // Angular X limited to 0..30 degrees from the rest orientation, Y and Z locked.
    BodyDesc hingeDesc;
    hingeDesc.gravity = false;
    hingeDesc.pose.position = {0.0f, 5.0f, 0.0f};
    // Starting turned by 45 degrees makes the body's own X differ from the world's, so a limit
    // measured about the wrong one would show.
    hingeDesc.pose.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const BodyId hinge = world.CreateBody(hingeDesc);
    world.AddCollider(hinge, {ShapeDesc::Box({0.1f, 0.1f, 0.1f})});
    JointDesc limits;
    limits.angular = {JointMotion::Limited, JointMotion::Locked, JointMotion::Locked};
    limits.highAngularX = 30.0f;
    world.CreateJoint(hinge, {}, limits);
    const glm::vec3 localX = hingeDesc.pose.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 100; ++i) {
        // The torque is given in world space, hence the axis turned by the start rotation. It
        // keeps pressing against the upper limit.
        world.AddTorque(hinge, localX * 2.0f);
        world.Step();
    }
    // Takes the start rotation out, leaving the turn since the joint was made. Its angle must be
    // the limit, and its axis X, as Y and Z are locked.
    const glm::quat relative = glm::inverse(hingeDesc.pose.rotation) * world.GetPose(hinge).rotation;
    EXPECT_NEAR(glm::degrees(glm::angle(relative)), 30.0f, 2.0f);
    const glm::vec3 axis = glm::axis(relative);
    EXPECT_NEAR(std::fabs(axis.x), 1.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, JointsGoAtOnceAndSurviveTheLossOfTheOtherBody) {
    BodyDesc desc;
    desc.pose.position = {0.0f, 5.0f, 0.0f};
    const BodyId hand = world.CreateBody(desc);
    world.AddCollider(hand, {ShapeDesc::Sphere(0.1f)});
    desc.pose.position = {0.0f, 4.0f, 0.0f};
    const BodyId load = world.CreateBody(desc);
    world.AddCollider(load, {ShapeDesc::Sphere(0.1f)});
    JointDesc jointDesc;
    // One below the hand at height 5 is where the load starts, so the joint has nothing to
    // correct.
    jointDesc.connectedAnchor = {0.0f, -1.0f, 0.0f};
    const JointId held = world.CreateJoint(load, hand, jointDesc);
    // The joint already exists when the hand changes type, and it must go on holding with a body
    // that can no longer be pulled down.
    world.SetType(hand, BodyType::Kinematic);
    Run(20);
    EXPECT_NEAR(world.GetPose(load).position.y, 4.0f, 0.01f);
    EXPECT_EQ(world.JointCount(hand), 1);

    world.DestroyBody(hand);
    EXPECT_TRUE(world.IsValid(held));
    // With the hand gone the joint reports no connected body, yet it still holds the load at
    // height 4.
    EXPECT_FALSE(world.JointConnectedBody(held));
    Run(20);
    EXPECT_NEAR(world.GetPose(load).position.y, 4.0f, 0.01f);

    world.DestroyJoint(held);
    // Destruction takes effect without a step, both for the handle and for the body's joint count.
    EXPECT_FALSE(world.IsValid(held));
    EXPECT_EQ(world.JointCount(load), 0);
    world.Step();
    EXPECT_LT(world.Velocity(load).y, -0.1f);
}

TEST_F(PhysicsWorldTest, MassScaleSharesTheCorrectionBetweenTheTwoBodies) {
    auto pull = [&](float massScale) {
        // A world of its own for each call, so that no measurement is affected by the one before.
        PhysicsWorld local;
        BodyDesc desc;
        desc.gravity = false;
        const BodyId a = local.CreateBody(desc);
        local.AddCollider(a, {ShapeDesc::Sphere(0.1f)});
        desc.pose.position = {1.0f, 0.0f, 0.0f};
        const BodyId b = local.CreateBody(desc);
        local.AddCollider(b, {ShapeDesc::Sphere(0.1f)});
        JointDesc joint;
        joint.massScale = massScale;
        local.CreateJoint(a, b, joint);
        for (int i = 0; i < 100; ++i) local.Step();
        return local.GetPose(a).position.x;  // Where the two met: 0.5 for equal shares.
    };
    // The bodies start 1 apart and the first covers scale / (scale + 1) of the way: 1 gives 0.5, 4
    // gives 0.8 and 0.25 gives 0.2.
    EXPECT_NEAR(pull(1.0f), 0.5f, 0.01f);
    EXPECT_NEAR(pull(4.0f), 0.8f, 0.02f);  // The first body feels four times lighter.
    EXPECT_NEAR(pull(0.25f), 0.2f, 0.02f);
}

// Determinism --------------------------------------------------------------------------------------------------------

std::vector<float> SimulatePile() {
    PhysicsWorld world;
    BodyDesc floorDesc;
    floorDesc.type = BodyType::Static;
    floorDesc.pose.position = {0.0f, -0.5f, 0.0f};
    world.AddCollider(world.CreateBody(floorDesc), {ShapeDesc::Box({10.0f, 0.5f, 10.0f})});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 30; ++i) {
        BodyDesc desc;
        // The small sideways offsets repeat every 3 and every 5 bodies, so the falling column
        // lands unevenly and collapses into a pile with many contacts.
        desc.pose.position = {0.1f * float(i % 3), 0.5f + 0.6f * float(i), 0.05f * float(i % 5)};
        desc.pose.rotation = glm::angleAxis(0.3f * float(i), glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
        const BodyId body = world.CreateBody(desc);
        // Odd numbers are boxes and even ones capsules, which mixes the kinds of contact in the
        // pile.
        world.AddCollider(body, {i % 2 ? ShapeDesc::Box({0.2f, 0.25f, 0.3f}) : ShapeDesc::Capsule(0.15f, 0.3f)});
        // Bodies 4, 8 and so on up to 28 are joined to the one made just before, which gives seven
        // joints.
        if (i > 0 && i % 4 == 0) world.CreateJoint(body, bodies.back(), {});
        bodies.push_back(body);
    }
    for (int step = 0; step < 300; ++step) {
        // A hard push on step 100 stirs the pile, so the result also depends on an outside input
        // that arrives halfway.
        if (step == 100) world.AddForce(bodies[3], {50.0f, 0.0f, 0.0f}, ForceMode::Impulse);
        world.Step();
    }
    std::vector<float> state;
    for (BodyId body : bodies) {
        // Ten floats per body: position, rotation and velocity, which makes 300 for the 30 bodies.
        const Pose pose = world.GetPose(body);
        const glm::vec3 v = world.Velocity(body);
        state.insert(state.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                                   pose.rotation.z, pose.rotation.w, v.x, v.y, v.z});
    }
    return state;
}

TEST(PhysicsDeterminism, TheSameInputGivesTheSameStateBitForBit) {
    const std::vector<float> first = SimulatePile();
    // The second run has a fresh world in the same process, so anything carried over between
    // worlds or depending on memory addresses could show up as a difference.
    const std::vector<float> second = SimulatePile();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes lets no rounding difference pass, however small.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine

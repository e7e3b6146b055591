/*
 * Runs each trap template alone on the arena's platform and follows it through its cycle: set off,
 * do harm, then arm again, stay spent or vanish. Traps are started by emptied health or by
 * physical contact with a box, a held enemy or a blast. The fixture counts activations announced
 * on the hub, which separates traps that report themselves from those that work silently. Many
 * checks hang on elapsed time, so a changed wait or animation length can break them without any
 * change in the rules.
 */
#include "data/hub.h"
#include "enemies/objects/explosive_barrel.h"
#include "enemies/objects/glass_wall.h"
#include "enemies/objects/guillotine.h"
#include "enemies/objects/obstacle.h"
#include "enemies/objects/spike_tree.h"
#include "enemy_arena.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "foundation/state_events.h"

#include <string>
#include <vector>

namespace enemies::testing {
namespace {

using data::Hub;
using engine::Vec3;

/// The game's trap templates on the arena's platform.
class TrapArena : public EnemyArena {
protected:
    engine::SceneObject& Place(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        return engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/" + name),
                                   position, engine::Euler(euler));
    }
    /// What a hand, a lever or a thrown object does to a trap.
    static void SetOff(InteractableObject& trap) { trap.TakeDamage(trap.CurrentHealth()); }
    int Destroyed() const { return destroyed; }

    TrapArena() {
        // The listener is in place before a test places its first trap, so no activation goes
        // uncounted.
        Hub::InteractableObjectDestroyed.Listen(this, [this](engine::Ref<InteractableObject>) { ++destroyed; });
    }
    int destroyed = 0;
};

TEST_F(TrapArena, ACutKillsTheEnemyUnderTheBladeWithItsConditionAndTheBladeArmsAgain) {
    Guillotine& blade = *Place("guillotine", {0.0f, 0.0f, 0.0f}).GetComponentInChildren<Guillotine>();
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    ASSERT_TRUE(enemy.IsAlive()) << "a resting blade hangs above the enemies' heads";
    SetOff(blade);
    EXPECT_TRUE(blade.IsActivated());
    EXPECT_EQ(Destroyed(), 0) << "a blade raises no hub event of its own";
    Seconds(0.1f);
    EXPECT_TRUE(blade.IsActivatedAnimation());
    // If this hit were taken, the cut would start over and the blade would not be armed again by
    // the end of the test.
    SetOff(blade);  // Ignored while it cuts.
    Seconds(0.3f);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_TRUE(enemy.IsImmobilized()) << "the blade's condition comes just before the kill";
    Seconds(1.0f);
    EXPECT_FALSE(blade.IsActivated()) << "armed again once the swing back ends";
    EXPECT_FALSE(blade.IsActivatedAnimation());
}

TEST_F(TrapArena, ARopeSendsACuttingBladeBackFromWhereItIs) {
    engine::SceneObject& root = Place("guillotine", {0.0f, 0.0f, 0.0f});
    Guillotine& blade = *root.GetComponentInChildren<Guillotine>();
    engine::SceneObject& steel = blade.Owner();
    Seconds(0.2f);
    SetOff(blade);
    Seconds(0.1f);
    // The height is noted in mid-cut, 0.1 s after the blade was set off, and serves as the mark it
    // must rise from.
    const float at = steel.Transform().Position().y;
    blade.MoveBack();
    EXPECT_TRUE(blade.IsMovingBack());
    // Short enough that the blade is still on its way: above the noted height yet below 3.45, its
    // height at rest. A blade that jumped to the top would fail the second check.
    Seconds(0.04f);
    EXPECT_GT(steel.Transform().Position().y, at) << "it rises from the height it had reached";
    EXPECT_LT(steel.Transform().Position().y, 3.45f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(steel.Transform().Position().y, 3.45f);
    EXPECT_FALSE(blade.IsActivated());
}

TEST_F(TrapArena, ABladeBreaksBoxesAndOnlyAHeldOrFlyingOneSetsItOff) {
    struct Case {
        const char* what;
        bool held, thrown, cuts;
    };
    for (const Case& row :
         {Case{"lying", false, false, false}, Case{"held", true, false, true}, Case{"thrown", false, true, true}}) {
        engine::SceneObject& root = Place("guillotine", {0.0f, 0.0f, 10.0f});
        int cuts = 0;
        // Counts entries into the Cut state rather than asking whether the blade is activated,
        // since it may have cut and armed again before the wait is over.
        root.GetComponent<foundation::StateEvents>()->OnStateEnterEvent.Listen(this, [&cuts](int32_t hash) {
            if (hash == engine::AnimatorHash("Cut")) ++cuts;
        });
        // The box starts at the height of the resting blade, 1.5 short of it along z, so nothing
        // touches until a case brings them together.
        Box& box = *Place("box", {0.0f, 3.45f, 8.5f}).GetComponent<Box>();
        engine::RigidBody* holder = row.held ? &Hand({0.0f, 3.95f, 7.5f}) : nullptr;
        Seconds(0.1f);
        if (holder) box.Stick(*holder);
        if (row.thrown) box.Throw({0.0f, 1.0f, 10.0f}, false);
        // The lying box is put straight into the blade with neither hold nor throw, so it breaks
        // without causing a cut.
        if (!row.held && !row.thrown) box.Owner().Transform().SetPosition({0.0f, 3.45f, 10.0f});
        // The hand moves from z = 7.5 to 9.2 and pulls the box, 1 ahead of it, up to the blade.
        if (holder) holder->Owner().Transform().SetPosition({0.0f, 3.95f, 9.2f});
        Seconds(0.6f);
        EXPECT_EQ(cuts, row.cuts ? 1 : 0) << row.what;
        // The held box is the one that survives; the lying and the thrown ones break.
        EXPECT_EQ(box.IsBroken(), !row.held) << row.what;
        // The listener refers to this pass's `cuts`, so the guillotine is destroyed, and frames
        // are run, while that variable still exists.
        engine::Destroy(&root);
        engine::Destroy(&box.Owner());
        if (holder) engine::Destroy(&holder->Owner());
        Seconds(0.1f);
    }
}

TEST_F(TrapArena, AChainCutsInOrderSwingsBackInReverseAndStops) {
    engine::SceneObject& root = Place("guillotine_chain", {0.0f, 0.0f, 0.0f});
    std::vector<std::string> steps;
    std::vector<foundation::StateEvents*> events;
    root.GetComponentsInChildren(events);
    ASSERT_EQ(events.size(), 3u);
    const int32_t forward = engine::AnimatorHash("Forward"), back = engine::AnimatorHash("Back");
    // The index is captured by value, giving each listener its own blade number, while all of them
    // write to the one list in the order the states are entered.
    for (size_t i = 0; i < events.size(); ++i)
        events[i]->OnStateEnterEvent.Listen(this, [&steps, i, forward, back](int32_t hash) {
            if (hash == forward) steps.push_back("cut " + std::to_string(i));
            if (hash == back) steps.push_back("back " + std::to_string(i));
        });
    Seconds(0.2f);
    // Blades count from 0, so Blade1 is the middle of three. Starting there shows that the run
    // still begins at blade 0.
    Guillotine& middle = *root.FindChild("Blade1/Blade")->GetComponent<Guillotine>();
    SetOff(middle);  // Any blade of the chain starts the whole run.
    Seconds(3.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"cut 0", "cut 1", "cut 2", "back 2", "back 1", "back 0"}));
    EXPECT_FALSE(root.GetComponent<GuillotinesChain>()->IsRunning());
}

TEST_F(TrapArena, ALeverSetsOffItsBladeOnEveryHitButAnArmedBladeOnly) {
    engine::SceneObject& root = Place("lever_guillotine", {0.0f, 0.0f, 0.0f});
    Lever& lever = *root.GetComponentInChildren<Lever>();
    Guillotine& blade = *root.GetComponentInChildren<Guillotine>();
    Seconds(0.2f);
    SetOff(lever);
    EXPECT_FALSE(lever.IsActivated()) << "a lever is never spent";
    EXPECT_TRUE(blade.IsActivated());
    EXPECT_EQ(Destroyed(), 1) << "the lever's own activation, not the blade's";
    Seconds(0.1f);
    lever.TakeDamage(0.0f);  // Its health stays empty: any hit pulls it again.
    EXPECT_EQ(Destroyed(), 2);
    EXPECT_TRUE(blade.IsActivatedAnimation()) << "the blade ignores the pull while it cuts";
    Seconds(1.5f);
    // The blade has to be armed again first, or the last pull would be ignored and the final check
    // would only see the earlier cut.
    ASSERT_FALSE(blade.IsActivated());
    lever.TakeDamage(0.0f);
    EXPECT_TRUE(blade.IsActivated());
}

TEST_F(TrapArena, AHeldEnemyPushedIntoASpikeDiesImpaledAndSetsTheTreeSpinning) {
    engine::SceneObject& root = Place("spike_tree", {0.0f, 0.0f, 6.0f});
    SpikeTree& tree = *root.GetComponent<SpikeTree>();
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    engine::RigidBody& hand = Hand({0.0f, 3.0f, 0.0f});
    enemy.Body().MiddleSpine().StickTo(hand);
    ASSERT_TRUE(enemy.IsStuck());
    // Moves the hand 0.04 a frame, 2 units a second, until it stops at z = 4.6 on step 115. The
    // steps left let the body swing into the tree at z = 6. Small steps keep it a push by the
    // physics, not a jump into the spikes.
    for (int i = 0; i < 150 && !tree.ContainsEnemy(&enemy); ++i) {
        hand.Owner().Transform().SetPosition({0.0f, 3.1f, std::min(4.6f, 0.04f * float(i))});
        app.RunFrame(0.02f);
    }
    ASSERT_TRUE(tree.ContainsEnemy(&enemy));
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_FALSE(enemy.IsStuck()) << "the spike takes it from the hand";
    EXPECT_TRUE(enemy.IsOnTree());
    EXPECT_TRUE(tree.IsPlaying());
    EXPECT_EQ(Destroyed(), 0) << "a tree raises no hub event of its own";
    Seconds(3.0f);
    EXPECT_FALSE(tree.IsPlaying());
    Hub::Revive.Raise();
    EXPECT_TRUE(tree.ContainsEnemy(&enemy)) << "the impaled stay after a revive";
}

TEST_F(TrapArena, ABarrelThrownAtAnEnemyExplodesOnceAndIsGoneAfterItsShardsShrink) {
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 5.0f});
    ExplosiveBarrel& barrel = *Place("explosive_barrel", {0.0f, 1.2f, 0.0f}).GetComponent<ExplosiveBarrel>();
    Seconds(0.5f);
    barrel.Throw({0.0f, 2.0f, 26.0f}, false);
    // Stops on the frame of the blast, within at most 80 x 0.02 = 1.6 s, so the wait further down
    // is measured from the explosion and not from the throw.
    for (int i = 0; i < 80 && !barrel.IsActivated(); ++i) app.RunFrame(0.02f);
    ASSERT_TRUE(barrel.IsActivated());
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_NEAR(enemy.CurrentHealth(), 100.0f - 60.0f, 0.01f) << "hit once however many bones lie in range";
    EXPECT_TRUE(barrel.Owner().ActiveSelf());
    Seconds(1.4f);
    EXPECT_FALSE(barrel.Owner().ActiveSelf()) << "1.3 s after the blast";
    // The barrel switched its own object off when it was done, so the object is turned on again
    // before the reset puts its collider and shards back.
    barrel.Owner().SetActive(true);
    barrel.ResetToInitialState();
    EXPECT_TRUE(barrel.Owner().GetComponent<engine::CapsuleCollider>()->Enabled());
    EXPECT_FALSE(barrel.Owner().FindChild("Shards/Shard0")->ActiveSelf());
}

TEST_F(TrapArena, ABarrelThatExplodesJustAfterAGrabKeepsItsColliderOff) {
    ExplosiveBarrel& barrel = *Place("explosive_barrel", {0.0f, 0.7f, 0.0f}).GetComponent<ExplosiveBarrel>();
    Seconds(0.3f);
    barrel.Stick(Hand({0.0f, 1.5f, -1.0f}));
    // One frame only. A grab turns the collider off and brings it back some steps later, and the
    // blast has to fall inside that gap.
    app.RunFrame(0.02f);
    SetOff(barrel);
    EXPECT_FALSE(barrel.isPicked());
    // Fifteen steps of 0.02 s, well past the sixth on which a box gets its collider back. A return
    // left pending by the grab would show here as a solid barrel that has already exploded.
    Seconds(0.3f);
    EXPECT_FALSE(barrel.Owner().GetComponent<engine::CapsuleCollider>()->Enabled());
}

TEST_F(TrapArena, GlassShattersFromAHeldEnemyAsAnActivationAndFromABreakerWithout) {
    GlassWall& wall = *Place("glass_wall", {0.0f, 0.0f, 3.0f}).GetComponent<GlassWall>();
    // Stands 6 to the side, out of the held enemy's way, so that it is still whole for the
    // breaker.
    GlassWall& other = *Place("glass_wall", {6.0f, 0.0f, 3.0f}).GetComponent<GlassWall>();
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    engine::RigidBody& hand = Hand({0.0f, 3.0f, 0.0f});
    enemy.Body().MiddleSpine().StickTo(hand);
    // The hand moves 0.05 a frame and reaches the pane's z = 3 on step 60; the other 40 give the
    // hanging body time to follow.
    for (int i = 0; i < 100 && !wall.IsShattered(); ++i) {
        hand.Owner().Transform().SetPosition({0.0f, 3.0f, std::min(3.0f, 0.05f * float(i))});
        app.RunFrame(0.02f);
    }
    EXPECT_TRUE(wall.IsShattered());
    EXPECT_TRUE(wall.IsActivated());
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(wall.Owner().FindChild("Pane")->GetComponent<engine::BoxCollider>()->Enabled());

    engine::SceneObject& breaker = engine::SceneObject::Create("Breaker", scene);
    breaker.Transform().SetPosition({6.0f, 1.4f, 3.0f});
    breaker.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    // As a trigger the sphere reports the overlap without pushing the glass, so the shattering
    // comes from the breaker component and not from a collision.
    breaker.GetComponent<engine::SphereCollider>()->SetTrigger(true);
    breaker.AddComponent<GlassBreaker>();
    Seconds(0.1f);
    EXPECT_TRUE(other.IsShattered());
    EXPECT_FALSE(other.IsActivated());
    // Still the one from the first wall: glass broken by a breaker is shattered but not activated,
    // and the hub hears nothing.
    EXPECT_EQ(Destroyed(), 1);
    engine::Destroy(&breaker);  // Its falling fragments would shatter it again.
    Seconds(1.3f);
    EXPECT_FALSE(other.Owner().FindChild("Fragments/Frag0")->ActiveSelf()) << "hidden 1.3 s after shattering";
}

// A barrel's blast shatters the glass within its reach, as a breaker does, and leaves a pane beyond it standing.
TEST_F(TrapArena, ABarrelBlastShattersTheGlassWithinItsReach) {
    GlassWall& near = *Place("glass_wall", {0.0f, 0.0f, 3.0f}).GetComponent<GlassWall>();
    GlassWall& beyond = *Place("glass_wall", {0.0f, 0.0f, 9.0f}).GetComponent<GlassWall>();
    // Measured over the floor, the near pane's origin is about 2.7 away (2.5 across, 1 along) and
    // the far one's about 7.4 (2.5 across, 7 along), so the reach of the blast must lie between
    // them.
    ExplosiveBarrel& barrel = *Place("explosive_barrel", {2.5f, 0.6f, 2.0f}).GetComponent<ExplosiveBarrel>();
    Seconds(0.5f);
    // Rules out a pane broken merely by the barrel settling beside it.
    EXPECT_FALSE(near.IsShattered());
    SetOff(barrel);
    Seconds(0.1f);
    EXPECT_TRUE(near.IsShattered());
    EXPECT_FALSE(near.IsActivated());
    EXPECT_FALSE(beyond.IsShattered());
    EXPECT_EQ(Destroyed(), 1) << "the barrel's own";
}

}  // namespace
}  // namespace enemies::testing

/*
 * Checks the rules shared by things that can be hit, grabbed and thrown: a plain interactable
 * object, the box, and an enemy used as a missile. The arena supplies the scene, enemies and
 * hands; each test places its objects, lets them settle, then acts and runs the physics for a set
 * time. Hub listeners record what is announced and in which order, so paying or activating twice
 * shows up as an extra entry.
 */
#include "data/hub.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "enemy_arena.h"

namespace enemies::testing {
namespace {

using data::Hub;
using engine::Vec3;

/// The least trap: it counts its activations.
class CountingTrap final : public InteractableObject {
public:
    // Ten points of health let a test hit it without setting it off: 4 leaves 6, and a second hit
    // of 6 activates it.
    CountingTrap() { _maxHealth = 10.0f; }
    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool, bool) override {}
    int activations = 0;

private:
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override { ++activations; }
};

TEST_F(EnemyArena, AnInteractableActivatesOnceWhenItsHealthRunsOut) {
    int destroyed = 0;
    Hub::InteractableObjectDestroyed.Listen(this, [&](engine::Ref<InteractableObject>) { ++destroyed; });
    auto& trap = engine::SceneObject::Create("Trap", scene).AddComponent<CountingTrap>();
    trap.TakeDamage(4.0f);
    EXPECT_FALSE(trap.IsActivated());
    trap.TakeDamage(trap.CurrentHealth());
    EXPECT_TRUE(trap.IsActivated());
    EXPECT_EQ(trap.activations, 1);
    EXPECT_EQ(destroyed, 1);
    // Health is raised first so that the Kill after it has something to take. The counts then stay
    // at one because the trap is activated, not because it is empty.
    trap.Heal(20.0f);
    trap.Kill();
    EXPECT_EQ(trap.activations, 1) << "activated, it ignores every hit until it is reset";
    EXPECT_EQ(destroyed, 1);
    trap.Decommission();  // Never handed out by a pool: nothing.
    EXPECT_TRUE(trap.Owner().ActiveSelf());
}

class BoxArena : public EnemyArena {
protected:
    // Returns the box upright: the quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    Box& PlaceBox(Vec3 position) {
        engine::SceneObject& made =
            engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/box"), position,
                                engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *made.GetComponent<Box>();
    }
};

TEST_F(BoxArena, AThrownBoxBreaksOnAnEnemyHurtsItAndPaysItsReward) {
    // Both listeners write to one list, which is what lets the test see that the coins come before
    // the news of the break.
    std::vector<std::string> order;
    int coins = -1;
    Hub::CollectedCoins.Listen(this, [&](int32_t amount) {
        coins = amount;
        order.push_back("coins");
    });
    Hub::ObstacleDestroyed.Listen(this, [&](engine::Ref<Obstacle>) { order.push_back("broken"); });
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 4.0f});
    Box& box = PlaceBox({0.0f, 1.6f, -1.0f});
    Hub::Cheats::WorldLevelStarted.Raise(data::EWorldType::RirirDazuzod);
    engine::RigidBody& hand = Hand({0.0f, 2.1f, -2.0f});
    box.Stick(hand);
    EXPECT_TRUE(box.isPicked());
    Seconds(0.3f);
    EXPECT_FALSE(box.IsBroken()) << "held, it touches nothing hard";
    // The box is released before it is thrown, so the hand's hold cannot drag on the flight.
    box.FreeUp();
    box.Throw({0.0f, 2.0f, 22.0f}, false);
    EXPECT_FALSE(box.isPicked());
    Seconds(1.0f);
    EXPECT_TRUE(box.IsBroken());
    EXPECT_FALSE(box.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f - 35.0f);
    EXPECT_EQ(coins, box.BoxRewardCoins());
    EXPECT_EQ(order, (std::vector<std::string>{"coins", "broken"}));
    box.Kill();
    EXPECT_EQ(order.size(), 2u) << "a broken box pays its reward once";
}

TEST_F(BoxArena, AHeldBoxTakesConditionsAndItsColliderReturnsOnTheSixthStep) {
    Box& box = PlaceBox({0.0f, 0.5f, 0.0f});
    // Lets the box come to rest, so the refusal below is that of a box on the ground.
    Seconds(0.3f);
    data::Condition burning;
    burning.Element = &engine::Resources::Load<data::Symbol>("config/elements/fire");
    burning.Duration = 3.0f;
    box.ApplyCondition(burning);
    EXPECT_FALSE(box.Conditions().HasConditions()) << "a box on the ground takes none";
    engine::RigidBody& hand = Hand({0.0f, 2.0f, 0.0f});
    box.Stick(hand);
    auto* collider = box.Owner().GetComponent<engine::BoxCollider>();
    // The check comes before each frame: the collider is still off going into the sixth and on
    // after it, 6 x 0.02 = 0.12 s from the grab.
    for (int step = 1; step <= 6; ++step) {
        EXPECT_FALSE(collider->Enabled()) << "step " << step;
        app.RunFrame(0.02f);
    }
    EXPECT_TRUE(collider->Enabled());
    box.ApplyCondition(burning);
    EXPECT_TRUE(box.Conditions().HasConditions());
    EXPECT_TRUE(box.Owner().FindChild("Flames")->ActiveSelf());
}

TEST_F(BoxArena, AThrownEnemyBreaksTheObstacleItMeetsAndTakesItsSmashDamageOnce) {
    Enemy& enemy = Spawn("normal", {0.0f, 0.0f, 0.0f});
    Box& first = PlaceBox({0.0f, 0.5f, 2.5f});
    Seconds(0.5f);
    enemy.ResetGrabState(true);
    // The last argument is the smash damage: 100 - 30 = 70 left. Had it been taken once per
    // contact, the health would be 40 or less.
    enemy.ThrewInDirection({0.0f, 60.0f, 250.0f}, true, 30.0f);
    Seconds(1.5f);
    EXPECT_TRUE(first.IsBroken());
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 70.0f);
    EXPECT_FALSE(enemy.IsThrownBySmash());
}

TEST_F(EnemyArena, AThrownEnemyKnocksDownTheEnemyItMeets) {
    Enemy& thrown = Spawn("normal", {0.0f, 0.0f, 0.0f});
    Enemy& standing = Spawn("normal", {0.0f, 0.0f, 2.4f});
    Seconds(0.5f);
    // Must hold before the throw, or the loss of balance below would prove nothing.
    ASSERT_TRUE(standing.HasBalance());
    thrown.ResetGrabState(true);
    thrown.ThrewInDirection({0.0f, 40.0f, 260.0f}, false, 0.0f);
    Seconds(0.8f);
    EXPECT_FALSE(standing.HasBalance());
    // It stood at z = 2.4, so its hips must have moved about 0.2 away from the thrower's side.
    EXPECT_GT(HipsOf(standing).z, 2.6f) << "knocked back, away from the one thrown at it";
}

}  // namespace
}  // namespace enemies::testing

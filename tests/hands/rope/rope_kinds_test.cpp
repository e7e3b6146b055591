/*
 * Checks the rope hands whose catch ends in their own way: frozen and shattered, smashed on the
 * ground before the throw, or skewered in a row and thrown together. Each fixture builds its hand
 * from a template, puts an enemy ahead and keeps a pointer cast to that kind's controller. The
 * tests steer by touch input, step until a state appears or a step limit runs out, and then read
 * the state of hand and enemy. Two parameterised suites at the end put several templates through a
 * fail and revive and through a reset.
 */
#include "data/debug_options.h"
#include "enemies/objects/obstacle.h"
#include "hands/rope/pierce_rope_hand_controller.h"
#include "hands/rope/rope_hand_fixture.h"
#include "hands/rope/smash_rope_hand_controller.h"

#include <functional>

namespace hands_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kThumb{270, 600};  // Canvas units, inside the left touch area.

/// A rope hand of one kind with a normal enemy 7 m ahead.
class KindHand : public RopeHandAndEnemies {
protected:
    explicit KindHand(const char* handTemplate) : RopeHandAndEnemies(handTemplate) { enemy = AddEnemy(7.0f); }
    /// Sends the hand straight out until it holds something, then lets it come home.
    void CatchAndBringHome() {
        Press(kThumb);
        // The limit keeps a hand that catches nothing from looping for ever; the check after it
        // then fails instead. That ASSERT returns from this helper only, so the calling test
        // carries on.
        for (int i = 0; i < 50 && !hand->HasStick(); ++i) Steps(1);
        ASSERT_TRUE(hand->HasBone());
        Release();
        // A hand back at home is frozen on every axis, which marks the end of the way back better
        // than a fixed number of steps.
        for (int i = 0; i < 80 && !hand->HandBody()->IsFullyFrozen(); ++i) Steps(1);
    }
    float HandHeight() const { return HandPosition().y; }

    enemies::Enemy* enemy = nullptr;
};

// Ice ----------------------------------------------------------------------------------------------------------------

class IceHand : public KindHand {
protected:
    IceHand() : KindHand("templates/hands/rope/ice_rope_left") {
        // Null if the template made another kind of controller, which is why the first ice test
        // checks the pointer before it uses it.
        ice = dynamic_cast<hands::IceRopeHandController*>(hand);
    }
    hands::IceRopeHandController* ice = nullptr;
};

TEST_F(IceHand, FreezesItsCatchToDeathKeepsItAndATapShattersItOnTheGroundThrowingTheOthersUp) {
    ASSERT_NE(ice, nullptr);
    enemies::Enemy* near = AddEnemy(2.5f, 2.0f);  // Beside the hand's home, in the blow's radius.
    CatchAndBringHome();
    ASSERT_TRUE(hand->HandBody()->IsFullyFrozen());
    // Freezing takes as long as the ice power needs to build up, so this waits for the death
    // itself, at most 400 steps.
    for (int i = 0; i < 400 && enemy->IsAlive(); ++i) Steps(1);
    EXPECT_TRUE(enemy->IsDiedFromIce());
    EXPECT_GT(enemy->IcePower(), 0.9f);
    EXPECT_TRUE(hand->HasStick());  // Frozen dead, it stays in the hand.

    // A press and release within one frame, on a hand that rests frozen on every axis, still lifts it.
    const float rest = HandHeight();
    engine::Input::QueuePress(0, Screen(kThumb));
    engine::Input::QueueRelease(0);
    Steps(1);
    ASSERT_TRUE(ice->IsSmashing());
    Steps(8);
    // The resting height was read before the input was queued, so nine steps after the tap the
    // hand must be half a metre above where it hung.
    EXPECT_GT(HandHeight(), rest + 0.5f);
    for (int i = 0; i < 200 && ice->IsSmashing(); ++i) Steps(1);
    EXPECT_FALSE(ice->IsSmashing());
    EXPECT_FALSE(hand->HasStick());
    EXPECT_FALSE(enemy->Owner().ActiveSelf());  // Shattered.
    // This enemy was never held, so only the blow on the ground can have thrown it.
    EXPECT_TRUE(near->IsThrownBySmash());
    EXPECT_TRUE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());  // Free to take the next one.
}

TEST_F(IceHand, TakesAnEnemyThatDiedFrozenFromTheGroundButNotOneThatDiedOtherwise) {
    // A plain kill leaves a body with no ice death, 7 m ahead in the hand's way; 30 steps of
    // reaching must not pick it up.
    enemy->ForceKill();
    Press(kThumb);
    Steps(30);
    EXPECT_FALSE(hand->HasStick());
    Release();
    Steps(60);
    // Nearer than the first body, so the hand meets this one before it.
    enemies::Enemy* frozen = AddEnemy(5.0f);
    frozen->SetIcePower(1.0f, 1.0f);  // Dies frozen.
    ASSERT_TRUE(frozen->IsDiedFromIce());
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    EXPECT_TRUE(hand->HasBone());
    // Two bodies lie ahead by now, so a held bone alone would not tell which of them was taken.
    EXPECT_EQ(hand->HeldEnemy(), frozen);
    Release();
}

// Sucker
// ---------------------------------------------------------------------------------------------------------------

class SuckerHand : public KindHand {
protected:
    SuckerHand() : KindHand("templates/hands/rope/purple_rope_left") {
        sucker = dynamic_cast<hands::SuckerRopeHandController*>(hand);
    }
    /// A tap on a hand at home with its catch, with the roll made to smash.
    void TapIntoSmash() {
        CatchAndBringHome();
        // Seeded after the catch is home, so that nothing in the steps before the tap can draw
        // from these rolls.
        SeedRolls(0, 40);
        engine::Input::QueuePress(0, Screen(kThumb));
        engine::Input::QueueRelease(0);
        Steps(1);
        ASSERT_TRUE(sucker->IsSmashing());
    }
    hands::SuckerRopeHandController* sucker = nullptr;
};

TEST_F(SuckerHand, InksItsCatchAndSmashesItOnTheGroundBeforeThrowingIt) {
    ASSERT_NE(sucker, nullptr);
    CatchAndBringHome();
    // The ink builds up while the enemy is held, so the hand needs some steps at home before the
    // amount can be checked.
    Steps(20);
    EXPECT_GT(enemy->InkPower(), 0.2f);
    SeedRolls(0, 40);
    Tap(kThumb);
    ASSERT_TRUE(sucker->IsSmashing());
    EXPECT_TRUE(enemy->IsSmashing());
    // Read once the smash has begun, so that harm done earlier, during the catch or the inking,
    // does not count towards the 50 points.
    const float health = enemy->CurrentHealth();
    for (int i = 0; i < 200 && sucker->IsSmashing(); ++i) Steps(1);
    // The throw follows the end of the smash, and its effects are looked for two steps later.
    Steps(2);
    EXPECT_FALSE(hand->HasStick());
    EXPECT_TRUE(enemy->IsThrown());
    EXPECT_LT(enemy->CurrentHealth(), health - 50.0f);  // The smash's damage, once, as it is thrown.
}

TEST_F(SuckerHand, WithTheBasketThrowOnATapNeverSmashes) {
    CatchAndBringHome();
    data::DebugOptions::Current().ThrowInBasket = true;
    // The same rolls make a tap smash in TapIntoSmash, so the basket option alone accounts for the
    // difference here.
    SeedRolls(0, 40);
    Tap(kThumb);
    EXPECT_FALSE(sucker->IsSmashing());
    // The option is shared state, so it is put back by hand. The check above is an EXPECT, so this
    // line runs even when it fails.
    data::DebugOptions::Current().ThrowInBasket = false;
}

TEST_F(SuckerHand, TheHoopThrowCarriesASmashedEnemyOffUnharmed) {
    TapIntoSmash();
    // Switched on only after the smash has begun: with the option on at the tap there would be no
    // smash to carry on from.
    data::DebugOptions::Current().ThrowInBasket = true;
    const float health = enemy->CurrentHealth();
    for (int i = 0; i < 200 && sucker->IsSmashing(); ++i) Steps(1);
    Steps(2);
    data::DebugOptions::Current().ThrowInBasket = false;
    EXPECT_FALSE(hand->HasBone());
    // Exact equality, since neither the smash nor the hoop throw may take any health.
    EXPECT_EQ(enemy->CurrentHealth(), health);
}

// A smash outlives none of what ends the hold: the hand then neither throws an error nor stops stepping.
TEST_F(SuckerHand, DeathResetOrAReloadEndTheSmash) {
    // Each ending runs later, inside the loop. The first reads the enemy member at that moment, so
    // it kills the enemy of its own round and not the one that stood here when the table was made.
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"death", [this] { enemy->ForceKill(); }},
        {"reset", [this] { hand->ResetHand(); }},
        {"new level", [] { data::Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>()); }},
        {"loading screen", [] { data::Hub::LoadingScreenAppeared.Raise(); }},
    };
    // The fixture's own enemy is put away, because each round adds a fresh one at the same
    // distance.
    enemy->Owner().SetActive(false);
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        enemy = AddEnemy(7.0f);
        TapIntoSmash();
        // Five steps in, the hand is still in the middle of its smash when the ending strikes.
        Steps(5);
        EXPECT_NO_THROW(end());
        EXPECT_FALSE(sucker->IsSmashing());
        EXPECT_NO_THROW(Steps(60));
        EXPECT_TRUE(hand->IsSubscribedOnUpdate());
        const float before = HandPosition().z;
        Press(kThumb);
        Steps(8);
        // Being subscribed is not enough: the hand must also move, here more than a metre in eight
        // steps.
        EXPECT_GT(HandPosition().z, before + 1.0f);
        Release();
        Steps(60);
        // Clears the way for the next round: the old enemy no longer stands in the path and the
        // hand holds nothing.
        enemy->Owner().SetActive(false);
        hand->ResetHand();
        Steps(5);
    }
}

// Pierce
// ---------------------------------------------------------------------------------------------------------------

class PierceHand : public KindHand {
protected:
    PierceHand() : KindHand("templates/hands/rope/blue_rope_left") {
        pierce = dynamic_cast<hands::PierceRopeHandController*>(hand);
        for (float ahead : {9.5f, 12.0f, 14.5f}) line.push_back(AddEnemy(ahead));
        // The fixture's enemy at 7 m goes to the front, so the list runs from nearest to farthest:
        // 7, 9.5, 12 and 14.5 m.
        line.insert(line.begin(), enemy);
    }
    hands::PierceRopeHandController* pierce = nullptr;
    std::vector<enemies::Enemy*> line;  ///< Four enemies one behind the other.
};

TEST_F(PierceHand, SkewersEnemiesUpToItsLimitAndATapThrowsThemAllTogether) {
    ASSERT_NE(pierce, nullptr);
    const auto* config = dynamic_cast<const hands::PierceRopeHandConfig*>(hand->Config());
    // The test rests on this limit: with three places and four enemies, exactly one must be left
    // over. Change the setting and the numbers below have to follow.
    ASSERT_EQ(config->maxEnemiesToCollect, 3);
    Press(kThumb);
    for (int i = 0; i < 90 && pierce->EnemiesPierced() < 3; ++i) Steps(1);
    // Time for the hand to reach the fourth enemy, so that leaving it alone is down to the limit
    // and not to the distance.
    Steps(20);
    EXPECT_EQ(pierce->EnemiesPierced(), 3);
    EXPECT_FALSE(hand->HasStick());  // It keeps collecting.
    EXPECT_FALSE(line[3]->IsStuck());
    EXPECT_TRUE(slotObject->FindChild("RopeRig/Hand/PiercedHand")->ActiveSelf());
    Release();
    Steps(60);
    Tap(kThumb);
    // The count drops to zero within the tap, while the thrown state and the emptied list are
    // looked for two steps later.
    EXPECT_EQ(pierce->EnemiesPierced(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(line[size_t(i)]->IsStuck()) << i;
    Steps(2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(line[size_t(i)]->IsThrown()) << i;
    EXPECT_TRUE(pierce->PiercedEnemies().empty());
    EXPECT_FALSE(slotObject->FindChild("RopeRig/Hand/PiercedHand")->ActiveSelf());
}

TEST_F(PierceHand, ASkeweredEnemyThatDiesDropsOffAndTheLastOneFreesTheHand) {
    Press(kThumb);
    for (int i = 0; i < 90 && pierce->EnemiesPierced() < 2; ++i) Steps(1);
    ASSERT_EQ(pierce->EnemiesPierced(), 2);
    Release();
    line[0]->ForceKill();
    // No step runs between the kill and this check, so the hand must drop the enemy in answer to
    // the death itself.
    EXPECT_EQ(pierce->EnemiesPierced(), 1);
    EXPECT_FALSE(line[0]->IsStuck());
    // The second enemy moves up to the front of the list once the first is gone.
    EXPECT_EQ(pierce->PiercedEnemies().front().TryGet(), line[1]);
    line[1]->ForceKill();
    EXPECT_EQ(pierce->EnemiesPierced(), 0);
    EXPECT_FALSE(hand->HasBone());
    EXPECT_FALSE(slotObject->FindChild("RopeRig/Hand/PiercedHand")->ActiveSelf());
    Steps(60);
    EXPECT_TRUE(hand->IsOnStart());
}

}  // namespace
}  // namespace hands_testing

namespace hands_testing {
namespace {

/// Each kind of rope hand, failing and revived while it holds an enemy.
class EveryKind : public RopeHandAndEnemies, public ::testing::WithParamInterface<const char*> {
protected:
    EveryKind() : RopeHandAndEnemies((std::string("templates/hands/rope/") + GetParam() + "_left").c_str()) {}
};

TEST_P(EveryKind, AFailAndAReviveInTheMiddleOfAHoldLeaveTheHandWorking) {
    enemies::Enemy* enemy = AddEnemy(7.0f);
    Press(kThumb);
    // Asks the enemy and not the hand, because the piercing hand reports no stick while it still
    // has room for more.
    for (int i = 0; i < 60 && !enemy->IsStuck(); ++i) Steps(1);
    ASSERT_TRUE(enemy->IsStuck());
    Steps(5);
    data::Hub::LevelFailed.Raise();
    // Let go while the level counts as failed, so the hand has to recover from a release that came
    // between the fail and the revive.
    Release();
    Steps(30);
    data::Hub::Revive.Raise();
    enemy->Revive();
    Steps(60);
    // With the first enemy put away, only the new one can be caught, which proves that the hand
    // takes hold afresh.
    enemy->Owner().SetActive(false);
    enemies::Enemy* next = AddEnemy(6.0f);
    Press(kThumb);
    for (int i = 0; i < 60 && !next->IsStuck(); ++i) Steps(1);
    EXPECT_TRUE(next->IsStuck());
    Release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values("green_rope", "ice_rope", "purple_rope", "blue_rope", "yellow_rope"));

/// The kinds that take hold of boxes (the wrap hand breaks them).
using BoxHolder = EveryKind;

TEST_P(BoxHolder, ABoxThatAResetDropsCanBeTakenAgain) {
    engine::SceneObject& box = Box(4.0f);
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasObstacle(); ++i) Steps(1);
    ASSERT_TRUE(hand->HasObstacle());
    // The reset comes while the finger is still down, so the hand loses the box without a release
    // or a throw.
    hand->ResetHand();
    Release();
    Steps(30);
    // The box keeps its own record of being picked, and it has to be cleared along with the
    // hand's.
    EXPECT_FALSE(box.GetComponent<enemies::Obstacle>()->isPicked());
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasObstacle(); ++i) Steps(1);
    EXPECT_TRUE(hand->HasObstacle());
    Release();
}

// The alias gives the box test a suite name of its own, so it runs with this shorter list and not
// with the one for EveryKind.
INSTANTIATE_TEST_SUITE_P(Kinds, BoxHolder, ::testing::Values("green_rope", "ice_rope", "purple_rope", "blue_rope"));

}  // namespace
}  // namespace hands_testing

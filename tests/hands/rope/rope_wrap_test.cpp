#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "hands/rope/rope_hand_fixture.h"
#include "hands/rope/wrap_rope_hand_controller.h"

#include <functional>

namespace hands_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kThumb{270, 600};  // Canvas units, inside the left touch area.

/// A wrap hand (the yellow one unless told) with a normal enemy 7 m ahead.
class WrapHand : public RopeHandAndEnemies {
protected:
    explicit WrapHand(const char* handTemplate = "templates/hands/rope/yellow_rope_left")
        : RopeHandAndEnemies(handTemplate) {
        wrap = dynamic_cast<hands::WrapRopeHandController*>(hand);
        enemy = AddEnemy(7.0f);
    }
    /// Presses and holds until the hand wraps the enemy.
    void ReachAndWrap() {
        Press(kThumb);
        for (int i = 0; i < 60 && !wrap->IsOnSpline(); ++i) Steps(1);
        ASSERT_TRUE(wrap->IsOnSpline());
    }
    /// Holds on until the far end, where the roll starts the slams.
    void WrapIntoSlams() {
        ReachAndWrap();
        for (int i = 0; i < 120 && !wrap->IsSmashing() && wrap->IsOnSpline(); ++i) {
            SeedRolls(0, 45);
            Steps(1);
        }
        ASSERT_TRUE(wrap->IsSmashing());
    }
    float StickHeight() const { return wrap->StickBody()->Owner().Transform().Position().y; }
    /// The hand is free: a press sends it out again.
    void ExpectItReachesAgain() {
        Release();
        Steps(60);
        EXPECT_FALSE(wrap->IsOnSpline());
        EXPECT_FALSE(wrap->IsSmashing());
        EXPECT_FALSE(wrap->HasStick());
        const float before = Reach();
        Press(kThumb);
        Steps(10);
        EXPECT_GT(Reach(), before + 1.0f);
        Release();
    }
    float Reach() const { return HandPosition().z - rig.Transform().Position().z; }

    hands::WrapRopeHandController* wrap = nullptr;
    enemies::Enemy* enemy = nullptr;
};

TEST_F(WrapHand, RidesTheSqueezeSplineWhileTheFingerIsDownAndSqueezesTheEnemyAtTheFarEnd) {
    ASSERT_NE(wrap, nullptr);
    ReachAndWrap();
    EXPECT_TRUE(enemy->IsStuck());
    EXPECT_FALSE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());
    const float wrapLength = RopeLength();
    float longest = 0;
    for (int i = 0; i < 120 && enemy->IsAlive(); ++i) {
        SeedRolls(45, 100);  // Rolls of 45 and more squeeze.
        Steps(1);
        longest = std::max(longest, RopeLength());
    }
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(wrap->IsOnSpline());
    EXPECT_LE(longest, wrapLength + wrap->SplineController()->GetSpline()->Length() + 1e-3f);
    // The death ends the hold: a later death is none of the hand's business.
    enemies::Enemy* other = AddEnemy(12.0f, 3.0f);
    other->ForceKill();
    ExpectItReachesAgain();
}

TEST_F(WrapHand, TouchingALiveEnemyWithTheFingerUpDoesNotWrapIt) {
    Press(kThumb);
    Steps(4);
    Release();  // Coming back: the hand passes by the enemy with the finger up.
    enemy->Transform().SetPosition(HandPosition() + Vec3(0.0f, -1.0f, -0.3f));
    Steps(30);
    EXPECT_FALSE(wrap->IsOnSpline());
    EXPECT_FALSE(enemy->IsStuck());
}

TEST_F(WrapHand, LettingGoBeforeTheFarEndBringsTheHandBackAndPutsTheEnemyDownAlive) {
    ReachAndWrap();
    Steps(5);
    Release();
    for (int i = 0; i < 60 && wrap->IsOnSpline(); ++i) Steps(1);
    EXPECT_FALSE(wrap->IsOnSpline());
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_FALSE(enemy->IsStuck());
    EXPECT_FALSE(wrap->HasBone());
}

TEST_F(WrapHand, SlamsTheEnemyThreeTimesThenLiftsAndThrowsIt) {
    WrapIntoSlams();
    EXPECT_TRUE(enemy->IsSmashing());
    int slams = 0;
    float lowest = 100.0f, highest = 0.0f;
    for (int i = 0; i < 400 && wrap->HasStick(); ++i) {
        Steps(1);
        slams = wrap->SmashedCount() > slams ? wrap->SmashedCount() : slams;
        lowest = std::min(lowest, StickHeight());
        highest = std::max(highest, StickHeight());
    }
    EXPECT_EQ(slams, 3);
    EXPECT_LT(lowest, 0.5f);   // Down to the floor and the enemy's floor offset.
    EXPECT_GT(highest, 5.0f);  // Up 5 m above that.
    EXPECT_FALSE(wrap->IsSmashing());
    EXPECT_FALSE(enemy->IsStuck());
    EXPECT_TRUE(enemy->IsThrown());
}

// Whatever ends a hold in the middle of the slams (or of the wrap), the hand is free to move again, and it no longer
// listens to deaths.
TEST_F(WrapHand, DeathResetOrANewLevelDuringTheSlamsLeaveTheHandWorking) {
    enemy->Owner().SetActive(false);
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"death", [this] { enemy->ForceKill(); }},
        {"reset", [this] { hand->ResetHand(); }},
        // A new level takes the old one's enemies away; one left in reach of the held finger would be wrapped again.
        {"new level",
         [this] {
             enemy->Owner().SetActive(false);
             data::Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
         }},
        {"loading screen", [] { data::Hub::LoadingScreenAppeared.Raise(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        enemy = AddEnemy(7.0f);
        WrapIntoSlams();
        Steps(10);
        end();
        Steps(2);
        EXPECT_FALSE(wrap->IsSmashing());
        EXPECT_FALSE(wrap->IsOnSpline());
        ExpectItReachesAgain();
        enemy->Owner().SetActive(false);  // Out of the way of the next case.
        Steps(40);
    }
}

}  // namespace
}  // namespace hands_testing

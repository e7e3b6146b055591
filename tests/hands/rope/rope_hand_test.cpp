#include "data/debug_options.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/ragdoll/ragdoll.h"
#include "levels/creative/hoop_throw.h"

#include <string>
#include <vector>
#include "hands/rope/rope_hand_fixture.h"

namespace hands_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kThumb{270, 600};  // Canvas units, inside the left touch area.

TEST_F(RopeHandFixture, StretchesAlongTheDragAtOnceAndFliesBackHomeOnRelease) {
    const Vec3 home = HomeWorld();
    EXPECT_EQ(HandPosition(), home);
    EXPECT_NEAR(RopeLength(), hand->StartLength(), 1e-4f);

    Press(kThumb);
    const float afterPress = Reach();
    EXPECT_GT(afterPress, home.z + 0.2f);  // Out within the press's own step.
    Drag(kThumb + Vec2(120, 0));
    const float sideways = HandPosition().x;
    Steps(1);
    EXPECT_GT(HandPosition().x, sideways + 0.05f);  // The drag steers within the next step.

    Steps(20);
    EXPECT_GT(Reach(), 6.0f);
    // The rope follows the hand: its rest length is home's plus the distance out.
    EXPECT_NEAR(RopeLength(), hand->StartLength() + hand->PassedDistance(), 0.35f);
    EXPECT_TRUE(hand->Components()->GetHandVisual()->IsAttacking());

    Release();
    Steps(45);
    EXPECT_TRUE(hand->IsOnStart());
    EXPECT_EQ(HandPosition(), home);
    EXPECT_NEAR(RopeLength(), hand->StartLength(), 1e-4f);
    EXPECT_FALSE(hand->Components()->GetHandVisual()->IsAttacking());
    EXPECT_TRUE(hand->HandBody()->IsFullyFrozen());
}

TEST_F(RopeHandFixture, TheStickCountsAsHeldOnlyWithBothAxesOffCentreYetSteersAlongOne) {
    Press(kThumb);
    Drag(kThumb + Vec2(120, 0));
    const float x = HandPosition().x;
    Steps(2);
    EXPECT_FALSE(hand->HasInput());
    EXPECT_GT(HandPosition().x, x + 0.1f);
    Drag(kThumb + Vec2(80, 80));
    Steps(1);
    EXPECT_TRUE(hand->HasInput());
    Release();
}

TEST_F(RopeHandFixture, AHandAtHomeRidesAlongWithTheRig) {
    data::Hub::PlatformChangeStart.Raise(engine::Ref<levels::ControlPoint>());
    for (int i = 0; i < 50; ++i) {
        rig.Transform().SetPosition(rig.Transform().Position() + Vec3(0.0f, 0.0f, 0.1f));
        rig.Transform().SetEulerAngles({0.0f, float(i) * 0.5f, 0.0f});
        Steps(1);
        EXPECT_LT(glm::distance(HandObject().Transform().LocalPosition(), hand->StartPos()), 0.01f) << i;
    }
    data::Hub::PlatformChangeEnd.Raise(false);
    Steps(2);
    EXPECT_LT(glm::distance(HandPosition(), HomeWorld()), 0.01f);
    EXPECT_NEAR(RopeLength(), hand->StartLength(), 1e-3f);
}

TEST_F(RopeHandFixture, TheRopeStopsGrowingPastItsMaximumLengthButTheHandStillSteers) {
    const float maxLength = hand->Config()->MaxLength();
    Press(kThumb);
    Steps(100);
    EXPECT_TRUE(hand->ReachedMaxLength());
    // Grows by one step's travel at most past the limit, and its rope with it.
    EXPECT_LT(hand->PassedDistance(), maxLength + 0.31f);
    EXPECT_LT(RopeLength(), hand->StartLength() + maxLength + 0.31f);
    const float reach = Reach();
    Drag(kThumb + Vec2(0, 120));
    const float height = HandPosition().y;
    Steps(5);
    EXPECT_GT(HandPosition().y, height + 0.2f);
    EXPECT_NEAR(Reach(), reach, 0.35f);
    Release();
}

TEST_F(RopeHandFixture, GrabsABoxInReachCarriesItToItsRestingPointAndThrowsItAtTheNextTap) {
    engine::SceneObject& box = Box(5.0f);
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    ASSERT_TRUE(hand->HasStick());
    EXPECT_TRUE(hand->HasObstacle());
    EXPECT_FALSE(hand->Components()->GetHandVisual()->IsAttacking());
    EXPECT_TRUE(hand->Components()->GetHandVisual()->IsGrabbed());
    Release();
    Steps(45);
    // Home is the resting point while holding; the box hangs on.
    EXPECT_LT(glm::distance(HandPosition(), StickWorld()), 0.02f);
    EXPECT_LT(glm::distance(box.Transform().Position(), HandPosition()), 1.6f);
    EXPECT_NEAR(RopeLength(), 0.9f * hand->StartLength() + glm::distance(StickWorld(), HomeWorld()), 0.45f);

    Tap(kThumb);
    EXPECT_FALSE(hand->HasStick());
    auto* body = box.GetComponent<engine::RigidBody>();
    EXPECT_GT(body->Velocity().z, 12.0f);  // 23 N s forward on 1.5 kg.
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1.0f);
    // For ten steps from the tap the hand cannot take hold again.
    auto* trigger = HandObject().GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(trigger->Enabled());
    Steps(9);
    EXPECT_TRUE(trigger->Enabled());
    EXPECT_FALSE(hand->ShouldThrow());
}

TEST_F(RopeHandFixture, DuringTheFirstTutorialTheHandReportsItsGrabItsReturnsHomeAndItsThrow) {
    std::vector<std::string> heard;
    data::Hub::FirstTutorialGrab.Listen(this, [&] { heard.push_back("grab"); });
    data::Hub::FirstTutorialHandReachedStart.Listen(this, [&] { heard.push_back("home"); });
    data::Hub::FirstTutorialThrow.Listen(this, [&] { heard.push_back("throw"); });
    data::PlayerProfile::TutorialActive = true;
    Box(5.0f);
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    Release();
    Steps(45);
    Tap(kThumb);
    data::PlayerProfile::TutorialActive = false;
    // The press of the tap takes the hand off its resting point for a step, so it may come home once more.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "grab");
    EXPECT_EQ(heard[1], "home");
    EXPECT_EQ(heard.back(), "throw");
    data::Hub::FirstTutorialGrab.RemoveAll(this);
    data::Hub::FirstTutorialHandReachedStart.RemoveAll(this);
    data::Hub::FirstTutorialThrow.RemoveAll(this);
}

// The tutorial switches the hand's input off when it hears of the grab, and that release ends the press; a press still
// short enough to be a tap must not throw what the hand has just taken.
TEST_F(RopeHandFixture, InTheTutorialAQuickGrabIsAnnouncedBeforeTheHandHoldsSoTheInputSwitchOffThrowsNothing) {
    data::PlayerProfile::TutorialActive = true;
    bool heldWhenHeard = true;
    data::Hub::FirstTutorialGrab.Listen(this, [&] {
        heldWhenHeard = hand->HasStick();
        touchArea->SetActive(false);
    });
    Box(1.5f);
    Press(kThumb);
    for (int i = 0; i < 8 && !hand->HasStick(); ++i) Steps(1);
    data::PlayerProfile::TutorialActive = false;
    data::Hub::FirstTutorialGrab.RemoveAll(this);
    EXPECT_FALSE(heldWhenHeard);
    EXPECT_TRUE(hand->HasStick());
    EXPECT_TRUE(hand->HasObstacle());
    EXPECT_FALSE(hand->ShouldThrow());
}

TEST_F(RopeHandFixture, ASlotSwitchedOnAgainInARunningLevelStepsAndTouchesAtOnce) {
    slot->ToggleControl(false);
    EXPECT_FALSE(slotObject->ActiveSelf());
    EXPECT_FALSE(hand->IsSubscribedOnUpdate());
    EXPECT_FALSE(hand->IsActivated());
    Steps(5);

    slot->ToggleControl(true);  // No new level start.
    EXPECT_TRUE(hand->IsActivated());
    EXPECT_TRUE(hand->IsSubscribedOnUpdate());
    EXPECT_TRUE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());
    auto* subscriber = slotObject->GetComponentInChildren<hands::RopeFixedUpdateSubscriber>();
    Steps(29);
    EXPECT_FALSE(subscriber->IsJoined());
    Steps(2);
    EXPECT_TRUE(subscriber->IsJoined());

    engine::SceneObject& box = Box(4.0f);
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    EXPECT_TRUE(hand->HasStick());
    EXPECT_GT(glm::distance(box.Transform().Position(), HomeWorld()), 1.0f);
    Release();
}

TEST_F(RopeHandFixture, TheSlotNamesItsHandAndTakesSkinsFromItsList) {
    EXPECT_EQ(slot->HandId(), "GreenRope");
    ASSERT_TRUE(slot->HasSkins());
    EXPECT_NO_THROW(slot->SetHandSkin(std::string("GreenRope_gold")));
    EXPECT_NO_THROW(slot->SetHandSkin(std::string("NoSuchSkin")));  // The list's default.
}

TEST_F(RopeHandFixture, ForcingTheHandStateLetsItsStepRunWithoutJoiningTheLoop) {
    slot->ToggleControl(false);
    slot->ForceToggleHandState(true);
    EXPECT_TRUE(hand->GameStarted());
    EXPECT_FALSE(hand->IsSubscribedOnUpdate());
    slot->ResetRopeGrab();
    EXPECT_FALSE(hand->ShouldThrow());
    EXPECT_FALSE(hand->HasStick());
}

}  // namespace
}  // namespace hands_testing

namespace hands_testing {
namespace {

class RopeHandAndEnemy : public RopeHandAndEnemies {
protected:
    RopeHandAndEnemy() { enemy = AddEnemy(7.0f); }
    engine::Vec3 Hips() const { return enemy->Body().RootBone().Position(); }
    /// Sends the hand straight out until it holds something.
    void Reach() {
        Press(kThumb);
        for (int i = 0; i < 50 && !hand->HasStick(); ++i) Steps(1);
    }

    enemies::Enemy* enemy = nullptr;
};

TEST_F(RopeHandAndEnemies, AHeldEnemySwingsFromTheHandWithoutDraggingItAndFliesOffWithTheThrowForce) {
    enemies::Enemy* enemy = AddEnemy(6.0f);
    const auto hips = [&] { return enemy->Body().RootBone().Position(); };
    Press(kThumb);
    for (int i = 0; i < 40 && !hand->HasStick(); ++i) Steps(1);
    ASSERT_TRUE(hand->HasBone());
    Release();
    // Back to its resting point as fast as an empty hand would come: the enemy does not hold it back.
    int steps = 0;
    while (glm::distance(HandPosition(), StickWorld()) > 0.02f && steps < 60) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 40);
    EXPECT_LT(glm::distance(hips(), HandPosition()), 1.6f);
    Steps(50);
    EXPECT_LT(glm::distance(HandPosition(), StickWorld()), 0.02f);

    Tap(kThumb);
    Steps(2);
    const Vec3 thrown = hips();
    Steps(10);
    EXPECT_GT((hips().z - thrown.z) / 0.2f, 3.0f);  // Metres a second forward.
}

TEST_F(RopeHandAndEnemy, TakesTheEnemyByABoneCarriesItBackAndThrowsItForward) {
    Reach();
    ASSERT_TRUE(hand->HasBone());
    EXPECT_TRUE(enemy->IsStuck());
    EXPECT_EQ(stuckCount, 1);
    EXPECT_FALSE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());
    Release();
    Steps(60);
    EXPECT_LT(glm::distance(HandPosition(), StickWorld()), 0.02f);
    EXPECT_LT(glm::distance(Hips(), HandPosition()), 2.0f);  // It came along.

    const engine::Vec3 before = Hips();
    Tap(kThumb);
    EXPECT_FALSE(hand->HasBone());
    EXPECT_FALSE(enemy->IsStuck());
    Steps(15);
    EXPECT_GT(Hips().z - before.z, 1.0f);  // Thrown forward, away from the player.
}

// With the creative mode's hoop throw on, the released enemy rides a copy of the hand's carrier, which the throw step
// launches; the hand is free again at once.
TEST_F(RopeHandAndEnemy, WithTheHoopThrowOnTheReleasedEnemyGoesOntoACopyOfTheCarrier) {
    Reach();
    ASSERT_TRUE(hand->HasBone());
    Release();
    Steps(60);
    data::DebugOptions::Current().ThrowInBasket = true;
    Tap(kThumb);
    data::DebugOptions::Current().ThrowInBasket = false;
    std::vector<levels::CreativeStickEnemyMover*> carriers;
    scene.FindComponents(carriers);  // Active ones only: the rig's own carrier stays off.
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]->Owner().Parent(), nullptr);  // Launched: out of the rig.
    ASSERT_EQ(carriers[0]->StickEnemiesList().size(), 1u);
    EXPECT_EQ(carriers[0]->StickEnemiesList()[0].TryGet(), enemy);
    EXPECT_FALSE(hand->HasBone());
    EXPECT_FALSE(hand->HasStick());
    EXPECT_TRUE(hand->ShouldThrow());
    EXPECT_TRUE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(RopeHandAndEnemy, AHeldEnemyThatDiesFreesTheHandWithoutAThrow) {
    Reach();
    ASSERT_TRUE(hand->HasBone());
    enemy->ForceCanDie();  // A held enemy is kept alive unless told otherwise.
    enemy->Kill();
    ASSERT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(hand->HasStick());
    EXPECT_FALSE(hand->HasBone());
    EXPECT_FALSE(hand->ShouldThrow());
    EXPECT_TRUE(HandObject().GetComponent<engine::BoxCollider>()->Enabled());
    Release();
}

}  // namespace
}  // namespace hands_testing

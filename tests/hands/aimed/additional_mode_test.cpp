/*
 * Drives the left light hand through scripted touches while its slot is in additional mode, and
 * checks when it takes hold of an enemy, how long it keeps it and what makes it let go. The
 * fixture records the hub's pickup and drop events as "up" and "drop" in one list, so a test can
 * compare the hand's state with the order of events. The tutorial case switches additional mode
 * off again and counts attack events instead.
 */
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "hands/aimed/beam_rig.h"

#include <string>
#include <vector>

namespace {

// The left light hand in its additional mode and an enemy standing on a floor where the beam rests.
constexpr const char* kArena = R"({"name": "Rig", "children": [
  {"name": "Slot", "position": [-0.5, 2.4, 0], "template": "templates/hands/aimed/light_hand_left",
   "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaLeft"}}}},
  {"name": "Floor", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
  {"name": "Enemy", "position": [-0.5, 0, 9], "rotation": [0, 180, 0], "template": "templates/enemies/normal"},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";

class AdditionalMode : public aimed_testing::BeamRig {
protected:
    AdditionalMode() : BeamRig(kArena) {
        enemy = rig->FindChild("Enemy")->GetComponent<enemies::Enemy>();
        // The address of `events` is the key for both listeners, whose callbacks capture this
        // fixture. The destructor must remove them under the same key, or a later event would
        // write into a destroyed list.
        data::Hub::RirirHandEnemyPickup.Listen(&events,
                                               [this](engine::Ref<enemies::Enemy>) { events.push_back("up"); });
        data::Hub::RirirHandEnemyDrop.Listen(&events,
                                             [this](engine::Ref<enemies::Enemy>) { events.push_back("drop"); });
        slot->ToggleHandType(true);
        // The beam rests 1.2 m below the hand, 12 m ahead: aim it down at the enemy's chest.
        Frame(30);
    }
    ~AdditionalMode() override {
        data::Hub::RirirHandEnemyPickup.RemoveAll(&events);
        data::Hub::RirirHandEnemyDrop.RemoveAll(&events);
    }
    /// Presses and drags so that the target drops onto the enemy.
    void Aim() {
        Down(0, area);
        Move(0, area + engine::Vec2(0, 1));
        Move(0, area + engine::Vec2(0, -0.02f * 540));
    }
    /// Frames until the hand holds the enemy, at most a second.
    bool PickUp() {
        Aim();
        // 60 frames of 1/60 s make the one second, and the loop stops as soon as the enemy is
        // held. The finger is still down on return, so the caller decides when to lift it.
        for (int i = 0; i < 60 && !hand->HasStuckEnemy(); ++i) Frame();
        return hand->HasStuckEnemy();
    }

    enemies::Enemy* enemy = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdditionalMode, TheBeamPicksTheEnemyUpAndHoldsItAWhileAfterTheFingerLifts) {
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(PickUp());
    EXPECT_TRUE(enemy->IsStuck());
    EXPECT_EQ(events, std::vector<std::string>{"up"});
    float health = enemy->CurrentHealth();
    Steps(10);
    EXPECT_LT(enemy->CurrentHealth(), health) << "the held enemy takes the beam";

    Up(0);
    // Five steps are 0.1 s after the lift and the fifteen below bring it to 0.4 s, so the end
    // delay has to run out between those two moments.
    Steps(5);
    EXPECT_TRUE(hand->HasStuckEnemy()) << "still held within the end delay";
    EXPECT_TRUE(slot->TakesAim());
    Steps(15);
    EXPECT_FALSE(hand->HasStuckEnemy());
    EXPECT_FALSE(slot->TakesAim());
    EXPECT_FALSE(enemy->IsStuck());
    EXPECT_EQ(events, (std::vector<std::string>{"up", "drop"}));
}

TEST_F(AdditionalMode, ATapThrowsTheHeldEnemyAndATapWithNothingHeldDoesNothing) {
    Down(0, area);
    Up(0);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(PickUp());
    // The release follows PickUp directly, where the test above keeps holding for ten more steps;
    // the shorter press is what makes this one a tap.
    Up(0);
    EXPECT_FALSE(hand->HasStuckEnemy()) << "the short release was a tap";
    EXPECT_TRUE(enemy->IsThrown());
    EXPECT_EQ(events, (std::vector<std::string>{"up", "drop"}));
}

TEST_F(AdditionalMode, ABoosterPickupLetsTheEnemyGoWithoutADropEvent) {
    ASSERT_TRUE(PickUp());
    slot->ResetRopeGrab();
    EXPECT_FALSE(hand->HasStuckEnemy());
    EXPECT_EQ(events, std::vector<std::string>{"up"});
    Up(0);
    Steps(20);
    EXPECT_EQ(events, std::vector<std::string>{"up"}) << "nothing left to drop when the finger lifts";
}

TEST_F(AdditionalMode, AHeldEnemyThatDiesIsLetGo) {
    ASSERT_TRUE(PickUp());
    enemy->ForceCanDie();
    enemy->TakeDamage(enemy->CurrentHealth() + 1);
    Frame();
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(hand->HasStuckEnemy());
    EXPECT_EQ(events.back(), "drop");
}

TEST_F(AdditionalMode, DuringTheTutorialAnEnemyHitTellsTheTutorial) {
    slot->ToggleHandType(false);
    int attacks = 0;
    data::Hub::FirstTutorialAttack.Listen(&attacks, [&attacks] { ++attacks; });
    Aim();
    Steps(3);
    EXPECT_EQ(attacks, 0) << "not outside the tutorial";
    // The flag and the event are static and outlive the test, so both are put back at the end. A
    // fatal assertion in between would skip that and leave a listener that refers to a dead local.
    data::PlayerProfile::TutorialActive = true;
    float before = enemy->CurrentHealth();
    Steps(5);
    EXPECT_LT(enemy->CurrentHealth(), before);
    EXPECT_GT(attacks, 0);
    EXPECT_LE(attacks, 6) << "at most once a step";
    data::PlayerProfile::TutorialActive = false;
    data::Hub::FirstTutorialAttack.RemoveAll(&attacks);
}

}  // namespace

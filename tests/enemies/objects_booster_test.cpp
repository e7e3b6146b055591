#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/objects/booster.h"
#include "enemy_arena.h"
#include "hands/booster/booster_hand.h"

#include <string>
#include <vector>

namespace enemies::testing {
namespace {

using data::Hub;
using data::PlayerProfile;

/// A booster in a scene without a features manager: every pair counts as unlocked, so it rotates.
class BoosterArena : public EnemyArena {
protected:
    BoosterArena() {
        PlayerProfile::Init();
        app.RunFrame(0.02f);
        booster = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/booster"),
                                      {0.0f, 0.0f, 0.0f}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                      .GetComponent<Booster>();
        PlayerProfile::SetSelectedLeftHandId("GreenRope");
        PlayerProfile::SetSelectedRightHandId("LightHand");
    }
    void Unlock(std::initializer_list<const char*> ids) {
        PlayerProfile::UnlockedHandIds() = {};
        for (const char* id : ids) PlayerProfile::UnlockedHandIds().Add(id);
    }
    std::string Offer() {
        Hub::LevelStarted.Raise();
        app.RunFrame(0.02f);
        if (!booster->Owner().ActiveSelf()) return "hidden";
        const data::Feature& pair = booster->BoosterFeature();
        return pair.FirstHand->Id() + "+" + pair.SecondHand->Id();
    }
    Booster* booster = nullptr;
};

TEST_F(BoosterArena, WithEveryPairUnlockedItRotatesThroughThePairsThePlayerIsNotUsing) {
    // Candidates: the unlocked hands but the selected ones and their counterparts. The index starts at 0.
    Unlock({"GreenRope", "LightHand", "RedRope", "OrangeRope"});
    EXPECT_EQ(Offer(), "OrangeRope+AirHand");
    EXPECT_EQ(Offer(), "RedRope+FireHand");
    EXPECT_EQ(Offer(), "OrangeRope+AirHand");
    EXPECT_EQ(PlayerProfile::BoosterHandsIndex(), 1);
    EXPECT_EQ(booster->BoosterFeature().LevelsToUnlock, 0);
    EXPECT_TRUE(booster->Owner().FindChild("Float/Left/orange_rope")->ActiveSelf());
    EXPECT_FALSE(booster->Owner().FindChild("Float/Left/red_rope")->ActiveSelf());

    PlayerProfile::SetSelectedLeftHandId("OrangeRope");
    EXPECT_EQ(Offer(), "RedRope+FireHand") << "a pair of the selected hands is never offered";
}

TEST_F(BoosterArena, WhenNoPairQualifiesItStaysHiddenAndTheRotationKeepsItsPlace) {
    Unlock({"GreenRope", "LightHand"});
    PlayerProfile::SetBoosterHandsIndex(3);
    EXPECT_EQ(Offer(), "hidden");
    EXPECT_EQ(PlayerProfile::BoosterHandsIndex(), 3);
}

TEST_F(BoosterArena, APickupAnnouncesThePairItShowedAndHidesEveryBooster) {
    Unlock({"GreenRope", "LightHand", "RedRope", "OrangeRope"});
    Booster& second =
        *engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/booster"),
                             {4.0f, 0.0f, 0.0f}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
             .GetComponent<Booster>();
    const std::string shown = Offer();
    ASSERT_TRUE(second.Owner().ActiveSelf());
    std::vector<std::string> picked;
    Hub::BoosterPickup.Listen(
        this, [&](data::Feature pair) { picked.push_back(pair.FirstHand->Id() + "+" + pair.SecondHand->Id()); });
    booster->TakeDamage(booster->CurrentHealth());
    // Each booster's own handler chooses again into its field; the announcement carries the pair that was shown.
    EXPECT_EQ(picked, (std::vector<std::string>{shown}));
    EXPECT_FALSE(booster->Owner().ActiveSelf());
    EXPECT_FALSE(second.Owner().ActiveSelf());
}

TEST_F(BoosterArena, AFloatingHandIdlesAndThenAttacksForItsDuration) {
    Unlock({"GreenRope", "LightHand", "RedRope"});
    ASSERT_EQ(Offer(), "RedRope+FireHand");
    auto& hand = *booster->Owner().FindChild("Float/Left/red_rope")->GetComponent<hands::BoosterHand>();
    std::vector<int> changes;  // Frames at which the attack flag flips, at 50 frames a second.
    bool attacking = hand.IsAttacking();
    for (int frame = 1; frame <= 250; ++frame) {
        app.RunFrame(0.02f);
        if (hand.IsAttacking() != attacking) changes.push_back(frame);
        attacking = hand.IsAttacking();
    }
    // The template's period is 1.6 s and its attack 0.45 s; each cycle runs from the frame that ended the last.
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 80, 1);
    EXPECT_NEAR(changes[1] - changes[0], 23, 1);
    EXPECT_NEAR(changes[2] - changes[1], 80, 1);
}

}  // namespace
}  // namespace enemies::testing

/*
 * Runs the win screen's unlock stage and booster stage inside the loaded game, showing and hiding
 * them directly instead of winning a level. The tests set the saved progress or raise a booster
 * pickup, call Toggle, let time pass and then look at buttons, percent text and completion counts.
 * A stage with nothing to offer completes inside its own Toggle call, so the counts can change
 * before that call returns.
 */
#include "../levels/game_fixture.h"
#include "data/debug_options.h"
#include "data/features_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/stages/booster_stage.h"
#include "ui/stages/unlock_feature_stage.h"

#include <string>

namespace {

using data::Hub;
using data::PlayerProfile;

/// The win screen's two stages as the game scene holds them, shown by hand.
class UnlockStages : public levels_testing::GameFixture {
protected:
    void SetUp() override {
        LoadGame(0, 0);
        engine::Scene& game = *engine::Scenes::Find("game");
        // The argument true takes in inactive objects, as the stages may be hidden at this point.
        unlock = game.FindComponent<ui::UnlockFeatureStage>(true);
        booster = game.FindComponent<ui::BoosterStage>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(unlock && booster);
        // The win screen's fader shows its root before it runs the stages.
        unlock->Owner().Parent()->SetActive(true);
        unlock->AddCompleted(this, &UnlockStages::OnUnlockCompleted);
        booster->AddCompleted(this, &UnlockStages::OnBoosterCompleted);
    }
    void OnUnlockCompleted() { ++unlockCompleted; }
    void OnBoosterCompleted() { ++boosterCompleted; }
    /// The pair at `index` of the feature list, with `progress` percent saved.
    static void Unlocking(int32_t index, int32_t progress) {
        data::FeatureData saved;
        saved.Index = index;
        saved.Progress = progress;
        PlayerProfile::SetUnlockingFeatureData(saved);
    }
    bool Shown(const char* button) const { return unlock->Owner().FindChild(button)->ActiveSelf(); }
    std::string Percent() const {
        return unlock->Owner().FindChild("Progress/Percent")->GetComponent<engine::Text>()->Content();
    }

    // The loaded scene owns both stages; the fixture only points at them.
    ui::UnlockFeatureStage* unlock = nullptr;
    ui::BoosterStage* booster = nullptr;
    int unlockCompleted = 0;
    int boosterCompleted = 0;
};

TEST_F(UnlockStages, AWonLevelFillsItsShareInOneSecondAndThenOffersTheRest) {
    struct Case {
        int32_t before;
        const char* after;
        bool unlocked;
    };
    // The fourth pair takes five levels: 20 a level, and never more than what is left.
    for (const Case& row : {Case{60, "80%", false}, Case{90, "100%", true}}) {
        Unlocking(3, row.before);
        unlock->Toggle(true);
        EXPECT_FALSE(Shown("UnlockNow") || Shown("Continue") || Shown("NoThanks")) << row.before;
        Seconds(0.5f);
        EXPECT_NE(Percent(), row.after) << "still filling";
        // Together with the half second before, 1.05 seconds have passed, just over the one second
        // the filling takes.
        Seconds(0.55f);
        EXPECT_EQ(Percent(), row.after);
        EXPECT_EQ(Shown("Continue"), row.unlocked) << row.before;
        EXPECT_EQ(Shown("UnlockNow"), !row.unlocked) << row.before;
        EXPECT_FALSE(Shown("NoThanks")) << "the no-thanks button waits";
        // Only a pair that is still locked gets the late NoThanks button; an unlocked one has just
        // Continue.
        Seconds(2.6f);
        EXPECT_EQ(Shown("NoThanks"), !row.unlocked);
        // Hiding the stage lets the next case start from a fresh show.
        unlock->Toggle(false);
    }
    // Neither filling up nor hiding completes the stage, and no button was pressed here.
    EXPECT_EQ(unlockCompleted, 0);
}

TEST_F(UnlockStages, TheUnlockStagePassesAtOnceWhenNoPairIsLocked) {
    data::Feature next;
    // Each pass unlocks the pair it was just given, so the loop ends when none is left.
    while (data::FeaturesManager::Instance()->GetNextLockedFeature(next))
        data::FeaturesManager::Instance()->UnlockFeature(next);
    // Read after the loop, so that changes made by the unlocking itself do not count as progress.
    const data::FeatureData before = PlayerProfile::UnlockingFeatureData();
    unlock->Toggle(true);
    // Completed inside its own show (the win screen's list, hearing it, shows it once more on its way on).
    EXPECT_GE(unlockCompleted, 1);
    EXPECT_TRUE(unlock->IsCompleted());
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, before.Progress) << "no progress is added";
}

TEST_F(UnlockStages, TheBoosterStageOffersOnlyAnArmedLockedPick) {
    data::Feature locked;
    ASSERT_TRUE(data::FeaturesManager::Instance()->GetNextLockedFeature(locked));
    booster->Toggle(true);
    EXPECT_EQ(boosterCompleted, 1) << "nothing armed: it passes inside its show";
    EXPECT_FALSE(booster->Owner().ActiveSelf());

    // The pickup arms the stage, and the next Toggle shows it instead of passing.
    Hub::BoosterPickup.Raise(locked);
    EXPECT_TRUE(booster->GotFeature());
    booster->Toggle(true);
    EXPECT_TRUE(booster->Owner().ActiveSelf());
    EXPECT_FALSE(booster->Owner().FindChild("NoThanks")->ActiveSelf());
    Seconds(2.1f);
    EXPECT_TRUE(booster->Owner().FindChild("NoThanks")->ActiveSelf());
    // Invoke presses the button without a touch. The count goes from 1, the empty pass above, to
    // 2.
    booster->Owner().FindChild("NoThanks")->GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(boosterCompleted, 2);
    booster->Toggle(false);
    EXPECT_FALSE(booster->GotFeature()) << "hiding disarms it";

    // A pick of a pair already unlocked disarms an earlier locked pick.
    Hub::BoosterPickup.Raise(locked);
    // A copy is unlocked and picked, while the pick made just before was of the still locked pair.
    data::Feature owned = locked;
    data::FeaturesManager::Instance()->UnlockFeature(owned);
    Hub::BoosterPickup.Raise(owned);
    EXPECT_FALSE(booster->GotFeature());
}

TEST_F(UnlockStages, KeepingTheBoostersPairUnlocksItAndTheHandsStayAfterTheLevel) {
    data::DebugOptions::Current().NoAds = true;  // The video's reward comes at once.
    data::Feature locked;
    ASSERT_TRUE(data::FeaturesManager::Instance()->GetNextLockedFeature(locked));
    Hub::LevelStarted.Raise();
    Hub::BoosterPickup.Raise(locked);
    Seconds(0.2f);
    booster->Toggle(true);
    // With the reward coming at once, the unlock and the completion both happen inside this call,
    // so they can be checked without waiting.
    booster->Owner().FindChild("Keep")->GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(boosterCompleted, 1);
    EXPECT_TRUE(data::FeaturesManager::IsUnlocked(locked));
    // The hands are checked only after the next level is asked for, since a booster that was
    // merely borrowed would be given back by then.
    Hub::LoadLevel.Raise();
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), locked.FirstHand->Id());
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), locked.SecondHand->Id());
}

}  // namespace

/*
 * Checks how a level's coins and kills reach the player's profile, and how pooled objects still in
 * use are given back at cleanup. The tests raise hub events straight away, and the effects are
 * expected within the call; just the test with a second tracker runs a frame. The tracker keeps a
 * level's total apart from what it has already credited, so repeated screen events add nothing
 * twice.
 */
#include "levels_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;

class Stats : public levels_testing::LevelsFixture {
protected:
    Stats() { LoadGame(); }
    levels::StatsTracker& Tracker() { return Get<levels::StatsTracker>(); }
};

TEST_F(Stats, TheLevelsCoinsReachTheProfileWhenTheScoresStageCompletes) {
    // Starting from 100 shows that the credit is added to the balance: 100 + 50 + 5 = 155. Until
    // the stage completes, the balance stays at 100.
    PlayerProfile::SetSoftCurrency(100);
    Hub::LevelStarted.Raise();
    Hub::CollectedCoins.Raise(50);
    Hub::CollectedCoins.Raise(5);
    Hub::CollectedMetaCoins.Raise(3);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
    Hub::ScoresStageCompleted.Raise();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 155);
    EXPECT_EQ(PlayerProfile::MetaCurrency(), 3);
    EXPECT_EQ(Tracker().CollectedCoins(), 55);
}

// Every close of the fail screen, and the scores stage after a revive, credit only what came since the last credit;
// the totals stay for the screens, and each credit still tells the profile's listeners.
TEST_F(Stats, CoinsAreCreditedOnceHoweverOftenTheScreensClose) {
    Hub::LevelStarted.Raise();
    Hub::CollectedCoins.Raise(40);
    Hub::FailScreenClosed.Raise();
    Hub::FailScreenClosed.Raise();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 40);
    // The second close credits nothing, yet it still raises the change event, hence two lines.
    EXPECT_EQ(hub.Take({"Profile.SoftCurrencyChanged"}).size(), 2u);
    // The total is now 90 with 40 already credited, so the first stage event adds 50 and the
    // second adds 0.
    Hub::CollectedCoins.Raise(50);
    Hub::ScoresStageCompleted.Raise();
    Hub::ScoresStageCompleted.Raise();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 90);
    EXPECT_EQ(Tracker().CollectedCoins(), 90);
    // A new level starts the count afresh.
    Hub::LevelStarted.Raise();
    // Both the total and the credited part restart, so the full 10 is added to the 90.
    Hub::CollectedCoins.Raise(10);
    Hub::ScoresStageCompleted.Raise();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
}

TEST_F(Stats, EveryEnemyDeathIsAKillAndASecondTrackerLeavesTheFirstAlone) {
    // Kills are counted without a look at the enemy, which may be null, and also before a level
    // has started.
    Hub::OnEnemyDied.Raise(nullptr);
    Hub::OnEnemyDied.Raise(nullptr);
    EXPECT_EQ(PlayerProfile::Killings(), 2);
    Hub::LevelStarted.Raise();
    Hub::CollectedCoins.Raise(5);
    engine::SceneObject& second = engine::SceneObject::Create("Second", *game);
    second.AddComponent<levels::StatsTracker>();
    // Within one frame the second tracker's whole object is gone, not just its component.
    Frames(1);
    EXPECT_EQ(game->Find("Second"), nullptr);
    EXPECT_EQ(levels::StatsTracker::Instance(), &Tracker());
    // Had the second tracker kept listening, this death would count twice and give 4 kills.
    Hub::OnEnemyDied.Raise(nullptr);
    Hub::ScoresStageCompleted.Raise();
    EXPECT_EQ(PlayerProfile::Killings(), 3);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 5);
}

/// A pooled element that hands out another while it is being given back.
struct Effect final : foundation::PooledObject {
    engine::Ref<Effect> chained;
    int decommissioned = 0;
    void Commission() override {
        SetIsCommissioned(true);
        levels::DynamicObjectsHandler::Instance()->Track(*this);
    }
    void Decommission() override {
        // Makes giving back twice harmless and keeps the counter exact.
        if (!IsCommissioned()) return;
        SetIsCommissioned(false);
        ++decommissioned;
        levels::DynamicObjectsHandler::Instance()->StopTracking(*this);
        // Comes last, when this element is no longer tracked. During a cleanup it makes the
        // handler track a new element while it is still giving others back.
        if (chained) chained->Commission();
    }
};

TEST_F(Stats, TheCleanupGivesBackWhatIsStillHandedOutAndWhatItHandsOutMeanwhile) {
    auto make = [&](const char* name) -> Effect& {
        return engine::SceneObject::Create(name, *game).AddComponent<Effect>();
    };
    Effect& early = make("Early");
    Effect& late = make("Late");
    Effect& chained = make("Chained");
    late.chained = &chained;
    levels::DynamicObjectsHandler& handler = *levels::DynamicObjectsHandler::Instance();
    early.Commission();
    early.Commission();  // tracked once
    late.Commission();
    EXPECT_EQ(handler.TrackedCount(), 2);
    early.Decommission();  // back on its own before the cleanup
    // Giving back late hands out chained, and this same cleanup has to return that one too,
    // leaving nothing tracked.
    Hub::Cleanup.Raise();
    EXPECT_EQ(early.decommissioned, 1);
    EXPECT_EQ(late.decommissioned, 1);
    EXPECT_EQ(chained.decommissioned, 1);
    EXPECT_FALSE(chained.IsCommissioned());
    EXPECT_EQ(handler.TrackedCount(), 0);
    Hub::Cleanup.Raise();
    EXPECT_EQ(late.decommissioned, 1);
}

}  // namespace

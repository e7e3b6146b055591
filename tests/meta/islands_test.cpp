/*
 * Checks the island building game from its arithmetic up to its screens. The first tests feed
 * single steps to an IslandBuilder record with no screen involved. The Islands fixture then plays
 * the real screen: holding the build button turns meta coins into progress, a finished island
 * offers a reward, and claiming it moves the active index on or starts a new loop. PassiveIncome
 * builds on that fixture and checks the coins that completed islands earn over time. The screen
 * tests set up the static PlayerProfile before opening a screen and read the results back from it.
 */
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "meta/islands/island_config.h"
#include "meta/islands/islands_meta_game.h"
#include "meta/passive_income/passive_income.h"
#include "ui/screens_fixture.h"

namespace {

using data::Hub;
using data::IslandBuilder;
using data::PlayerProfile;
using ui_testing::ScreensFixture;

// ---- The arithmetic of one build step ----

struct StepCase {
    const char* name;
    // Share of the current building done before the step, from 0 to 1.
    float progress;
    int32_t price, step;
    int32_t expectPriceLeft;  ///< After the step; -1 when the building completed.
    // Index of the current building after the step: 0 while the first is unfinished, 1 once it
    // completes.
    int32_t expectBuilding;
};

TEST(IslandBuilderSteps, AStepAddsItsShareAndABuildingCompletesAtTheLastPermille) {
    // Progress grows by step / price. In the third row 0.9985 + 1/1000 gives 0.9995, which already
    // completes the building. In the last row 0.5 + 90/100 gives 1.4, and the 0.4 too much is
    // lost.
    const StepCase cases[] = {
        {"half of 30", 0.0f, 30, 15, 15, 0},
        {"a quarter of 10 rounds half to even", 0.0f, 10, 2, 8, 0},  // 2.5 paid rounds to 2
        {"999.5 permille counts as done", 0.9985f, 1000, 1, -1, 1},
        {"999.4 permille does not", 0.998f, 1000, 1, 1, 0},
        {"a step past the price completes and drops the excess", 0.5f, 100, 90, -1, 1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With three buildings one step cannot finish the island, so the island callback can be
        // null.
        IslandBuilder record(3);
        record.buildProgress = c.progress;
        // Neither a real rest of the price nor the -1 of the table, so a step callback that did
        // not run fails the check.
        int32_t left = -2;
        bool completed = false;
        record.BuildCurrentBuilding(
            c.step, c.price, [&](int32_t, float, int32_t priceLeft, IslandBuilder) { left = priceLeft; },
            [&](int32_t, int32_t, IslandBuilder) { completed = true; }, nullptr);
        EXPECT_EQ(record.currentBuilding, c.expectBuilding);
        if (c.expectPriceLeft < 0) {
            EXPECT_TRUE(completed);
            EXPECT_EQ(record.buildProgress, 0.0f) << "nothing carries over to the next building";
        } else {
            EXPECT_EQ(left, c.expectPriceLeft);
        }
    }
}

TEST(IslandBuilderSteps, AFinishedIslandTakesNoFurtherSteps) {
    IslandBuilder record(2);
    int islandDone = 0;
    // Two steps at full price finish both buildings. The third and fourth must neither move the
    // index past 2 nor report the island again.
    for (int i = 0; i < 4; ++i) record.BuildCurrentBuilding(100, 100, nullptr, nullptr, [&] { ++islandDone; });
    EXPECT_EQ(record.currentBuilding, 2);
    EXPECT_EQ(islandDone, 1);
    EXPECT_FLOAT_EQ(record.TotalProgress(), 1.0f);
}

// ---- The islands screen from its real content ----

/// The authored islands: Sunny Shoal's buildings cost 60, 120, 180 and 240 meta coins and it pays 300 coins; each
/// completed island earns its own coins an hour (10, 15, 20).
class Islands : public ScreensFixture {
protected:
    Islands() {
        // The first level's generation lifts the start curtain.
        Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        // The pair of notices needs no real level: an empty reference and default metadata are
        // enough. The wait after it lets the curtain clear the screen before a test taps.
        Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
        Wait(2.5);
        Hub::RewardClaimed.Listen(this, [this] { ++claims; });
    }
    void Open() {
        Hub::ToggleIslandsMeta.Raise(true);
        Frame();
    }
    void HoldBuild(double seconds) {
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap("Islands/Root/Build");
        // A failed ASSERT leaves just this helper, so the test goes on without the hold and its
        // later checks fail too.
        ASSERT_TRUE(tap.error.empty()) << tap.error;
        engine::Input::QueuePress(7, tap.point);
        Wait(seconds);
        engine::Input::QueueRelease(7);
        Frame();
    }
    const IslandBuilder& Record(int i) { return PlayerProfile::IslandsProgression().at(static_cast<size_t>(i)); }
    int claims = 0;
};

TEST_F(Islands, HoldingTheButtonSpendsMetaCoinsOnTheActiveBuilding) {
    ASSERT_EQ(PlayerProfile::IslandsProgression().size(), 3u) << "a new profile gets a record per island";
    EXPECT_EQ(Record(0).totalBuildings, 4);
    // 60 of the 90 finish the first building and 30 go into the second. Seven steps of 4 spend 28,
    // and the eighth finds 2 left.
    PlayerProfile::SetMetaCurrency(90);
    Open();
    EXPECT_FALSE(Reachable("Close")) << "build and close never show together";
    HoldBuild(3);
    EXPECT_EQ(PlayerProfile::MetaCurrency(), 0);
    EXPECT_EQ(Record(0).currentBuilding, 1);
    // The step that spent the last 2 still built its whole 4: 32 of the second building's 120.
    EXPECT_NEAR(Record(0).buildProgress, 32.0f / 120.0f, 1e-4f);
    // The 120 of the second building less the 32 built.
    EXPECT_EQ(TextAt("Screens/Islands/Root/Islands/Island0/Price/Label"), "88");
    EXPECT_TRUE(Reachable("Close")) << "out of meta coins, the screen offers to close";
    EXPECT_TRUE(Shows("Sunny Shoal"));
}

TEST_F(Islands, ACompletedIslandPaysItsRewardOnceAndTheNextIslandFollows) {
    PlayerProfile::IslandsProgression()[0] = IslandBuilder(4, 3, 0.5f, 0.25f);
    // The last building costs 240 and is half done, so 500 covers the remaining 120 and the hold
    // ends with the island complete.
    PlayerProfile::SetMetaCurrency(500);
    const int64_t coins = PlayerProfile::SoftCurrency();
    Open();
    HoldBuild(4);
    EXPECT_TRUE(Reachable("Claim")) << "the last building shows the reward screen";
    // Finishing the island pays nothing yet; the coins come with the claim.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins);
    TapOn("Claim");
    TapOn("Claim");  // a second press during the claim does nothing
    // Long enough for a second payment to reach the balance too, if the second press had caused
    // one.
    Wait(3);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 300);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(PlayerProfile::ActiveIslandIndex(), 1);
    EXPECT_TRUE(Shows("Pebble Key"));
}

TEST_F(Islands, AnIslandSavedCompleteButUnclaimedOffersItsRewardAgainAndPaysOnce) {
    // The game stopped while the reward screen was up.
    PlayerProfile::IslandsProgression()[0] = IslandBuilder(4, 4, 0, 0.25f);
    const int64_t coins = PlayerProfile::SoftCurrency();
    Open();
    ASSERT_TRUE(Reachable("Claim"));
    TapOn("Claim");
    Wait(3);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 300);
    EXPECT_EQ(PlayerProfile::ActiveIslandIndex(), 1);
    // Closing and opening again makes the screen choose its state anew from the profile.
    Hub::ToggleIslandsMeta.Raise(false);
    Open();
    EXPECT_FALSE(Reachable("Claim")) << "a claimed island is not offered again";
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 300);
}

TEST_F(Islands, ClaimingTheLastIslandStartsANewLoopWithADrawnName) {
    PlayerProfile::SetActiveIslandIndex(2);
    PlayerProfile::SetCompletedIslands({"Sunny Shoal", "Pebble Key", "Coral Cove"});
    // Island 0 is saved as complete, so finding its building index at 0 after the claim proves
    // that the new loop reset it.
    PlayerProfile::IslandsProgression()[0] = IslandBuilder(4, 4, 0, 0.25f);
    PlayerProfile::IslandsProgression()[2] = IslandBuilder(4, 4, 0, 0.25f);
    int started = 0;
    Hub::Analytics::MetaIslandStarted.Listen(this, [&](int32_t number) { started = number; });
    Open();
    TapOn("Claim");
    Wait(3);
    EXPECT_EQ(PlayerProfile::IslandsLoopNumber(), 1);
    EXPECT_EQ(PlayerProfile::ActiveIslandIndex(), 0);
    EXPECT_EQ(Record(0).currentBuilding, 0) << "the repeated island starts afresh";
    // Islands are numbered through the loops: three in the first, so the first of the second loop
    // is number 4.
    EXPECT_EQ(started, 4);
    ASSERT_EQ(PlayerProfile::CompletedIslands().size(), 4u);
    // The name is drawn at random, so the test reads it from the list and looks for it on the
    // screen.
    const std::string drawn = PlayerProfile::CompletedIslands()[3];
    EXPECT_TRUE(Shows(drawn));
    Hub::ToggleIslandsMeta.Raise(false);
    Open();
    EXPECT_EQ(PlayerProfile::CompletedIslands().size(), 4u) << "the repeated island keeps its drawn name";
}

TEST_F(Islands, NamesOfALaterLoopArePaddedWhenTheSavedListIsShort) {
    // Loops count from 0 and have three islands, so island 1 of loop 2 has index 2 * 3 + 1 = 7.
    // The list must grow from one name to eight to reach it.
    PlayerProfile::SetIslandsLoopNumber(2);
    PlayerProfile::SetActiveIslandIndex(1);
    PlayerProfile::SetCompletedIslands({"Sunny Shoal"});
    meta::IslandsMetaGame& screen = Component<meta::IslandsMetaGame>("Screens/Islands");
    const std::string name = screen.GetIslandName(1);
    EXPECT_EQ(PlayerProfile::CompletedIslands().size(), 8u) << "island 1 of the third loop is the seventh";
    EXPECT_EQ(PlayerProfile::CompletedIslands()[7], name);
    EXPECT_FALSE(name.empty());
}

TEST_F(Islands, ANamesListOfOneNameAlwaysGivesIt) {
    folder.Write("config/one_name.json", R"({"type": "IslandNamesConfig", "islandNames": ["Lone Rock"]})");
    auto& names = engine::Resources::Load<meta::IslandNamesConfig>("config/one_name");
    // Asked twice, because a draw that refused to repeat the last name would have nothing left to
    // give the second time.
    EXPECT_EQ(names.GetRandomName(), "Lone Rock");
    EXPECT_EQ(names.GetRandomName(), "Lone Rock");
}

// ---- Passive income ----

class PassiveIncome : public Islands {
protected:
    PassiveIncome() { PlayerProfile::HasInternet = true; }
    /// `completed` islands of the first loop done, income gathering for `seconds`.
    static void Gathered(int32_t completed, double seconds) {
        PlayerProfile::SetActiveIslandIndex(completed);
        // Counts back from the processor's own corrected time rather than the device's, so the gap
        // is what the processor measures. Negative seconds put the start in the future.
        PlayerProfile::SetPassiveIncomeStartTime(meta::PassiveIncomeProcessor::CorrectedNow().AddSeconds(-seconds));
    }
    meta::IslandsConfig& Config() { return engine::Resources::Load<meta::IslandsConfig>("config/islands/islands"); }
};

TEST_F(PassiveIncome, IncomeShownTruncatesWhileIncomeGrantedRounds) {
    struct Case {
        const char* name;
        int32_t completed;
        double seconds;
        int32_t shown, granted;
    } cases[] = {
        {"rate 10 for 90 minutes", 1, 5400, 15, 15},
        {"rate 25 for 30 minutes", 2, 1800, 12, 13},  // 10 x 0.5 + 15 x 0.5 = 5 + 7.5 (rounds to 8)
        {"thirty hours count as one day", 1, 30 * 3600, 240, 240},
        {"a start ahead of the clock has gathered nothing", 1, -3600, 0, 0},
        {"no completed island earns nothing", 0, 5400, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the start time anew for each row, as the grant of the row before may have moved it.
        Gathered(c.completed, c.seconds);
        EXPECT_EQ(meta::PassiveIncomeProcessor::CountSoftCurrencyIncome(Config(), c.completed), c.shown);
        // Coins add up over the rows, so each row compares the difference. With 25 an hour for
        // half an hour, 12.5 is shown as 12, while the grant rounds island by island: 5 + 8 = 13.
        const int64_t before = PlayerProfile::SoftCurrency();
        meta::PassiveIncomeProcessor::GrantPassiveIncomeRewards(Config(), c.completed);
        EXPECT_EQ(PlayerProfile::SoftCurrency() - before, c.granted);
    }
}

TEST_F(PassiveIncome, TheSecondLoopCountsEveryIslandOfTheFirst) {
    PlayerProfile::SetIslandsLoopNumber(1);
    // No island of the second loop is done, yet all three of the first still earn: 10 + 15 + 20.
    EXPECT_EQ(meta::PassiveIncomeProcessor::GetSoftCurrencyRatePerHour(Config(), 0), 45);
}

TEST_F(PassiveIncome, CollectingGrantsStartsTheCooldownAndSchedulesTheNotice) {
    // One island at 10 an hour for 90 minutes gives the 15 that the panel shows and pays.
    Gathered(1, 5400);
    int notices = 0;
    Hub::LocalNotifications::CreateNotification.Listen(this, [&](data::ENotificationType) { ++notices; });
    Hub::TogglePassiveIncome.Raise(true);
    Frame();
    EXPECT_TRUE(Shows("15"));
    const int64_t before = PlayerProfile::SoftCurrency();
    TapOn("Collect");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), before + 15);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(PlayerProfile::CollectedPassiveIncome());
    EXPECT_FALSE(Reachable("Collect")) << "the cooldown holds the button";
    // Twenty minutes later (the debug step takes a minute off at a time) the button is back.
    for (int i = 0; i < 20; ++i) Hub::Cheats::DecreaseMinTimer.Raise();
    Frame();
    EXPECT_TRUE(Reachable("Collect"));
    // The flag falls together with the cooldown, not with the next collection.
    EXPECT_FALSE(PlayerProfile::CollectedPassiveIncome());
}

TEST_F(PassiveIncome, WithoutANetworkThePanelSaysSoAndOffersARetry) {
    PlayerProfile::HasInternet = false;
    int checks = 0;
    Hub::CheckInternetConnection.Listen(this, [&] { ++checks; });
    Hub::TogglePassiveIncome.Raise(true);
    Frame();
    EXPECT_TRUE(Reachable("Retry"));
    EXPECT_FALSE(Reachable("Collect"));
    TapOn("Retry");
    EXPECT_EQ(checks, 2) << "opening asks once, the retry again";
    // The test leaves HasInternet alone here; the answer carried by the notice is what it gives
    // the panel to change state.
    Hub::InternetConnectionChecked.Raise(true);
    Frame();
    EXPECT_TRUE(Reachable("Collect"));
}

}  // namespace

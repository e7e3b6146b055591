/*
 * Drives the level progress of a loaded game through hub events and checks the outcome in the
 * player profile and in the events raised in answer. Wins, failures, gate payments and debug
 * commands all go in through the hub, while the profile is the shared state that each test
 * prepares first. The expected numbers rest on the test order of six locations with 3, 1, 1, 1, 1
 * and 2 levels, where location 1 is guarded after 0 and location 2 after 5.
 */
#include "levels_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;

class LevelProgress : public levels_testing::LevelsFixture {
protected:
    LevelProgress() { LoadGame(); }
    levels::LevelProgressHandler& Handler() { return Get<levels::LevelProgressHandler>(); }
};

// One win: the position and progress before it, then what the profile must hold after it. The
// passed maps go from location to number of levels passed; an entry of 0 is an open location with
// nothing passed, while a missing entry is one not yet opened. The completed lists are compared in
// order, so a newly completed location must come last.
struct WinCase {
    const char* name;
    int location, level;
    data::IntMap<int32_t> passed;
    std::vector<int32_t> completed, purchased;
    int expectLocation, expectLevel;
    data::IntMap<int32_t> expectPassed;
    std::vector<int32_t> expectCompleted;
    int expectGate;  ///< The guarded location on offer after the win, -1 for none.
    int expectLoop;
};

// A won level moves the saved position; each row starts from its own profile.
TEST_F(LevelProgress, AWinMovesTheSavedPositionOn) {
    // In the third row the win makes 3 of 3 levels in location 0, which completes it. Location 5
    // shares its world and opens with 0 passed, but location 1 is unpaid, so the player stays at
    // level 2 and gets no entry for 1. In the wrapping row the search from 3 skips the completed 4
    // and 5 and lands on 0, at level 1 because one level there is passed.
    const WinCase cases[] = {
        {"next level, counted once", 0, 0, {{0, 0}}, {}, {}, 0, 1, {{0, 1}}, {}, -1, 0},
        {"a replayed level counts nothing", 0, 0, {{0, 2}}, {}, {}, 0, 1, {{0, 2}}, {}, -1, 0},
        {"an unpaid gate holds the player and opens only its own world",
         0,
         2,
         {{0, 2}},
         {},
         {},
         0,
         2,
         {{0, 3}, {5, 0}},
         {0},
         1,
         0},
        {"a paid gate lets the player through", 0, 2, {{0, 2}}, {}, {1}, 1, 0, {{0, 3}, {1, 0}, {5, 0}}, {0}, -1, 0},
        {"the search for an open location wraps round to the first",
         3,
         0,
         {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 2}},
         {1, 2, 4, 5},
         {1, 2},
         0,
         1,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}},
         {1, 2, 4, 5, 3},
         -1,
         0},
        {"a search that wraps onto an unpaid gate stops at it",
         4,
         0,
         {{0, 3}, {4, 0}, {5, 0}},
         {0, 5},
         {},
         4,
         0,
         {{0, 3}, {4, 1}, {5, 0}},
         {0, 5, 4},
         1,
         0},
        {"the last location sends the player back to the first open one",
         5,
         1,
         {{0, 1}, {5, 1}},
         {1, 2, 3, 4},
         {},
         0,
         1,
         {{0, 1}, {5, 2}},
         {1, 2, 3, 4, 5},
         -1,
         0},
        {"everything completed closes the loop at level 2",
         5,
         1,
         {{5, 1}},
         {0, 1, 2, 3, 4},
         {},
         0,
         2,
         {{5, 2}},
         {0, 1, 2, 3, 4, 5},
         -1,
         1},
    };
    for (const WinCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetPosition(row.location, row.level);
        PlayerProfile::SetPassedLevels(row.passed);
        PlayerProfile::SetCompletedLocations({});
        for (int32_t location : row.completed) PlayerProfile::CompletedLocations().Add(location);
        PlayerProfile::SetPurchasedLocations({});
        for (int32_t location : row.purchased) PlayerProfile::PurchasedLocations().Add(location);
        PlayerProfile::SetLevelsLoopIteration(0);
        // The rows share one game, so what a win leaves behind is reset: the unpaid gate row sets
        // this flag, and the paid gate row after it expects it to be false.
        PlayerProfile::LoadSigmaGuard = false;
        const int visual = PlayerProfile::VisualLevelIndex();

        // The cheat wins without a started level, and the checks follow with no frame run, so the
        // handler must finish its work inside Raise.
        Hub::Cheats::ForceWinLevel.Raise();

        EXPECT_EQ(PlayerProfile::ActualLocationIndex(), row.expectLocation);
        EXPECT_EQ(PlayerProfile::LocationLevelIndex(), row.expectLevel);
        EXPECT_EQ(PlayerProfile::PassedLevels(), row.expectPassed);
        EXPECT_EQ(PlayerProfile::CompletedLocations().Values(), row.expectCompleted);
        EXPECT_EQ(PlayerProfile::LoadSigmaGuard, row.expectGate >= 0);
        if (row.expectGate >= 0) {
            EXPECT_EQ(PlayerProfile::CurrentSigmaLocation, row.expectGate);
            EXPECT_EQ(PlayerProfile::SigmaLocationPrice, row.expectGate == 1 ? 100 : 200);
        }
        EXPECT_EQ(PlayerProfile::LevelsLoopIteration(), row.expectLoop);
        EXPECT_EQ(PlayerProfile::VisualLevelIndex(), visual + 1);
    }
}

// The win only puts the gate on offer; the move to location 1, with its new entry of 0 passed
// levels, comes with the opening event.
TEST_F(LevelProgress, PayingTheGateMovesThePlayerIntoTheGuardedLocation) {
    SetPosition(0, 2);
    PlayerProfile::SetPassedLevels({{0, 2}});
    Hub::Cheats::ForceWinLevel.Raise();
    ASSERT_TRUE(PlayerProfile::LoadSigmaGuard);
    Hub::SigmaGuardOpenLocation.Raise();
    EXPECT_EQ(PlayerProfile::ActualLocationIndex(), 1);
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 0);
    EXPECT_EQ(PlayerProfile::PassedLevels().at(1), 0);
}

// The finish and a progress of 1 win together, in either order, once per start; rewards are only announced.
TEST_F(LevelProgress, ALevelIsWonOnceWhenTheFinishAndFullProgressHaveBothCome) {
    SetPosition(0, 0);
    Frames(2);  // the level and its rewards are announced
    const int64_t coins = PlayerProfile::SoftCurrency();
    for (bool finishFirst : {true, false}) {
        SCOPED_TRACE(finishFirst ? "finish first" : "progress first");
        Hub::LevelStarted.Raise();
        Hub::LevelProgressChanged.Raise(0.0f);
        if (finishFirst) Hub::PlayerFinished.Raise();
        Hub::LevelProgressChanged.Raise(0.5f);
        EXPECT_TRUE(hub.Take({"LevelComplete"}).empty());
        if (finishFirst) {
            Hub::LevelProgressChanged.Raise(1.0f);
        } else {
            Hub::LevelProgressChanged.Raise(1.0f);
            EXPECT_TRUE(hub.Take({"LevelComplete"}).empty());
            Hub::PlayerFinished.Raise();
        }
        // A repeated finish must not win again. Take hands out the listed events and removes them,
        // so the second round starts from an empty record; naming the meta coins here also checks
        // that none are announced while meta is disabled.
        Hub::PlayerFinished.Raise();
        EXPECT_EQ(hub.Take({"LevelComplete", "CollectedCoins", "CollectedMetaCoins"}),
                  (std::vector<std::string>{"CollectedCoins 50", "LevelComplete"}));
    }
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins);
    // Two rounds, two wins: from level 0 to level 2.
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 2);

    PlayerProfile::SetMetaEnabled(true);
    Hub::LevelStarted.Raise();
    Hub::Cheats::ForceWinLevel.Raise();
    EXPECT_EQ(hub.Take({"CollectedCoins", "CollectedMetaCoins"}),
              (std::vector<std::string>{"CollectedCoins 50", "CollectedMetaCoins 7"}));
}

TEST_F(LevelProgress, ALevelFailsOnceUntilARevive) {
    Hub::LevelStarted.Raise();
    Hub::EnemyAttack.Raise();
    Hub::EnemyAttack.Raise();
    EXPECT_EQ(hub.Take({"LevelFailed"}).size(), 1u);
    // The revive lets the level fail again; without it the second attack above was ignored.
    Hub::Revive.Raise();
    Hub::EnemyAttack.Raise();
    EXPECT_EQ(hub.Take({"LevelFailed"}).size(), 1u);
    // A lost level is not won by reaching the finish afterwards.
    Hub::LevelProgressChanged.Raise(1.0f);
    Hub::PlayerFinished.Raise();
    EXPECT_TRUE(hub.Take({"LevelComplete"}).empty());
}

TEST_F(LevelProgress, TheOverallLevelNumberCountsEveryLoopWithoutItsFirstTwoLevels) {
    SetPosition(1, 0);
    EXPECT_EQ(Handler().GetProperLevelNumber(), 4);
    SetPosition(5, 1);
    PlayerProfile::SetLevelsLoopIteration(1);
    // Level index 1, plus 7 levels in locations 0 to 4, plus 7 for one finished loop (9 levels
    // less the first two), plus 1 to count from one: 16.
    EXPECT_EQ(Handler().GetProperLevelNumber(), 1 + 7 + 7 + 1);
}

TEST_F(LevelProgress, DebugCommandsOpenPassAndLockLocations) {
    Hub::Cheats::OpenWorld.Raise(data::EWorldType::RirirDazuzod);
    EXPECT_TRUE(PlayerProfile::PassedLevels().contains(5));
    Hub::Cheats::PassLocation.Raise(0);
    EXPECT_EQ(PlayerProfile::PassedLevels().at(0), 3);
    EXPECT_TRUE(PlayerProfile::CompletedLocations().Contains(0));
    // Locking keeps the location's entry and sets it to 0, whereas closing the world below removes
    // the entry of location 5 altogether.
    Hub::Cheats::LockLocation.Raise(0);
    EXPECT_EQ(PlayerProfile::PassedLevels().at(0), 0);
    EXPECT_FALSE(PlayerProfile::CompletedLocations().Contains(0));
    Hub::Cheats::OpenLevels.Raise(5, 1);
    EXPECT_EQ(PlayerProfile::PassedLevels().at(5), 1);
    Hub::Cheats::CloseWorld.Raise(data::EWorldType::RirirDazuzod);
    EXPECT_FALSE(PlayerProfile::PassedLevels().contains(5));
}

}  // namespace

#include "game_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using levels_testing::GameFixture;

class LevelRoad : public levels_testing::GameFixture {};

std::string Progress(int passed, int points) {
    return "LevelProgressChanged " + data::HubJson(static_cast<float>(passed) / static_cast<float>(points - 1));
}

// Play, each point cleared in turn, the ride to the next and the finish: the events in order, the progress at
// k / (points - 1), the win moving the saved position on and its coins credited once.
TEST_F(LevelRoad, ALevelIsPlayedFromPointToPointToTheFinish) {
    LoadGame(2, 2);
    ASSERT_NE(levels::LevelManager::Instance(), nullptr);
    const int points = static_cast<int>(Manager().ControlPoints().size());
    ASSERT_GE(points, 3);
    EXPECT_EQ(Take({"LevelGenerationStarted", "LevelGenerationCompleted", "LevelProgressChanged"}),
              (std::vector<std::string>{"LevelGenerationStarted", "LevelGenerationCompleted", Progress(0, points)}));
    for (const auto& point : Manager().ControlPoints()) EXPECT_FALSE(point->IsPassive());

    Hub::LevelStarted.Raise();
    Seconds(0.2f);
    for (int k = 0; k + 1 < points; ++k) {
        SCOPED_TRACE("point " + std::to_string(k));
        ASSERT_TRUE(Manager().CurrentControlPoint()->IsActivated());
        ASSERT_TRUE(Manager().CurrentControlPoint()->HasEnemies());
        KillCurrentEnemies();
        const bool last = k + 2 == points;
        ASSERT_TRUE(Until(last ? "PlayerFinished" : "PlatformChangeEnd", 12.0f));
        std::vector<std::string> expected = {Progress(k + 1, points), "ControlPointChanged"};
        if (last) expected.push_back("LastEnemyPlatformCompleted");
        expected.insert(expected.end(),
                        {"PlatformChangeStart", last ? "PlatformChangeEnd true" : "PlatformChangeEnd false"});
        if (last) expected.insert(expected.end(), {"PlayerFinished", "LevelComplete"});
        EXPECT_EQ(Take({"LevelProgressChanged", "ControlPointChanged", "LastEnemyPlatformCompleted",
                        "PlatformChangeStart", "PlatformChangeEnd", "PlayerFinished", "LevelComplete"}),
                  expected);
        Seconds(0.1f);
    }
    EXPECT_FLOAT_EQ(Manager().Progress(), 1.0f);
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 3);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 3);
    const int64_t coins = PlayerProfile::SoftCurrency();
    const int64_t collected = levels::StatsTracker::Instance()->CollectedCoins();
    EXPECT_GT(collected, 0);
    Hub::ScoresStageCompleted.Raise();
    Hub::ScoresStageCompleted.Raise();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + collected);

    // The next request brings the next level up behind the curtain.
    Hub::RequestLobbyTransition.Raise();
    ASSERT_TRUE(Until("LevelGenerationCompleted", 5.0f));
    EXPECT_NE(engine::Scenes::Find("sky_academy_04"), nullptr);
    EXPECT_EQ(engine::Scenes::Find("sky_academy_03"), nullptr);
}

// Enemies left alone run at the player and attack: the level fails once, the point stops, and a revive sends them
// back to their marks to come again.
TEST_F(LevelRoad, EnemiesReachThePlayerAndARevivePutsThemBack) {
    LoadGame(2, 2);
    Hub::LevelStarted.Raise();
    ASSERT_TRUE(Until("EnemyAttack", 25.0f)) << "no enemy reached the player";
    Seconds(0.5f);
    EXPECT_EQ(Take({"LevelFailed"}).size(), 1u);
    levels::ControlPoint& point = *Manager().CurrentControlPoint();
    EXPECT_TRUE(point.IsPaused());
    EXPECT_FALSE(point.IsPassed());
    int alive = 0;
    for (const auto& enemy : point.AllEnemies()) alive += enemy && enemy->IsAlive();
    EXPECT_GT(alive, 0) << "the view and bounds rules killed enemies that were only coming for the player";

    Hub::FailScreenClosed.Raise();
    Hub::Revive.Raise();
    EXPECT_FALSE(point.IsPaused());
    ASSERT_TRUE(Until("EnemyAttack", 25.0f));
    EXPECT_EQ(Take({"LevelFailed"}).size(), 1u);
}

// In the first two levels the enemies stand still until the hands throw them off.
TEST_F(LevelRoad, TheFirstLevelsArePassive) {
    PlayerProfile::Init();
    PlayerProfile::SetHandTutorialPassed(true);  // the tutorial's pauses are not under test here
    LoadGame(0, 0);
    for (const auto& point : Manager().ControlPoints()) EXPECT_TRUE(point->IsPassive());
    Hub::LevelStarted.Raise();
    Seconds(6.0f);
    EXPECT_TRUE(Take({"EnemyAttack", "OnEnemyDied"}).empty());
    EXPECT_TRUE(Manager().CurrentControlPoint()->IsActivated());
}

}  // namespace

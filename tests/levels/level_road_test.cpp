#include "app/program.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/scene/scenes.h"
#include "levels/control_point.h"
#include "levels/level_manager.h"
#include "levels/player_controller.h"
#include "levels/stats_tracker.h"
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using data::Hub;
using data::PlayerProfile;

/// The game scene of the real content with one of its levels, on a clock of 60 frames a second.
class LevelRoad : public ::testing::Test, public data::HubObserver {
protected:
    LevelRoad() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-road-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        platform::DataFolder::Set(folder);
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(app::Program::FindContent());
        app.emplace();
        data::HubEventBase::AddObserver(*this);
    }
    ~LevelRoad() override {
        data::HubEventBase::RemoveObserver(*this);
        app.reset();
        engine::Scenes::SetSource(nullptr);
        engine::Resources::SetRoot(previousRoot);
        platform::DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }
    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        if (name.starts_with("Profile.") || name.starts_with("Analytics.")) return;
        events.push_back(arguments.size() == 1 && !arguments[0].starts_with("{") && !arguments[0].starts_with("\"")
                             ? name + " " + arguments[0]
                             : name);
    }
    /// Loads the game at a level of location 0, played as the player's `visual`-th level.
    void LoadGame(int level, int visual) {
        PlayerProfile::Init();
        PlayerProfile::SetLocationLevelIndex(level);
        PlayerProfile::SetVisualLevelIndex(visual);
        engine::Scenes::SetSource(&source.emplace());
        engine::Scenes::LoadNow("game");
        Seconds(0.5f);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) app->RunFrame(1.0f / 60.0f);
    }
    /// Runs until the event is raised; false after `seconds`.
    bool Until(const std::string& event, float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            app->RunFrame(1.0f / 60.0f);
            for (const std::string& line : events)
                if (line == event || line.starts_with(event + " ")) return true;
        }
        return false;
    }
    std::vector<std::string> Take(std::initializer_list<std::string_view> names) {
        std::vector<std::string> picked;
        for (const std::string& line : events)
            for (std::string_view name : names)
                if (line == name || line.starts_with(std::string(name) + " ")) picked.push_back(line);
        events.clear();
        return picked;
    }
    static levels::LevelManager& Manager() { return *levels::LevelManager::Instance(); }
    static void KillCurrentEnemies() {
        for (const engine::Ref<enemies::Enemy>& enemy : Manager().CurrentControlPoint()->AllEnemies())
            if (enemy) enemy->Kill();
    }

    std::filesystem::path folder, previousRoot;
    std::optional<engine::App> app;
    std::optional<engine::ContentSceneSource> source;
    std::vector<std::string> events;
};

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
    LoadGame(0, 0);
    for (const auto& point : Manager().ControlPoints()) EXPECT_TRUE(point->IsPassive());
    Hub::LevelStarted.Raise();
    Seconds(6.0f);
    EXPECT_TRUE(Take({"EnemyAttack", "OnEnemyDied"}).empty());
    EXPECT_TRUE(Manager().CurrentControlPoint()->IsActivated());
}

}  // namespace

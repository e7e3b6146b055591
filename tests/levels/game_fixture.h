/*
 * Runs the real game content without a window loop of its own: a test advances the app frame by
 * frame and checks the hub events raised meanwhile. Construction redirects saved data to a
 * temporary folder and starts recording; loading a level then installs a scene source and runs the
 * first half second. Recorded events pile up in one shared log until a test takes or clears them.
 * Destruction puts the global state back for the next test.
 */
#pragma once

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

namespace levels_testing {

using data::Hub;
using data::PlayerProfile;

/// The game scene of the real content with one of its levels, on a clock of 60 frames a second.
class GameFixture : public ::testing::Test, public data::HubObserver {
protected:
    GameFixture() {
        // A function-local static runs its initializer once per process, so later fixtures don't
        // register the types again.
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // mkdtemp overwrites the trailing X characters in place, so the path has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-road-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        platform::DataFolder::Set(folder);
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(app::Program::FindContent());
        app.emplace();
        data::HubEventBase::AddObserver(*this);
    }
    ~GameFixture() override {
        // Recording stops before the app goes down, so teardown events never reach the log. The
        // scene source is unset here because the member it points to dies after this body.
        data::HubEventBase::RemoveObserver(*this);
        app.reset();
        engine::Scenes::SetSource(nullptr);
        engine::Resources::SetRoot(previousRoot);
        platform::DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }
    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        if (name.starts_with("Profile.") || name.starts_with("Analytics.")) return;
        // A lone plain argument joins the name, as in "SwitchPlayerHands false"; with several
        // arguments, or one starting with a brace or quote, only the name is kept.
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
        // Rounds to the nearest whole frame: 0.1 s gives int(6.5), so 6 frames.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) app->RunFrame(1.0f / 60.0f);
    }
    /// Runs until the event is raised; false after `seconds`.
    bool Until(const std::string& event, float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            app->RunFrame(1.0f / 60.0f);
            // Searches the whole log, so an event recorded before the call also counts, after one
            // frame.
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
        // Drops the unpicked events too, so a second call sees only what was raised since. Picked
        // lines keep the order they were raised in, not that of the names.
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

}  // namespace levels_testing

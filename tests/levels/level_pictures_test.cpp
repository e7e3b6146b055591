/*
 * Runs the real app frame by frame on the real content and saves pictures of one level: three at
 * the start and three after each of six further seconds. The fixture points the data folder and
 * the content root at its own choices before it builds the app, and undoes this afterwards. The
 * test writes the level into the profile and installs the renderer and the scene source before it
 * loads the game scene.
 */
#include "app/program.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "levels/level_manager.h"
#include "levels/player_controller.h"
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

/// Prints every hub event to standard error, for reading what a picture shows.
struct Trace final : data::HubObserver {
    Trace() { data::HubEventBase::AddObserver(*this); }
    ~Trace() override { data::HubEventBase::RemoveObserver(*this); }
    void OnHubEvent(const std::string& name, const std::vector<std::string>&) override {
        if (std::getenv("LONGARM_TRACE_EVENTS")) std::fprintf(stderr, "hub: %s\n", name.c_str());
    }
};

// The game scene and a level of the real content, seen from the player's eyes at the three screen shapes. Draws only
// when LONGARM_SCREENSHOTS names a folder; LONGARM_LEVEL picks the level (location 0), 0-based.
class LevelPictures : public ::testing::Test {
protected:
    LevelPictures() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // mkdtemp replaces the six X in place, so the pattern is a mutable string that then holds
        // the folder's name. A failure throws before the data folder and the resource root are
        // changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-pictures-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        data = pattern;
        platform::DataFolder::Set(data);
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(app::Program::FindContent());
        app.emplace();
    }
    ~LevelPictures() override {
        // The app goes first, while the scene source, renderer and folders are still in place. The
        // source is a member and outlives this body, so the global pointer to it is cleared here.
        app.reset();
        engine::Scenes::SetSource(nullptr);
        engine::Graphics::Install(nullptr);
        engine::Resources::SetRoot(previousRoot);
        platform::DataFolder::Reset();
        std::filesystem::remove_all(data);
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.0 s gives int(60.5), so 60 frames.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) app->RunFrame(1.0f / 60.0f);
    }
    void Shoot(const std::string& name) {
        engine::Renderer& renderer = test::Gpu::Get().renderer;
        for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(432, 960), glm::ivec2(720, 960)}) {
            renderer.Resize(size);
            // The frame draws the scene at the new size, and also moves the game on by 1/60 s
            // between pictures.
            app->RunFrame(1.0f / 60.0f);
            renderer.SaveScreenshot(std::filesystem::path(shots) /
                                    (name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
        }
        renderer.Resize({540, 960});
    }

    std::filesystem::path data, previousRoot;
    std::optional<engine::App> app;
    std::optional<engine::ContentSceneSource> source;
    const char* shots = std::getenv("LONGARM_SCREENSHOTS");
    Trace trace;
};

TEST_F(LevelPictures, TheLevelFromThePlayersView) {
    if (!shots) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw the level";
    const char* level = std::getenv("LONGARM_LEVEL");
    data::PlayerProfile::Init();
    // Without the variable this is level 2; text that is not a number becomes 0 through atoi.
    data::PlayerProfile::SetLocationLevelIndex(level ? std::atoi(level) : 2);
    data::PlayerProfile::SetVisualLevelIndex(level ? std::atoi(level) : 2);
    engine::Graphics::Install(&test::Gpu::Get().renderer);
    engine::Scenes::SetSource(&source.emplace());
    engine::Scenes::LoadNow("game");
    Seconds(1.0f);
    ASSERT_NE(levels::LevelManager::Instance(), nullptr);
    Shoot("level_start");
    data::Hub::LevelStarted.Raise();
    // No touch is simulated: the current point's enemies are killed by call. A round lasts 63
    // frames, 60 here and 3 in Shoot.
    for (int i = 1; i <= 6; ++i) {
        Seconds(1.0f);
        for (const auto& enemy : levels::LevelManager::Instance()->CurrentControlPoint()->AllEnemies())
            if (enemy) enemy->Kill();
        Shoot("level_ride_" + std::to_string(i));
        if (std::getenv("LONGARM_TRACE_EVENTS")) {
            auto* follower = levels::LevelManager::Instance()->Player()->Follower();
            std::fprintf(stderr, "rider at %.2f of %.2f, speed %.1f\n", follower->Distance(),
                         follower->GetSpline()->Length(), follower->Speed());
        }
    }
}

}  // namespace

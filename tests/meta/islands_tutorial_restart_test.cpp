#include "island_game_fixture.h"
#include "services/debug_actions.h"

namespace {

using data::Hub;
using data::PlayerProfile;

/// Where the islands tutorial stands when the game is stopped.
struct StopAt {
    const char* name;
    int holds;    ///< Holds of the build button before the stop (each spends 30 gems).
    int proxies;  ///< Proxy taps after the build stage.
};

/// The whole game scene at the ninth level of the first location, which sets the islands tutorial up when won;
/// each run of the game is a new App on the same data folder.
class IslandsTutorialRestart : public meta_testing::IslandGame, public ::testing::WithParamInterface<StopAt> {
protected:
    void Run(int level) {
        for (const char* address : {"region_url", "probe_url", "time_server"}) platform::Settings::Set(address, "");
        events.clear();
        PlayerProfile::Init();
        PlayerProfile::SetHandTutorialPassed(true);
        PlayerProfile::SetMapTutorialPassed(true);
        LoadGame(level, level);
        PlayerProfile::SetMetaEnabled(true);  // the game scene alone fetches no remote values: the default
        PlayerProfile::FetchedMeta = true;
        Hub::RemoteConfig::RemoteConfigFetched.Raise();
        ASSERT_TRUE(Until("LoadingScreenBetweenLevelsDisappeared", 10));
        Seconds(0.5f);
    }
    void Restart(int level) {
        app->Shutdown();  // focus loss, pause and quitting, as closing the window sends
        app.emplace();
        PlayerProfile::Reset();
        Run(level);
    }
    /// Wins the level and taps through the win screen until the islands come up.
    void WinAndGoOn() {
        Tap("Play");
        services::DebugActions::WinLevel();
        for (int i = 0; i < 12 && !Shows("Sunny Shoal"); ++i) {
            Seconds(1.0f);
            for (const char* name : {"Box/Continue", "Continue", "NoThanks"})
                if (Tap(name)) break;
        }
    }
    void HoldProxy(float seconds) {
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap("Proxy");
        ASSERT_TRUE(tap.error.empty()) << tap.error;
        engine::Input::QueuePress(8, tap.point);
        Seconds(seconds);
        engine::Input::QueueRelease(8);
        Seconds(0.5f);
    }
};

TEST_P(IslandsTutorialRestart, AStopAtAnyStageStartsItAfreshAndAPassedOneNeverComesBack) {
    const StopAt& stop = GetParam();
    Run(8);
    WinAndGoOn();
    ASSERT_TRUE(Shows("Hold the button to build!"));
    for (int i = 0; i < stop.holds; ++i) HoldProxy(0.75f);
    for (int i = 0; i < stop.proxies; ++i) ASSERT_TRUE(Tap("Proxy"));

    // The next run finds the grant and what was built with it gone from the saved profile.
    Restart(8);
    EXPECT_EQ(PlayerProfile::MetaCurrency(), 0);
    EXPECT_EQ(PlayerProfile::IslandsProgression().at(0).currentBuilding, 0);
    EXPECT_EQ(PlayerProfile::IslandsProgression().at(0).buildProgress, 0.0f);
    EXPECT_FALSE(PlayerProfile::MetaTutorialPassed());
    EXPECT_FALSE(Shows("Hold the button to build!"));

    // The next won level grants the price of the first building once more and runs every stage.
    WinAndGoOn();
    ASSERT_TRUE(Shows("Hold the button to build!"));
    HoldProxy(3.0f);
    EXPECT_EQ(PlayerProfile::IslandsProgression().at(0).currentBuilding, 1);
    ASSERT_TRUE(Shows("Earn more gems in levels to build on"));
    ASSERT_TRUE(Tap("Proxy"));
    ASSERT_TRUE(Until("LoadingScreenBetweenLevelsDisappeared", 10));
    Seconds(0.5f);
    ASSERT_TRUE(Shows("Win levels to earn gems"));
    ASSERT_TRUE(Tap("Proxy"));
    EXPECT_TRUE(PlayerProfile::MetaTutorialPassed());

    // Passed, it stays passed: the next start and the next win show no stage of it.
    Restart(8);
    EXPECT_EQ(PlayerProfile::IslandsProgression().at(0).currentBuilding, 1);
    WinAndGoOn();
    EXPECT_FALSE(Shows("Hold the button to build!"));
    EXPECT_FALSE(Shows("Win levels to earn gems"));
}

INSTANTIATE_TEST_SUITE_P(Stages, IslandsTutorialRestart,
                         ::testing::Values(StopAt{"build_stage_untouched", 0, 0},
                                           StopAt{"build_stage_half_spent", 1, 0}, StopAt{"close_stage", 3, 0},
                                           StopAt{"lobby_stage", 3, 1}),
                         [](const ::testing::TestParamInfo<StopAt>& info) { return std::string(info.param.name); });

}  // namespace

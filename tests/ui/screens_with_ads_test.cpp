/*
 * Plays the revive and win offers through the ad service with a placeholder network, once with no
 * video to be had and once with a video watched to its end. Start builds the world and leaves it
 * in a running level with 30 coins collected. Taps go in as touches, so a covered button fails the
 * test, and two counters record what the screens ask for through the Hub.
 */
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "levels/stats_tracker.h"
#include "publisher_sdk/sdk_fixture.h"
#include "services/ads_controller.h"

#include <algorithm>
#include <string>

namespace {

using data::Hub;
using data::PlayerProfile;
using platform::PlaceholderAdNetwork;

/// The screens over the real ad service and the placeholder network, as the game runs them.
class ScreensWithAds : public testing_support::SdkWorld {
protected:
    void Start(PlaceholderAdNetwork::Mode mode) {
        engine::Input::SetScreenSize({540, 960});
        // The mode is set before the SDK starts, so the network already answers in that mode when
        // the first request can come.
        Network().SetMode(mode);
        StartSdk();
        Place("templates/sdk/game_services", "Game");
        // The result of Find is dereferenced at once, so the Game scene has to be there by now;
        // this must stay after Place.
        engine::SceneObject::Create("Stats", *engine::Scenes::Find("Game")).AddComponent<levels::StatsTracker>();
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/ui/game_screens"));
        engine::Instantiate(engine::Resources::Load<engine::Template>("templates/ui/rate_us/rate_us_screen"));
        Hub::Revive.Listen(this, [this] { ++revives; });
        Hub::RequestLobbyTransition.Listen(this, [this] { ++lobbyTransitions; });
        data::LevelMetaData meta;
        Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        Hub::LevelGenerationCompleted.Raise(meta);
        Seconds(2.5);
        Tap("Play");
        Hub::CollectedCoins.Raise(30);
        Frames(2);
    }
    // Press and release fall in separate frames and share touch number 3, so the release ends that
    // same press. A failed ASSERT_TRUE leaves only this helper: the calling test goes on, and its
    // later checks may fail as well.
    void Tap(const std::string& name) {
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
        ASSERT_TRUE(tap.error.empty()) << tap.error;
        engine::Input::QueuePress(3, tap.point);
        Frames(1);
        engine::Input::QueueRelease(3);
        Frames(1);
    }
    bool Shows(const std::string& text) const {
        std::vector<std::string> texts = engine::UiQuery::VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool Reachable(const std::string& name) const { return engine::UiQuery::FindTap(name).error.empty(); }
    /// Frames until the placeholder shows a full-screen ad.
    bool UntilShown() {
        // Gives up after 30 frames and then returns false, so the caller has to check the result.
        for (int i = 0; i < 30 && !Network().Screen().showing; ++i) Frames(1);
        return Network().Screen().showing;
    }
    int revives = 0, lobbyTransitions = 0;
};

// The parameter sits in a subclass so that the test with a filled ad can use the plain fixture.
// Both modes must lead to the same outcome for the player.
class ScreensWithoutAds : public ScreensWithAds, public testing::WithParamInterface<PlaceholderAdNetwork::Mode> {};

TEST_P(ScreensWithoutAds, AMissingVideoShowsTheToastAndLeavesEveryScreenWorking) {
    Start(GetParam());
    Hub::LevelFailed.Raise();
    Seconds(0.5);
    Tap("ReviveVideo");
    Frames(3);
    EXPECT_TRUE(Shows("No video available!\nPlease try again later"));
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Reachable("ReviveCoins")) << "no tap locker is left behind";
    Seconds(6);
    Tap("Skip");
    Frames(3);
    // Skip alone asks for no lobby; the request comes with Restart.
    EXPECT_EQ(lobbyTransitions, 0);
    Tap("Restart");
    Frames(3);
    EXPECT_EQ(lobbyTransitions, 1) << "a restart without an interstitial reloads at once";

    // The win screen's video offer, likewise.
    PlayerProfile::SetSoftCurrency(0);
    Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
    Frames(2);
    Tap("Play");
    // The new level counts from zero again: the 30 coins collected in Start are not added, so the
    // balance ends at 30, not 60.
    Hub::CollectedCoins.Raise(30);
    Hub::LevelComplete.Raise();
    Hub::FinishPlayerRotated.Raise();
    Seconds(0.5);
    Tap("Reward");
    Frames(3);
    // Nothing is paid yet, neither for the missing video nor for the level itself; the level's 30
    // coins are checked after Continue.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
    Seconds(2.5);
    Tap("Continue");
    Seconds(1);
    // The rate screen may or may not come up here. The long path picks its own NoThanks button,
    // and both ways must end with the same balance.
    if (Reachable("RateUsScreen/Root/Card/NoThanks")) {
        Tap("RateUsScreen/Root/Card/NoThanks");
        Seconds(1);
    }
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 30);
    // One request came from Restart and one from Continue.
    EXPECT_EQ(lobbyTransitions, 2);
}

INSTANTIATE_TEST_SUITE_P(NoFillAndBrokenDisplay, ScreensWithoutAds,
                         testing::Values(PlaceholderAdNetwork::Mode::None, PlaceholderAdNetwork::Mode::Fail));

TEST_F(ScreensWithAds, AWatchedReviveVideoRevivesOnceAndTheGameRunsAgain) {
    Start(PlaceholderAdNetwork::Mode::Fill);
    Hub::LevelFailed.Raise();
    Seconds(0.5);
    Tap("ReviveVideo");
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    // The extra 0.2 seconds carries the ad past its full length, so closing it counts as watched.
    // This works although the game's time scale is 0 meanwhile.
    Seconds(PlaceholderAdNetwork::kRewardedSeconds + 0.2);
    ASSERT_TRUE(Network().Close());
    Frames(3);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The fail screen has to be gone along with its video button, or a second video could be asked
    // for after the revive.
    EXPECT_FALSE(engine::Scenes::Find("Game")->Find("GameScreens/Screens/Fail/Root")->ActiveSelf());
    EXPECT_FALSE(Reachable("ReviveVideo"));
}

}  // namespace

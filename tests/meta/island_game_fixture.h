#pragma once

#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "levels/game_fixture.h"
#include "platform/settings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace meta_testing {

using data::Hub;
using data::PlayerProfile;

/// The whole game scene at the third level of the first location, with the first island completed and the second
/// one being built, and the tutorials before the islands passed. The test plays it through taps, as a player does.
class IslandGame : public levels_testing::GameFixture {
protected:
    /// Starts a run: the probe page and the time server at `probeAddress` and `timeServerAddress` (nowhere when empty),
    /// the profile above plus what `profile` sets, and, when `announceMeta`, the meta switch at its default (on), as
    /// the game scene alone fetches no remote values. Returns once the curtain has lifted.
    void StartIslands(const std::function<void()>& profile = {}, bool announceMeta = false) {
        platform::Settings::Set("region_url", "");
        platform::Settings::Set("probe_url", probeAddress);
        platform::Settings::Set("time_server", timeServerAddress);
        events.clear();
        PlayerProfile::Init();
        PlayerProfile::SetHandTutorialPassed(true);
        PlayerProfile::SetMetaTutorialPassed(true);
        PlayerProfile::SetActiveIslandIndex(1);
        PlayerProfile::SetCompletedIslands({"Sunny Shoal", "Pebble Key"});
        if (profile) profile();
        LoadGame(3, 3);
        if (announceMeta) {
            PlayerProfile::SetMetaEnabled(true);
            PlayerProfile::FetchedMeta = true;
            Hub::RemoteConfig::RemoteConfigFetched.Raise();
        }
        ASSERT_TRUE(Until("LoadingScreenBetweenLevelsDisappeared", 10));
        Seconds(0.5f);
    }
    /// Taps the named control and lets the screen settle; false when nothing of that name can be tapped.
    bool Tap(const std::string& name) {
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
        if (!tap.error.empty()) return false;
        engine::Input::QueuePress(7, tap.point);
        Seconds(0.05f);
        engine::Input::QueueRelease(7);
        Seconds(0.5f);
        return true;
    }
    static bool Shows(const std::string& text) {
        const std::vector<std::string> texts = engine::UiQuery::VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::string probeAddress, timeServerAddress;
};

}  // namespace meta_testing

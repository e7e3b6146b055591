/*
 * Tests the placeholder ad network by itself, from loading and showing through countdown, reward
 * and close, and also banners and the `ads` setting. The fixture writes each callback down as a
 * line of text, so a test can compare whole sequences and their order. Calls on the network report
 * nothing before they return; the callbacks come while the App runs frames. A test therefore
 * calls, uses Wait to run frames, then uses Take to read and empty the list, so that the next
 * check starts clean.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "platform/placeholder_ads.h"
#include "platform/settings.h"

#include <memory>

namespace {

using platform::AdErrorCode;
using platform::AdFormat;
using platform::AdInfo;
using platform::PlaceholderAdNetwork;

/// Every callback of the network, as "event unit", with the frame it came in.
class PlaceholderAds : public testing::Test {
protected:
    PlaceholderAds() { Install(); }
    // The settings are global to the process, so the `ads` value set by one test would otherwise
    // reach the next.
    ~PlaceholderAds() override { platform::Settings::Reset(); }

    /// A new placeholder network, as the `ads` setting now says, with every callback noted.
    void Install() {
        auto network = std::make_unique<PlaceholderAdNetwork>();
        // Each Install points ads at the new network, and the listeners are attached again, since
        // they were added to the one before.
        ads = network.get();
        platform::AdNetwork::Install(std::move(network));
        ads->Loaded.Listen(this, [this](AdInfo info) { Note("loaded", info); });
        ads->LoadFailed.Listen(this, [this](std::string unit, platform::AdError error) {
            // A failed load reports only the unit, so an AdInfo holding nothing else is made for
            // Note. After such an event, `last` carries no placement or revenue.
            Note("load failed " + std::string(platform::AdErrorCodeName(error.code)), AdInfo{unit});
        });
        ads->DisplayFailed.Listen(this, [this](platform::AdError error, AdInfo info) {
            Note("display failed " + std::string(platform::AdErrorCodeName(error.code)), info);
        });
        ads->Displayed.Listen(this, [this](AdInfo info) { Note("displayed", info); });
        ads->Clicked.Listen(this, [this](AdInfo info) { Note("clicked", info); });
        ads->Hidden.Listen(this, [this](AdInfo info) { Note("hidden", info); });
        ads->RewardReceived.Listen(this, [this](platform::AdReward, AdInfo info) { Note("reward", info); });
        ads->RevenuePaid.Listen(this, [this](AdInfo info) { Note("revenue", info); });
    }

    // Events and frames grow together here, but Take empties only the events. Indexes of the two
    // lists therefore stop matching after a Take, while frames.back() is still the frame of the
    // newest event.
    void Note(const std::string& event, const AdInfo& info) {
        events.push_back(event + " " + info.adUnitId);
        frames.push_back(engine::Time::FrameCount());
        last = info;
    }
    /// Runs frames for `seconds` at 60 a second.
    void Wait(double seconds) {
        // The count is rounded to the nearest frame: Wait(1.0 / 60) works out at 1.5 and runs
        // exactly one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) app.RunFrame(1.0f / 60.0f);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // The swap leaves the member list empty, so every call returns just the events since the
        // previous one.
        taken.swap(events);
        return taken;
    }
    using Events = std::vector<std::string>;

    engine::App app;
    PlaceholderAdNetwork* ads = nullptr;
    Events events;
    std::vector<int64_t> frames;
    AdInfo last;
};

TEST_F(PlaceholderAds, AnInterstitialLoadsShowsCountsDownAndCloses) {
    ads->LoadInterstitial("int-0");
    EXPECT_FALSE(ads->IsInterstitialReady("int-0"));
    Wait(PlaceholderAdNetwork::kLoadSeconds + 0.05);
    EXPECT_EQ(Take(), Events{"loaded int-0"});
    EXPECT_EQ(last.format, AdFormat::Interstitial);
    EXPECT_EQ(last.networkName, PlaceholderAdNetwork::kNetworkName);
    EXPECT_GT(last.revenue, 0);
    EXPECT_TRUE(ads->IsInterstitialReady("int-0"));

    engine::Time::SetScale(0);  // the game stops its own time while an ad is up
    // Kept to prove the delay exactly: the callbacks of a show made on frame n must be noted on
    // frame n + 1.
    int64_t shownAt = engine::Time::FrameCount();
    ads->ShowInterstitial("int-0", "Unknown");
    EXPECT_TRUE(events.empty()) << "never inside the call";
    ASSERT_TRUE(ads->Screen().showing);
    EXPECT_EQ(ads->Screen().format, AdFormat::Interstitial);
    EXPECT_FALSE(ads->Close()) << "not during the countdown";
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"displayed int-0", "revenue int-0"}));
    EXPECT_EQ(frames.back(), shownAt + 1);
    EXPECT_EQ(last.placement, "Unknown");
    // One frame of the countdown has already run, so this wait goes past its end. The time left
    // must stop at exactly zero and not turn negative.
    Wait(PlaceholderAdNetwork::kInterstitialSeconds);
    EXPECT_EQ(ads->Screen().secondsLeft, 0.0f);
    EXPECT_TRUE(ads->Screen().canClose);
    EXPECT_TRUE(ads->Close());
    EXPECT_FALSE(ads->Screen().showing);
    EXPECT_TRUE(events.empty());
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), Events{"hidden int-0"});
    EXPECT_FALSE(ads->IsInterstitialReady("int-0")) << "an ad is shown once";
}

TEST_F(PlaceholderAds, ARewardedAdRewardsOnlyAfterItsCountdownAndBeforeHidden) {
    struct Case {
        const char* what;
        double closeAfter;  ///< seconds after the show; negative leaves it to close itself
        Events expected;
    };
    const Case cases[] = {
        {"closed early", 1.0, {"hidden rv"}},
        {"watched to the end", PlaceholderAdNetwork::kRewardedSeconds + 0.1, {"reward rv", "hidden rv"}},
        {"left alone", -1, {"reward rv", "hidden rv"}},
    };
    for (const Case& c : cases) {
        ads->LoadRewarded("rv");
        // The ad has to be loaded again in each round, because showing it used up the one before.
        // One second is enough for the load.
        Wait(1);
        ads->ShowRewarded("rv", "RV_revive_level");
        EXPECT_TRUE(ads->Screen().canClose) << c.what << ": a rewarded ad can always be closed";
        Wait(1.0 / 60);
        // Drops the displayed and revenue events, so the expected lists start with what happens
        // after the show.
        Take();
        if (c.closeAfter >= 0) {
            Wait(c.closeAfter);
            EXPECT_TRUE(ads->Close()) << c.what;
            Wait(1.0 / 60);
        } else {
            // With no Close call, the ad runs through its countdown and then the automatic close
            // period. The extra 0.1 s leaves frames for the hidden event to arrive.
            Wait(PlaceholderAdNetwork::kRewardedSeconds + PlaceholderAdNetwork::kAutoCloseSeconds + 0.1);
            EXPECT_FALSE(ads->Screen().showing) << c.what;
        }
        EXPECT_EQ(Take(), c.expected) << c.what;
        // The last event in all three cases is hidden, and it still carries the placement given to
        // the show.
        EXPECT_EQ(last.placement, "RV_revive_level") << c.what;
    }
}

TEST_F(PlaceholderAds, ShowsThatCannotHappenFailOnTheNextFrame) {
    ads->SetRevenue("int-b", 0.5);
    ads->SetNoFill("int-c", true);
    ads->LoadInterstitial("int-a");
    ads->LoadInterstitial("int-b");
    ads->LoadInterstitial("int-c");
    // The load has only just been asked for, so this show fails. Its failure is reported on the
    // next frame and so comes before any load result.
    ads->ShowInterstitial("int-a", "Unknown");
    Wait(1);
    EXPECT_EQ(Take(),
              (Events{"display failed NotReady int-a", "loaded int-a", "loaded int-b", "load failed NoFill int-c"}));
    // Both shows are made in the same frame: the first takes the screen and the second is refused.
    // The refusal does not use up int-b, which is shown further down without another load.
    ads->ShowInterstitial("int-a", "Unknown");
    ads->ShowInterstitial("int-b", "Unknown");
    EXPECT_TRUE(ads->IsInterstitialReady("int-b")) << "the refused ad is still there";
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"displayed int-a", "revenue int-a", "display failed AlreadyShowing int-b"}));
    Wait(PlaceholderAdNetwork::kInterstitialSeconds);
    ads->Close();
    // Close frees the screen at once, although the hidden event for int-a is still to come, so
    // int-b can be shown without a frame in between.
    ads->ShowInterstitial("int-b", "Unknown");
    Wait(1.0 / 60);
    Take();
    // The newest note belongs to int-b, so it carries the revenue set for that unit at the top.
    EXPECT_EQ(last.revenue, 0.5);
    Wait(PlaceholderAdNetwork::kInterstitialSeconds);
    EXPECT_TRUE(ads->Close());
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), Events{"hidden int-b"});

    // The ad still loads, but its show fails. Unlike a refusal because another ad is showing, this
    // failure uses the ad up, as the last check confirms.
    ads->SetDisplayFailure(true);
    ads->LoadRewarded("rv");
    Wait(1);
    ads->ShowRewarded("rv", "x");
    EXPECT_FALSE(ads->Screen().showing);
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"loaded rv", "display failed DisplayFailed rv"}));
    EXPECT_FALSE(ads->IsRewardedReady("rv"));
}

TEST_F(PlaceholderAds, ABannerAskedForEarlyAppearsWhenLoadedAndRefreshes) {
    ads->CreateBanner("banner", "MY_BANNER_PLACEMENT");
    ads->ShowBanner("banner");
    EXPECT_FALSE(ads->VisibleBanner());
    Wait(1);
    EXPECT_EQ(Take(), (Events{"loaded banner", "revenue banner"}));
    ASSERT_TRUE(ads->VisibleBanner());
    EXPECT_EQ(ads->VisibleBanner()->placement, "MY_BANNER_PLACEMENT");

    ads->HideBanner("banner");
    EXPECT_FALSE(ads->VisibleBanner());
    // The banner is still loaded, so it is back a frame later without a loaded event, but showing
    // it again is paid again.
    ads->ShowBanner("banner");
    Wait(1.0 / 60);
    EXPECT_TRUE(ads->VisibleBanner());
    EXPECT_EQ(Take(), Events{"revenue banner"});
    Wait(PlaceholderAdNetwork::kBannerRefreshSeconds);
    EXPECT_EQ(Take(), (Events{"loaded banner", "revenue banner"})) << "a refresh is a new paid impression";
    // With no full-screen ad up, the click goes to the visible banner.
    ads->Click();
    Wait(1.0 / 60);
    EXPECT_EQ(Take(), Events{"clicked banner"});

    // Once shows fail, the refreshes still come one a period, unpaid.
    ads->SetMode(PlaceholderAdNetwork::Mode::Fail);
    Wait(PlaceholderAdNetwork::kBannerRefreshSeconds * 2);
    EXPECT_EQ(Take(), (Events{"loaded banner", "loaded banner"}));
}

// The modes fail at different points. "none" fails the load, so the later show finds nothing
// ready; "fail" lets loads succeed and then fails the show, and its banner earns no revenue.
TEST_F(PlaceholderAds, TheAdsSettingPicksHowTheNetworkBehaves) {
    struct Case {
        const char* setting;
        PlaceholderAdNetwork::Mode mode;
        Events afterLoad;
        Events afterShow;
    };
    const Case cases[] = {
        {"fill",
         PlaceholderAdNetwork::Mode::Fill,
         {"loaded rv", "loaded banner", "revenue banner"},
         {"displayed rv", "revenue rv"}},
        {"none",
         PlaceholderAdNetwork::Mode::None,
         {"load failed NoFill rv", "load failed NoFill banner"},
         {"display failed NotReady rv"}},
        {"fail", PlaceholderAdNetwork::Mode::Fail, {"loaded rv", "loaded banner"}, {"display failed DisplayFailed rv"}},
    };
    for (const Case& c : cases) {
        platform::Settings::Set("ads", c.setting);
        // The setting is stored first, because the new network takes its mode from it. A new
        // network in each round also leaves behind the ad that the "fill" round has up.
        Install();
        EXPECT_EQ(ads->GetMode(), c.mode) << c.setting;
        ads->LoadRewarded("rv");
        ads->CreateBanner("banner", "");
        ads->ShowBanner("banner");
        Wait(1);
        EXPECT_EQ(Take(), c.afterLoad) << c.setting;
        ads->ShowRewarded("rv", "x");
        Wait(1.0 / 60);
        EXPECT_EQ(Take(), c.afterShow) << c.setting;
        EXPECT_EQ(ads->Screen().showing, c.mode == PlaceholderAdNetwork::Mode::Fill) << c.setting;
    }
}

}  // namespace

/*
 * Drives the game's ad controller and the SDK's mediation layers against the placeholder ad
 * network. Requests are raised as hub events carrying a listener; the controller passes them on,
 * the network shows or refuses an ad, and the listener writes down each answer. Time scale, toasts
 * and level counters are checked beside those answers. Network faults are set before the SDK
 * starts when they must affect the first loads, and later when only the display should fail.
 */
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "data/hub.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/mediation_manager.h"
#include "publisher_sdk/sdk_fixture.h"
#include "services/ads_controller.h"
#include "services/remote_config_controller.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using data::Hub;
using platform::PlaceholderAdNetwork;
using publisher_sdk::AdvertisementManager;
using services::AdsController;

/// A screen that asks for ads and writes down every answer.
class Requester final : public engine::Component,
                        public data::IRewardedVideoListener,
                        public data::IInterstitialListener {
public:
    // This reason becomes the name under which the video is recorded in the level counters,
    // "Revive".
    data::RVShowReason ShowReason() const override { return data::RVShowReason::Revive; }
    void RewardedVideoAdClosedEvent() override { heard.push_back("closed"); }
    void RewardedVideoAdRewardedEvent() override { heard.push_back("rewarded"); }
    void RewardedVideoAdShowFailedEvent() override { heard.push_back("failed"); }
    void InterstitialAdClosedEvent() override { heard.push_back("interstitial over"); }
    void InterstitialAdShowFailedEvent() override { heard.push_back("interstitial failed"); }
    std::vector<std::string> heard;
};

class Ads : public testing_support::SdkWorld {
protected:
    /// The SDK root as the first scene switches it on, then the game's services and a requesting screen.
    void Start() {
        // Called from the tests, not the constructor, so that a test can change the network first.
        // The SDK goes ahead of the services so that its three layers hold ads when the controller
        // appears.
        StartSdk();
        engine::SceneObject& services = Place("templates/sdk/game_services", "Game");
        controller = services.GetComponent<AdsController>();
        requester = &engine::SceneObject::Create("Screen", *engine::Scenes::Find("Game")).AddComponent<Requester>();
        Hub::ShowNotification.Listen(requester, [this](const std::string& text) { toasts.push_back(text); });
        Hub::Ads::ShownInterstitial.Listen(requester, [this] { ++interstitialsOver; });
        Frames(2);
    }
    void AskRewarded() { Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(requester)); }
    void AskInterstitial() { Hub::Ads::ShowInterstitial.Raise(engine::Ref<data::IInterstitialListener>(requester)); }
    /// Frames until the placeholder shows a full-screen ad; its unit.
    std::string UntilShown() {
        // Gives up after 30 frames, half a second; an empty result means that no ad came up.
        for (int i = 0; i < 30 && !Network().Screen().showing; ++i) Frames(1);
        return Network().Screen().showing ? Network().Screen().unitId : "";
    }
    // Closing before the ad's full length counts as leaving early. The three frames afterwards let
    // the answer reach the listener. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void CloseAfter(double seconds) {
        Seconds(seconds);
        ASSERT_TRUE(Network().Close());
        Frames(3);
    }
    using Heard = std::vector<std::string>;

    AdsController* controller = nullptr;
    Requester* requester = nullptr;
    std::vector<std::string> toasts;
    int interstitialsOver = 0;
};

TEST_F(Ads, ARewardedVideoPaysOnceAndOneClosedEarlyPaysNothing) {
    Start();
    AskRewarded();
    EXPECT_EQ(UntilShown(), "placeholder-high-rewarded") << "the best paying layer wins";
    EXPECT_EQ(engine::Time::Scale(), 0) << "the game stands still while the video plays";
    CloseAfter(PlaceholderAdNetwork::kRewardedSeconds + 0.2);
    EXPECT_EQ(requester->heard, Heard{"rewarded"});
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(controller->HasWatchedReward());
    // Time for a second answer to arrive; the list must still hold the single payment.
    Seconds(5);
    EXPECT_EQ(requester->heard, Heard{"rewarded"});

    Hub::LevelStarted.Raise();
    AskRewarded();
    ASSERT_FALSE(UntilShown().empty());
    // One second is short of the full video, so the answer is "closed" and no reward is noted.
    CloseAfter(1);
    EXPECT_EQ(requester->heard, (Heard{"rewarded", "closed"}));
    EXPECT_FALSE(controller->HasWatchedReward());
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(Ads, AnInterstitialServingARewardedRequestPaysWhenItCloses) {
    // Set before Start, so no layer ever loads a rewarded video and the request has to fall back
    // to an interstitial.
    for (const char* layer : {"default", "medium", "high"})
        Network().SetNoFill(std::string("placeholder-") + layer + "-rewarded", true);
    Start();
    // The counters are static; clearing them makes the ones below belong to this request alone.
    AdvertisementManager::adsLevelInfoModel = {};
    AskRewarded();
    EXPECT_EQ(UntilShown(), "placeholder-high-interstitial");
    CloseAfter(PlaceholderAdNetwork::kInterstitialSeconds + 0.2);
    EXPECT_EQ(requester->heard, Heard{"rewarded"});
    const publisher_sdk::AdsLevelInfoModel& level = AdvertisementManager::adsLevelInfoModel;
    EXPECT_EQ(level.interstitialsShow, 1);
    EXPECT_EQ(level.interstitialsComplete, 1);
    // The request counts on both sides: as an interstitial shown and completed, and as a rewarded
    // video called and completed.
    ASSERT_EQ(level.rewardedVideoData.size(), 1u);
    EXPECT_EQ(level.rewardedVideoData[0].rewardedVideoName, "Revive");
    EXPECT_EQ(level.rewardedVideoData[0].rewardedVideoCalled, 1);
    EXPECT_EQ(level.rewardedVideoData[0].rewardedVideoComplete, 1);
}

TEST_F(Ads, InterstitialsPlayOnEveryOtherRequestAndNeverAfterAPaidVideo) {
    Start();
    AskInterstitial();  // the first counted request: none due
    EXPECT_EQ(requester->heard, Heard{"interstitial over"});
    EXPECT_FALSE(Network().Screen().showing);
    AskInterstitial();
    // The second request is due, so the count returns to 0 as soon as the show is asked for,
    // before the ad is on screen.
    EXPECT_EQ(controller->InterstitialCount(), 0);
    ASSERT_FALSE(UntilShown().empty());
    CloseAfter(PlaceholderAdNetwork::kInterstitialSeconds + 0.2);
    EXPECT_EQ(requester->heard, (Heard{"interstitial over", "interstitial over"}));
    EXPECT_EQ(interstitialsOver, 2);

    // A show that fails still starts the count again.
    Seconds(1);
    // Fails the display, not the load. The first request below is not due and ends at once; the
    // second is due and hears the failure.
    Network().SetDisplayFailure(true);
    AskInterstitial();
    AskInterstitial();
    Frames(3);
    EXPECT_EQ(requester->heard.back(), "interstitial failed");
    EXPECT_EQ(controller->InterstitialCount(), 0);
    Network().SetDisplayFailure(false);

    Seconds(1);
    AskRewarded();
    ASSERT_FALSE(UntilShown().empty());
    CloseAfter(PlaceholderAdNetwork::kRewardedSeconds + 0.2);
    requester->heard.clear();
    AskInterstitial();
    AskInterstitial();
    EXPECT_EQ(requester->heard, (Heard{"interstitial over", "interstitial over"}));
    EXPECT_EQ(controller->InterstitialCount(), 0) << "skipped requests after a paid video are not counted";
    // A new level ends the pause that the paid video began: the next request is counted again and
    // moves the count from 0 to 1.
    Hub::LevelStarted.Raise();
    AskInterstitial();
    EXPECT_EQ(controller->InterstitialCount(), 1);
}

/// The remote frequency and the first of five requests that shows an interstitial (0: none of them).
struct Frequency {
    int64_t remote;
    int firstShown;
};

class InterstitialFrequency : public Ads, public testing::WithParamInterface<Frequency> {};

// Raises up to five requests and notes the first that brings up an ad. With 3, requests one and
// two pass without an ad and the third shows it; -3 behaves the same.
TEST_P(InterstitialFrequency, CountsNegativeValuesByTheirSizeAndTheMostNegativeAsTheLargest) {
    Start();
    // Set once the fetched values are in, which would overwrite it.
    services::RemoteConfigController* remote = services::RemoteConfigController::Instance();
    for (int i = 0; i < 600 && !remote->IsRemoteConfigReady(); ++i) Frames(1);
    ASSERT_TRUE(remote->IsRemoteConfigReady());
    remote->show_int_every_x_level = GetParam().remote;
    int firstShown = 0;
    for (int request = 1; request <= 5 && firstShown == 0; ++request) {
        AskInterstitial();
        if (!UntilShown().empty()) firstShown = request;
    }
    EXPECT_EQ(firstShown, GetParam().firstShown);
}

// 0 acts like 1. The smallest int64 has no positive counterpart, so it is treated as the largest
// value, while the smallest plus one negates exactly to it; none of these comes due within five
// requests.
INSTANTIATE_TEST_SUITE_P(RemoteValues, InterstitialFrequency,
                         testing::Values(Frequency{0, 1}, Frequency{1, 1}, Frequency{-1, 1}, Frequency{3, 3},
                                         Frequency{-3, 3}, Frequency{std::numeric_limits<int64_t>::max(), 0},
                                         Frequency{std::numeric_limits<int64_t>::min(), 0},
                                         Frequency{std::numeric_limits<int64_t>::min() + 1, 0}));

// Skips Start and its long wait so that the banner is asked for before any has loaded. After two
// seconds only the default layer has one, as the others start 5 s apart; by the first refresh the
// high layer is loaded and wins.
TEST_F(Ads, TheBannerAskedForBeforeItLoadedAppearsAndItsRefreshesGoToTheBestLayer) {
    Place("templates/sdk/sdk_root").SetActive(true);
    Place("templates/sdk/game_services", "Game");
    Frames(2);
    EXPECT_FALSE(Network().VisibleBanner());
    Seconds(2);
    ASSERT_TRUE(Network().VisibleBanner());
    EXPECT_EQ(Network().VisibleBanner()->unitId, "placeholder-default-banner");
    Seconds(PlaceholderAdNetwork::kBannerRefreshSeconds + 1);
    ASSERT_TRUE(Network().VisibleBanner());
    EXPECT_EQ(Network().VisibleBanner()->unitId, "placeholder-high-banner");
}

// In a long fight the banner refreshes every 30 s: its auction, revenue report, analytics and log lines run in the
// middle of play, and must not allocate once the first refresh of the run has warmed their buffers.
TEST_F(Ads, BannerRefreshesAfterTheFirstAllocateNothing) {
    Start();
    Seconds(2 * PlaceholderAdNetwork::kBannerRefreshSeconds + 1);
    // Static so that the sink, which captures nothing, can reach it, and zeroed because the value
    // survives a repeated run.
    static int paid = 0;
    paid = 0;
    auto countPaid = [](void*, engine::LogLevel, std::string_view text) {
        if (text.starts_with("Banner ad revenue paid")) ++paid;
    };
    engine::Log::AddSink(this, countPaid);
    heap::AllocationCounter allocations;
    // The window spans exactly two refresh periods, so two refreshes fall inside it.
    Seconds(2 * PlaceholderAdNetwork::kBannerRefreshSeconds);
    // Read before the sink is removed and the checks run, so that their own allocations stay out
    // of the count.
    const uint64_t counted = allocations.Count();
    engine::Log::RemoveSink(this, countPaid);
    EXPECT_EQ(paid, 2) << "two refreshes, each a paid impression";
    EXPECT_EQ(counted, 0u);
}

class AdsThatFail : public Ads, public testing::WithParamInterface<PlaceholderAdNetwork::Mode> {};

// Without fill nothing loads; with a broken display the ads load but cannot be shown. Both must
// end alike: one answer per request, one toast for the video and a game that is running again.
TEST_P(AdsThatFail, EveryRequestHearsTheFailure) {
    Network().SetMode(GetParam());
    Start();
    AskRewarded();
    Frames(3);
    EXPECT_EQ(requester->heard, Heard{"failed"});
    EXPECT_EQ(toasts, std::vector<std::string>{AdsController::REWARD_FAIL_MESSAGE});
    EXPECT_EQ(engine::Time::Scale(), 1);
    AskInterstitial();
    AskInterstitial();
    Frames(3);
    EXPECT_EQ(requester->heard, (Heard{"failed", "interstitial over", "interstitial failed"}));
    EXPECT_FALSE(Network().Screen().showing);
}

INSTANTIATE_TEST_SUITE_P(NoFillAndBrokenDisplay, AdsThatFail,
                         testing::Values(PlaceholderAdNetwork::Mode::None, PlaceholderAdNetwork::Mode::Fail));

// The delay is 2 to the power of the attempt, with the exponent capped at 6, plus 5 s per layer.
// Attempt 3 on layer 2 gives 8 + 10 = 18, and attempt 9 on layer 0 stays at 64.
TEST(MediationLayer, RetriesWaitLongerOnHigherLayers) {
    using publisher_sdk::MediationManager;
    struct Case {
        int attempt, layer;
        double seconds;
    };
    for (Case c : {Case{1, 0, 2}, Case{2, 0, 4}, Case{6, 0, 64}, Case{9, 0, 64}, Case{1, 1, 7}, Case{2, 1, 9},
                   Case{3, 1, 13}, Case{1, 2, 12}, Case{3, 2, 18}})
        EXPECT_EQ(MediationManager::RetryDelay(c.attempt, c.layer), c.seconds) << c.attempt << " on " << c.layer;
}

}  // namespace

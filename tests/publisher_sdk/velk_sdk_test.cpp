#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "platform/game_stats_object.h"
#include "platform/placeholder_social_view.h"
#include "platform/preferences.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/playtime_calculator.h"
#include "publisher_sdk/rate_us_view.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/sdk_fixture.h"
#include "publisher_sdk/velk_sdk.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using publisher_sdk::LevelResult;
using publisher_sdk::PlaytimeCalculator;
using publisher_sdk::VelkSDK;

/// The attribution service, as a list of what it was sent.
class RecordingAttribution final : public platform::Attribution {
public:
    // Static because Install takes ownership of the recorder; tests read the list without keeping
    // a pointer to the instance.
    static inline std::vector<platform::AttributionEvent> events;
    void Start(std::string_view) override {}
    void TrackEvent(const platform::AttributionEvent& event) override { events.push_back(event); }
    void TrackAdRevenue(const platform::AdRevenueRecord&) override {}
    std::string InstallationId() override { return "install-1"; }
    void RequestAttribution(std::function<void(const platform::AttributionInfo&)>) override {}
};

// Turns the parameter list into a map for lookup by key. A value that is not a string makes
// std::get throw, and a repeated key keeps its last value.
std::map<std::string, std::string> Parameters(const platform::EventParameters& parameters) {
    std::map<std::string, std::string> texts;
    for (const platform::EventParameter& parameter : parameters)
        texts[parameter.key] = std::get<std::string>(parameter.value);
    return texts;
}

// Installs the recorder before the test body runs and starts the session at the current manual
// time, so not_level_time counts from zero. The event list is cleared first because it outlives a
// single test.
class LevelEvents : public testing_support::SdkWorld {
protected:
    LevelEvents() {
        RecordingAttribution::events.clear();
        platform::Attribution::Install(std::make_unique<RecordingAttribution>());
        PlaytimeCalculator::sessionStartDateTime = publisher_sdk::SdkClock::Now();
    }
    // Moves the clock without running frames. Seconds become whole nanoseconds, so 2.5 turns into
    // 2,500,000,000.
    void Advance(double seconds) { clock.Advance(static_cast<int64_t>(seconds * 1e9)); }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    std::map<std::string, std::string> Last() {
        return Parameters(RecordingAttribution::events.back().callbackParameters);
    }
};

TEST_F(LevelEvents, StartAndEndReportTheirTimesCountersAndTheVersionOfTheFirstSession) {
    PlaytimeCalculator::sessionNumber = 1;
    // Planted so that the start event has something to report; the check further down shows that
    // sending it sets the counter back to 0.
    publisher_sdk::AdvertisementManager::adsLevelInfoModel.interstitialsShow = 2;
    Advance(30);
    VelkSDK::SendLevelDataStartEvent(3, 100, 20, 5);
    std::map<std::string, std::string> start = Last();
    EXPECT_EQ(start["level_number_start"], "3");
    EXPECT_EQ(start["interstitialsShow"], "2");
    EXPECT_EQ(start["rewardedVideoData"], "none");
    EXPECT_EQ(start["not_level_time"], "30") << "no level has ended in this run: time since the session began";
    EXPECT_EQ(start["velk_sdk_version"], "1.4.4");
    EXPECT_EQ(publisher_sdk::AdvertisementManager::adsLevelInfoModel.interstitialsShow, 0);

    Advance(2.5);
    // The final argument of -1 leaves "moves" out of the event, whereas the 0 passed in the next
    // test is sent as "0".
    VelkSDK::SendLevelDataCompleteEvent(3, LevelResult::win, false, 120, 20, 0, -1);
    std::map<std::string, std::string> end = Last();
    EXPECT_EQ(end["result"], "win");
    EXPECT_EQ(end["level_playtime"], "2") << "2.5 s rounds half to even";
    EXPECT_EQ(end["if_continue"], "False");
    EXPECT_EQ(end.count("moves"), 0u);
    EXPECT_EQ(Parameters(RecordingAttribution::events.back().partnerParameters)["user_id"], "install-1");

    // Counted from the level's end, not from the session's start: 7 is expected here, although
    // 39.5 s of the session have passed.
    Advance(7);
    VelkSDK::SendLevelDataStartEvent(4, 120, 0, 0);
    EXPECT_EQ(Last()["not_level_time"], "7");
}

TEST_F(LevelEvents, LaterSessionsReportANewVersionOnceAndAnEndWithoutAStartSaturates) {
    PlaytimeCalculator::sessionNumber = 5;
    // An older saved version makes the first event carry 1.4.4 and store it. The second event then
    // finds the versions equal and omits the key.
    PlaytimeCalculator::savedVelkSDKVersion = "1.4.3";
    VelkSDK::SendLevelDataStartEvent(1, 0, 0, 0);
    EXPECT_EQ(Last()["velk_sdk_version"], "1.4.4");
    EXPECT_EQ(platform::Preferences::Game().GetString("savedVelkSDKVersion"), "1.4.4");
    VelkSDK::SendLevelDataStartEvent(2, 0, 0, 0);
    EXPECT_EQ(Last().count("velk_sdk_version"), 0u);

    // Wipes the start time set by the event above. The time since a default start is too long for
    // 32 bits, so the playtime stops at 2147483647 instead of wrapping.
    PlaytimeCalculator::levelStartDateTime = {};
    VelkSDK::SendLevelDataCompleteEvent(2, LevelResult::fail, true, 0, 0, 0, 0);
    EXPECT_EQ(Last()["level_playtime"], "2147483647");
    EXPECT_EQ(Last()["moves"], "0");
}

TEST_F(LevelEvents, SessionsCountOnEveryLaunchWithAttribution) {
    // Stored before the SDK starts, because the start reads the old count, adds one and writes it
    // back: 4 becomes 5 both in memory and in the preferences.
    platform::Preferences::Game().SetFloat("sessionNumber", 4);
    StartSdk();
    EXPECT_EQ(PlaytimeCalculator::sessionNumber, 5);
    EXPECT_EQ(platform::Preferences::Game().GetFloat("sessionNumber"), 5);
}

// At namespace level because the link handler below captures nothing. The list outlives a single
// run, so the test clears it first.
std::vector<std::string> g_opened;

class SdkRatePopup : public testing_support::SdkWorld, public testing::WithParamInterface<int> {};

TEST_P(SdkRatePopup, SubmittingClosesItAndOnlyFourOrFiveStarsOpenTheStore) {
    g_opened.clear();
    publisher_sdk::LinkOpener::SetForTests([](std::string_view url) {
        g_opened.emplace_back(url);
        return true;
    });
    engine::Scenes::SetActive(engine::Scenes::Create("Game"));
    VelkSDK::OpenRateUsScreen();
    Frames(1);
    // The popup is taken to be the newest root of the active scene, which is why "Game" is created
    // and made active before it opens.
    engine::SceneObject* popup = engine::Scenes::Active().Roots().back().get();
    auto* view = popup->GetComponent<publisher_sdk::RateUsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RateValue(), 3.0f);
    int stars = GetParam();
    // The popup opens at three stars, so the row for 3 submits that untouched default and the rows
    // for 4 and 5 press a star first.
    if (stars != 3) view->StarButtonPressed(stars);
    popup->FindChild("Card/Submit")->GetComponent<engine::Button>()->Invoke();
    Frames(1);
    // The popup may already be destroyed, so its pointer is only compared, never followed. An
    // empty scene counts as closed as well.
    EXPECT_TRUE(engine::Scenes::Active().Roots().empty() || engine::Scenes::Active().Roots().back().get() != popup);
    EXPECT_EQ(g_opened.size(), stars > 3 ? 1u : 0u);
    if (!g_opened.empty()) {
        EXPECT_EQ(g_opened[0], Settings().googlePlayLink);
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, SdkRatePopup, testing::Values(3, 4, 5));

class RatePopupInside : public testing_support::SdkWorld {};

// Places the popup under a parent, unlike the test above where it is a root. Closing must remove
// the popup's own object and not the parent. Both are held by Ref, which turns false once its
// object is gone.
TEST_F(RatePopupInside, GreetsByNameAndClosesOnlyItself) {
    engine::Scenes::SetActive(engine::Scenes::Create("Game"));
    engine::Ref<engine::SceneObject> holder(&engine::SceneObject::Create("Holder", engine::Scenes::Active()));
    engine::Ref<engine::SceneObject> popup(
        &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/sdk/rate_us_view"), holder.TryGet()));
    Frames(1);
    EXPECT_EQ(popup->FindChild("Card/Title")->GetComponent<engine::Text>()->Content(), "Enjoying Longarm");
    // The default rating of 3 lights stars 1 to 3 and leaves 4 and 5 dark.
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(popup->FindChild(fmt::format("Card/Stars/Star{}/Lit", star))->ActiveSelf(), star <= 3) << star;
    popup->FindChild("Card/Cancel")->GetComponent<engine::Button>()->Invoke();
    Frames(1);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(holder) << "the object holding the popup stays";
}

// Calls the text helpers directly, without a running game. Entries are joined with no separator
// between the braces, and an empty list gives "none", the same text the level start event carries
// when no video was requested.
TEST(VelkSDKText, RewardedSummaryAndWholeSeconds) {
    std::vector<publisher_sdk::RewardedVideoData> data{{"Revive", 1, 1, 0}, {"NextLevel", 2, 1, 1}};
    EXPECT_EQ(
        VelkSDK::StringLineFromList(data),
        "[{rewardedVideoName: Revive, rewardedVideoCalled: 1, rewardedVideoShow: 1, rewardedVideoComplete: 0}"
        "{rewardedVideoName: NextLevel, rewardedVideoCalled: 2, rewardedVideoShow: 1, rewardedVideoComplete: 1}]");
    EXPECT_EQ(VelkSDK::StringLineFromList({}), "none");
    // Halves go to the even neighbour: 3.5 gives 4, just as 2.5 gives 2 in the level test. 1e12
    // does not fit in 32 bits and is capped.
    EXPECT_EQ(VelkSDK::WholeSeconds(3.5), 4);
    EXPECT_EQ(VelkSDK::WholeSeconds(1e12), std::numeric_limits<int32_t>::max());
}

}  // namespace

namespace {

/// A cloud-messaging peer that the test speaks for.
class MessagingPeer final : public platform::AnalyticsBackend {
public:
    static inline std::vector<std::string> topics;
    // ListenToMessaging stores the SDK's handlers here, and a test calls them to play the part of
    // the messaging service.
    static inline std::function<void(const std::string&)> onToken;
    static inline std::function<void(const platform::CloudMessage&)> onMessage;

    void LogEvent(std::string_view, const platform::EventParameters&) override {}
    void SubscribeToTopic(std::string_view topic) override { topics.emplace_back(topic); }
    void RequestInstallationToken(std::function<void(bool, const std::string&)>) override {}
    void ListenToMessaging(std::function<void(const std::string&)> token,
                           std::function<void(const platform::CloudMessage&)> message) override {
        onToken = std::move(token);
        onMessage = std::move(message);
    }
};

// Installs the peer and the log sink before the SDK root starts, so the subscription and the log
// lines of the start are caught.
class CloudMessaging : public testing_support::SdkWorld {
protected:
    CloudMessaging() {
        MessagingPeer::topics.clear();
        platform::AnalyticsBackend::Install(std::make_unique<MessagingPeer>());
        engine::Log::AddSink(this, &CloudMessaging::OnLog);
    }
    // The sink holds a pointer to this object and must go first: the base destructor still shuts
    // the app down after the collected lines are destroyed. The static handlers are emptied so
    // that none outlives the app it was made for.
    ~CloudMessaging() override {
        engine::Log::RemoveSink(this, &CloudMessaging::OnLog);
        platform::AnalyticsBackend::Install(nullptr);
        MessagingPeer::onToken = nullptr;
        MessagingPeer::onMessage = nullptr;
    }
    // The sink is a plain function, so the fixture comes back through the user pointer given to
    // AddSink.
    static void OnLog(void* user, engine::LogLevel, std::string_view text) {
        static_cast<CloudMessaging*>(user)->lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

TEST_F(CloudMessaging, TheRootSubscribesToItsTopicAndLogsMessagesButNeverTheToken) {
    StartSdk();
    ASSERT_EQ(MessagingPeer::topics, std::vector<std::string>{"Tessik"});
    // Calling an empty std::function throws, so the test stops here if the root never registered
    // its handlers.
    ASSERT_TRUE(MessagingPeer::onToken && MessagingPeer::onMessage);

    MessagingPeer::onToken("tok-5f3a9c");
    // The message's extra data follows the fixed fields in the log line, and the integer 12 is
    // printed as "level: 12".
    MessagingPeer::onMessage({"/topics/Tessik", "New levels", "Come back", {{"level", int64_t{12}}}});

    bool tokenLogged = false, messageLogged = false;
    for (const std::string& line : lines) {
        tokenLogged |= line.find("tok-5f3a9c") != std::string::npos;
        messageLogged |=
            line == "Notification received: from: /topics/Tessik, title: New levels, body: Come back, level: 12";
    }
    EXPECT_FALSE(tokenLogged);
    EXPECT_TRUE(messageLogged);
}

TEST_F(CloudMessaging, WithMediationOffOnlyTheAdvertisingGoesAndRequestsStillFailOnce) {
    // Must be off before the root starts, since that is when the advertising child is dropped. It
    // is on again for the requests, which therefore fail for want of that child.
    Settings().Mediation = false;
    engine::SceneObject& root = StartSdk();
    Settings().Mediation = true;
    EXPECT_NE(root.GetComponent<publisher_sdk::BackendManager>(), nullptr);
    EXPECT_EQ(root.FindChild("Advertisement"), nullptr);
    int failed = 0, other = 0;
    publisher_sdk::AdvertisementManager::ShowRewardedAd([&] { ++other; }, [&] { ++other; }, [&] { ++failed; },
                                                        [&] { ++other; }, 3, "test");
    publisher_sdk::AdvertisementManager::ShowInterstitial([&] { ++other; }, [&] { ++other; }, [&] { ++failed; }, 3);
    // A whole second of frames gives a repeated or late callback time to show up, so a total of 2
    // means one failure per request.
    Seconds(1);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(other, 0);
}

}  // namespace

namespace {

using SocialAndStatistics = testing_support::SdkWorld;

TEST_F(SocialAndStatistics, TheSocialScreenStopsTheGameUntilItCloses) {
    StartSdk();
    platform::SocialEvents& social = platform::SocialEvents::Current();
    ASSERT_TRUE(social.IsInitialized());
    social.ShowOverlay();
    // If this second call opened another screen, one press on close would leave a view behind and
    // the last check would fail.
    social.ShowOverlay();  // one at a time
    Frames(1);
    EXPECT_TRUE(social.IsOverlayShown());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    auto* view = engine::Scenes::Kept().FindComponent<platform::PlaceholderSocialView>();
    ASSERT_NE(view, nullptr);
    engine::SceneObject* close = view->Owner().FindChild("SocialScreen/SocialCard/SocialClose");
    ASSERT_TRUE(close && close->GetComponent<engine::Button>());
    close->GetComponent<engine::Button>()->Invoke();
    Frames(2);
    EXPECT_FALSE(social.IsOverlayShown());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(engine::Scenes::Kept().FindComponent<platform::PlaceholderSocialView>(), nullptr);
}

class Statistics : public testing_support::SdkWorld, public testing::WithParamInterface<bool> {};

// With true, an object under another name waits in the "Start" scene and must be renamed and moved
// to the kept scene. With false, the SDK has to create it there.
TEST_P(Statistics, TheServiceObjectIsRenamedWhenThereIsOneAndMadeWhenThereIsNone) {
    if (GetParam())
        engine::SceneObject::Create("Statistics", engine::Scenes::Create("Start"))
            .AddComponent<platform::GameStatsObject>();
    StartSdk();
    std::vector<platform::GameStatsObject*> found;
    // Results from the scenes gather in one list, so a duplicate left behind in "Start" would
    // raise the count above one.
    for (size_t i = 0; i < engine::Scenes::Count(); ++i) engine::Scenes::At(i).FindComponents(found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Owner().Name(), "GameStats");
    EXPECT_EQ(found[0]->Owner().GetScene(), &engine::Scenes::Kept()) << "kept across loads";
    EXPECT_TRUE(platform::GameStats::Current().IsInitialized());
}

INSTANTIATE_TEST_SUITE_P(PlacedOrNot, Statistics, testing::Bool());

}  // namespace

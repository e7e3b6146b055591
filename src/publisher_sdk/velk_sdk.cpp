/*
 * Sends the game's analytics events and keeps the times that go into them. A level start reports
 * what has gathered since the previous start (ad counters, store time, time outside levels) and
 * then resets it; a level end stores the moment from which the next start measures. Both events go
 * to the attribution service and to GameStats. The counters and times are static members of
 * AdvertisementManager and PlaytimeCalculator, so the events depend on being called in the order
 * of play. TessikLog at the end writes tagged, timestamped lines while logging is enabled.
 */
#include "publisher_sdk/velk_sdk.h"

#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/playtime_calculator.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/segmentation_logs.h"
#include "publisher_sdk/tc_data.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace publisher_sdk {
namespace {

// A null pointer means that the caller has no extra parameters.
void AddAll(platform::AttributionEvent& event, const TextParameters* parameters) {
    if (!parameters) return;
    for (const auto& [key, value] : *parameters) event.AddCallbackParameter(key, value);
}

}  // namespace

const char* LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::start: return "start";
        case LevelResult::win: return "win";
        case LevelResult::fail: return "fail";
    }
    // Reached only by a value outside the enum, for instance one cast from a number.
    return "";
}

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 2.5 gives 2 and 3.5 gives 4. Results outside the int32 range end at its limits, because
// casting them directly would be undefined.
int32_t VelkSDK::WholeSeconds(double seconds) {
    // Passing through single precision costs digits in large values: 16777217 seconds become
    // 16777216.
    float single = static_cast<float>(seconds);
    double rounded = std::nearbyint(static_cast<double>(single));
    // The negated comparison also catches NaN, for which every ordering comparison is false. NaN
    // then gives 0, while infinity and values that are too large give the maximum.
    if (!(rounded < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::isnan(rounded) ? 0 : std::numeric_limits<int32_t>::max();
    if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

// Sends to exactly one provider, and a value other than these two sends nothing.
void VelkSDK::TrackCustomEvent(std::string_view eventName, AnalyticsProvider analyticsProviders) {
    if (analyticsProviders == AnalyticsProvider::GameStats)
        platform::GameStats::Current().Design(eventName);
    else if (analyticsProviders == AnalyticsProvider::Backend)
        platform::AnalyticsBackend::Current().LogEvent(eventName);
}

void VelkSDK::TrackLevelEventsToGameStats(LevelResult eventType, int32_t levelIndex) {
    platform::ProgressionStatus status;
    switch (eventType) {
        case LevelResult::start: status = platform::ProgressionStatus::Start; break;
        case LevelResult::win: status = platform::ProgressionStatus::Complete; break;
        case LevelResult::fail: status = platform::ProgressionStatus::Fail; break;
        // Leaves before the call below, since status would have no value here.
        default: return;
    }
    // Pads the number to four digits, so level 7 becomes "level0007" and names sort in level order
    // up to 9999. A longer number keeps all its digits: 12345 gives "level12345".
    platform::GameStats::Current().Progression(status, fmt::format("level{:04}", levelIndex));
}

void VelkSDK::SendLevelDataStartEvent(int32_t leveNumberStart, int32_t coinsAmount, int32_t producedCoinsAmount,
                                      int32_t consumedCoinsAmount, const TextParameters* customParameters) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    // This is a reference to the shared counters, not a copy. They have to be read into the event
    // before the reset near the end of the function.
    AdsLevelInfoModel& model = AdvertisementManager::adsLevelInfoModel;
    std::string summary = StringLineFromList(model.rewardedVideoData);
    PlaytimeCalculator::levelStartDateTime = SdkClock::Now();
    platform::AttributionEvent event{settings.attributionLevelDataStartEventToken, {}, {}};
    engine::Date now = SdkClock::Now();
    // Zero ticks mean that no level has ended yet, so the time counts from the session start.
    // Otherwise it is the gap between two levels: an end at 100 seconds and a start at 130 give
    // 30.
    PlaytimeCalculator::notLevelTotalTime =
        PlaytimeCalculator::levelEndDateTime.ticks == 0
            ? now.SecondsSince(PlaytimeCalculator::sessionStartDateTime)
            : PlaytimeCalculator::levelStartDateTime.SecondsSince(PlaytimeCalculator::levelEndDateTime);
    event.AddCallbackParameter("level_number_start", std::to_string(leveNumberStart));
    event.AddCallbackParameter("interstitialCalled", std::to_string(model.interstitialCalled));
    event.AddCallbackParameter("interstitialsShow", std::to_string(model.interstitialsShow));
    event.AddCallbackParameter("interstitialsComplete", std::to_string(model.interstitialsComplete));
    event.AddCallbackParameter("rewardedVideoData", summary);
    event.AddCallbackParameter("time_in_store", std::to_string(WholeSeconds(PlaytimeCalculator::totalTimeInStore)));
    event.AddCallbackParameter("not_level_time", std::to_string(WholeSeconds(PlaytimeCalculator::notLevelTotalTime)));
    event.AddCallbackParameter("coins_amount", std::to_string(coinsAmount));
    event.AddCallbackParameter("produced_coins_amount", std::to_string(producedCoinsAmount));
    event.AddCallbackParameter("consumed_coins_amount", std::to_string(consumedCoinsAmount));
    // Custom parameters follow the built-in ones, so they are added to an event that already holds
    // the keys above.
    AddAll(event, customParameters);
    // In the first session every level start carries the version. In later sessions it is sent
    // only when it differs from the saved one, and saving it here makes that happen once per
    // version. A session number below 1 sends none.
    if (PlaytimeCalculator::sessionNumber == 1) {
        event.AddCallbackParameter("velk_sdk_version", Version);
    } else if (PlaytimeCalculator::sessionNumber > 1 && PlaytimeCalculator::savedVelkSDKVersion != Version) {
        // The static copy keeps the next level start of this run from reporting the version again,
        // and the preference keeps it beyond the run.
        PlaytimeCalculator::savedVelkSDKVersion = Version;
        platform::Preferences::Game().SetString("savedVelkSDKVersion", Version);
        platform::Preferences::Game().Save();
        event.AddCallbackParameter("velk_sdk_version", Version);
    }
    // Both values are already in the event as text, so clearing them doesn't alter what is sent.
    // Store time therefore runs from one level start to the next and includes visits during the
    // level.
    PlaytimeCalculator::totalTimeInStore = 0;
    PlaytimeCalculator::notLevelTotalTime = 0;
    platform::Attribution::Current().TrackEvent(event);
    // Starts the counters of the new level from zero, with an empty list of placements. Ads
    // counted from here on appear in the next start event.
    AdvertisementManager::adsLevelInfoModel = AdsLevelInfoModel{};
    TrackLevelEventsToGameStats(LevelResult::start, leveNumberStart);
    engine::Log::Info("Level Event: Level data start event was sent");
}

void VelkSDK::SendLevelDataCompleteEvent(int32_t levelNumber, LevelResult result, bool isContinueLevel,
                                         int32_t coinsAmount, int32_t producedCoinsAmount, int32_t consumedCoinsAmount,
                                         int32_t moves, const TextParameters* customParameters) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    // Stored for the next start event as well, which measures the time outside levels from it.
    PlaytimeCalculator::levelEndDateTime = SdkClock::Now();
    // The absolute value keeps the playtime from going negative when the clock was set back during
    // the level: -40 seconds are reported as 40.
    int32_t playtime = WholeSeconds(
        std::abs(PlaytimeCalculator::levelEndDateTime.SecondsSince(PlaytimeCalculator::levelStartDateTime)));
    platform::AttributionEvent event{settings.attributionLevelDataCompleteEventToken, {}, {}};
    event.AddCallbackParameter("level_number_end", std::to_string(levelNumber));
    event.AddCallbackParameter("result", LevelResultName(result));
    event.AddCallbackParameter("level_playtime", std::to_string(playtime));
    event.AddCallbackParameter("if_continue", isContinueLevel ? "True" : "False");
    event.AddCallbackParameter("coins_amount", std::to_string(coinsAmount));
    event.AddCallbackParameter("produced_coins_amount", std::to_string(producedCoinsAmount));
    event.AddCallbackParameter("consumed_coins_amount", std::to_string(consumedCoinsAmount));
    event.AddPartnerParameter("level_complete", std::to_string(levelNumber));
    event.AddPartnerParameter("user_id", platform::Attribution::Current().InstallationId());
    // A negative count means that the caller has no moves to report, so the parameter is left out;
    // 0 is a real count and is sent.
    if (moves >= 0) event.AddCallbackParameter("moves", std::to_string(moves));
    AddAll(event, customParameters);
    platform::Attribution::Current().TrackEvent(event);
    TrackLevelEventsToGameStats(result, levelNumber);
    engine::Log::Info("Level Event: Level data complete event was sent");
}

std::string VelkSDK::StringLineFromList(const std::vector<RewardedVideoData>& data) {
    // An empty list gives a word instead of empty brackets, so the parameter always has a readable
    // value.
    if (data.empty()) return "none";
    std::string line = "[";
    // The doubled braces are the format library's way to print single ones. One record reads like
    // "[{rewardedVideoName: Chest, rewardedVideoCalled: 3, rewardedVideoShow: 2,
    // rewardedVideoComplete: 1}]".
    for (const RewardedVideoData& entry : data)
        line += fmt::format(
            "{{rewardedVideoName: {}, rewardedVideoCalled: {}, rewardedVideoShow: {}, rewardedVideoComplete: {}}}",
            entry.rewardedVideoName, entry.rewardedVideoCalled, entry.rewardedVideoShow, entry.rewardedVideoComplete);
    return line + "]";
}

void VelkSDK::SendAttributionEvent(std::string_view eventToken, const TextParameters* callbackParameters) {
    // An empty token can't name an event, so the call ends with a warning and the parameters are
    // dropped.
    if (eventToken.empty()) {
        engine::Log::Warning("Attribution event was not sent: its event token is empty");
        return;
    }
    // The token is copied into a string of the event's own, so the caller's view need not outlive
    // the call.
    platform::AttributionEvent event{std::string(eventToken), {}, {}};
    AddAll(event, callbackParameters);
    platform::Attribution::Current().TrackEvent(event);
}

void VelkSDK::SendBackendErrorEvent(std::string_view fetchStatus) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    platform::AttributionEvent event{settings.segmentationEventToken, {}, {}};
    // The same text as the name of SegmentationEventType::error; the two have to stay equal.
    event.AddCallbackParameter("event_type", "error");
    event.AddCallbackParameter("velk_sdk_version", Version);
    event.AddCallbackParameter("game_version", platform::Device::Version());
    event.AddCallbackParameter("fetch_status", std::string(fetchStatus));
    platform::Attribution::Current().TrackEvent(event);
    engine::Log::Info("Remote config error event was sent to the attribution service");
}

// Sends the strings as they stand in the record and builds nothing, so the caller has to bring
// them up to date first.
void VelkSDK::SendConsentEventToAttribution(const TCData& data) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    platform::AttributionEvent event{settings.attributionConsentToken, {}, {}};
    event.AddCallbackParameter("TC_String", data.tcString);
    event.AddCallbackParameter("AC_String", data.acString);
    event.AddCallbackParameter("Last_Updated_Time", data.LastUpdatedDate);
    platform::Attribution::Current().TrackEvent(event);
}

// Every call creates another instance from the template; nothing here checks whether one is
// already open.
void VelkSDK::OpenRateUsScreen() {
    engine::Instantiate(engine::Resources::Load<engine::Template>("templates/sdk/rate_us_view"));
}

// Only notes the time; the visit is counted in CloseInGameStore. Calling it again before the close
// restarts the visit.
void VelkSDK::OpenInGameStore() {
    PlaytimeCalculator::openStoreDateTime = SdkClock::Now();
}

void VelkSDK::CloseInGameStore() {
    PlaytimeCalculator::closeStoreDateTime = SdkClock::Now();
    // Adds to the total, so several visits between two level starts sum up: 15 and 20 seconds give
    // 35. Each close needs an open of its own, because the difference is taken from the latest
    // opening.
    PlaytimeCalculator::totalTimeInStore +=
        PlaytimeCalculator::closeStoreDateTime.SecondsSince(PlaytimeCalculator::openStoreDateTime);
}

void TessikLog::Initialize(TessikLogLevel level) {
    _logLevel = level;
    EnableLogs();
}

// Gives "time - TAG/a: b", with the time taken when the line is made.
std::string TessikLog::Format(std::string_view a, std::string_view b) {
    return fmt::format("{} - {}/{}: {}", SdkClock::Text(SdkClock::Now()), TAG, a, b);
}

void TessikLog::Log(std::string_view a, std::string_view b) {
    // The finished line is passed as an argument and not as the format, so braces in a message are
    // printed as they are. With logging off the line isn't built at all.
    if (_enabled) engine::Log::Info("{}", Format(a, b));
}

void TessikLog::LogW(std::string_view a, std::string_view b) {
    if (_enabled) engine::Log::Warning("{}", Format(a, b));
}

void TessikLog::LogE(std::string_view a, std::string_view b) {
    if (_enabled) engine::Log::Error("{}", Format(a, b));
}

}  // namespace publisher_sdk

/*
 * A chain of callbacks takes the app backend from start-up to usable remote values: dependency
 * check, defaults, fetch, activation, copy into RemoteConfigValues, then the waiting callbacks.
 * Unavailable dependencies end the chain before anything is fetched. Results live in static
 * members, while steps that need the component go through an engine::Ref, because an answer may
 * arrive after the component is gone. The component adds its own callback to the waiting list, and
 * that starts a delayed routine which reports the test values if they differ from those last
 * reported, then asks for the install's campaign.
 */
#include "publisher_sdk/backend_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/scene/lifecycle.h"
#include "platform/analytics.h"
#include "platform/preferences.h"
#include "platform/remote_config.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/velk_sdk.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace publisher_sdk {
namespace {

// 24 hours (24 × 3,600 seconds), passed to Fetch as the cache age.
constexpr double kFetchCacheSeconds = 86'400;
constexpr double kTestEventDelaySeconds = 6;

void ResetAll() {
    RemoteConfigValues::Reset();
    BackendManager::Reset();
}
// Nothing reads this value; it exists so that its initialiser registers ResetAll during static
// initialisation.
const bool kResets = engine::OnAppReset(&ResetAll);

/// The remote test value as the test event reports it.
std::string NormalisedTestValue(const std::string& text) {
    // Only the comparison uses the lower-case copy, so "TRUE" and "true" both give "True", while
    // other text keeps its case.
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return "True";
    if (lower == "false") return "False";
    int64_t whole = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must parse, not just its start: "007" gives "7", but "2.50" stops at the
    // point and goes on to the floating-point attempt, which gives "2.5". An integer too large for
    // int64_t also ends up there. Text that fails both, including empty text, is returned
    // unchanged.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return std::to_string(whole);
    double number = 0;
    auto [endNumber, errorNumber] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (errorNumber == std::errc() && endNumber == text.data() + text.size() && !text.empty())
        return fmt::format("{}", number);
    return text;
}

}  // namespace

void RemoteConfigValues::Reset() {
    int_sessions_grace = int_grace_time = cooldown_between_INTs = cooldown_after_RVs = 0;
    int_grace_level = 0;
    show_int_if_fail = int_in_stage = false;
}

// Waiting callbacks are dropped without being run, and the backend counts as not ready until
// Initialize succeeds again.
void BackendManager::Reset() {
    OnRemoteConfigValuesReceived.clear();
    OnInitialized.Clear();
    _isInitialized.store(false);
}

void BackendManager::Describe(engine::Fields&) {}

void BackendManager::OnStart() {
    _settings = &VelkSDKSettings::Load();
    // With the backend switched off the component is only queued for destruction, and the rest of
    // this method still runs. The messaging callbacks are static, so they don't depend on the
    // component.
    if (_settings->Backend)
        Initialize();
    else
        engine::Lifecycle::QueueDestroy(*this);
    if (_settings->isCloudMesasgingEnabled) {
        platform::AnalyticsBackend::Current().ListenToMessaging(&OnTokenReceived, &OnMessageReceived);
        Subscribe();
    }
    // The list is static and can outlive this component, so the Ref is tested before the captured
    // pointer is used.
    OnRemoteConfigValuesReceived.push_back([self = engine::Ref<BackendManager>(this), this] {
        if (self) OnRemoteValuesReceived();
    });
}

void BackendManager::OnTokenReceived(const std::string&) {
    engine::Log::Info("Cloud messaging: a registration token was received");
}

void BackendManager::OnMessageReceived(const platform::CloudMessage& message) {
    engine::Log::Info("Notification received: {}", message.ToString());
}

void BackendManager::Subscribe() {
    platform::AnalyticsBackend::Current().SubscribeToTopic("Tessik");
}

void BackendManager::Initialize() {
    engine::Ref<BackendManager> self(this);
    // Copied now, so that the error message can name the object without touching the component
    // later.
    std::string path = Owner().Path();
    platform::RemoteConfig::Current().CheckDependencies([self, path](platform::DependencyStatus status) {
        if (status != platform::DependencyStatus::Available) {
            engine::Log::Error("BackendManager '{}': the app backend's dependencies are unavailable: {}", path,
                               platform::DependencyStatusName(status));
            // The ready flag stays false, OnInitialized isn't raised and no fetch starts, so
            // RemoteConfigValues keeps what it had.
            return;
        }
        if (BackendManager* manager = self.TryGet()) manager->SetDefaultRemoteConfigValues();
        // The flag is set before the event, so a listener that asks IsInitialized gets true. Both
        // happen even if the component is gone, since they describe the backend.
        SetIsInitialized(true);
        OnInitialized.Raise();
    });
}

void BackendManager::SetDefaultRemoteConfigValues() {
    // The defaults of test_name, test_id and test_parameter double as markers for "no test
    // configured": SendAttributionTestEventWithDelay compares against the same texts, so change
    // them in both places.
    platform::RemoteDefaults defaults{
        {"int_grace_level", int64_t{0}},
        {"int_grace_time", int64_t{0}},
        {"int_sessions_grace", int64_t{0}},
        {"cooldown_between_INTs", int64_t{0}},
        {"cooldown_after_RVs", int64_t{0}},
        {"show_int_if_fail", false},
        {"int_in_stage", false},
        {"firebase_test", std::string("firebase_test")},
        {"test_name", std::string("value")},
        {"test_id", std::string("value")},
        {"test_parameter", std::string("grace")},
        {"is_baseline", true},
        {"test_value", int64_t{0}},
    };
    const CustomRemoteConfigModel& custom = _settings->customRemoteConfig;
    auto add = [&](const std::string& key, platform::RemoteDefault value) {
        // The search covers the built-in defaults and the custom ones added so far. A repeat is
        // still appended: a custom int_grace_level of 3 leaves both 0 and 3 in the list, in that
        // order.
        bool repeated =
            std::any_of(defaults.begin(), defaults.end(), [&](const auto& entry) { return entry.first == key; });
        if (repeated)
            engine::Log::Warning(
                "BackendManager '{}': the custom remote default '{}' repeats a key; the later value wins",
                Owner().Path(), key);
        defaults.emplace_back(key, std::move(value));
    };
    for (const StringValueModel& value : custom.stringValues) add(value.valueName, value.defaultValue);
    for (const BooleanValueModel& value : custom.booleanValues) add(value.valueName, value.defaultValue);
    for (const NumberValueModel& value : custom.numberValues)
        add(value.valueName, static_cast<double>(value.defaultValue));
    engine::Ref<BackendManager> self(this);
    // The fetch starts from the completion callback, so the defaults are handled first. The result
    // is dropped if the component has gone by then.
    platform::RemoteConfig::Current().SetDefaults(defaults, [self] {
        engine::Log::Info("Fetching data...");
        platform::RemoteConfig::Current().Fetch(kFetchCacheSeconds,
                                                [self](platform::FetchResult result, const std::string& error) {
                                                    if (BackendManager* manager = self.TryGet())
                                                        manager->FetchComplete(result, error);
                                                });
    });
}

void BackendManager::FetchComplete(platform::FetchResult result, const std::string& error) {
    platform::RemoteConfig& config = platform::RemoteConfig::Current();
    // This switch reports how this one call ended, and the next acts on the status the backend
    // holds. Neither outcome returns early, so one throttled call can send two error events:
    // "fetch_faulted: ..." and then "throttled_until_...".
    switch (result) {
        case platform::FetchResult::Cancelled:
            engine::Log::Info("Fetch canceled.");
            VelkSDK::SendBackendErrorEvent("fetch_canceled");
            break;
        case platform::FetchResult::Failed: {
            engine::Log::Info("Fetch encountered an error.");
            std::string message = error.empty() ? "unknown" : error;
            engine::Log::Info("{}", message);
            VelkSDK::SendBackendErrorEvent("fetch_faulted: " + message);
            break;
        }
        case platform::FetchResult::Done: engine::Log::Info("Fetch completed successfully!"); break;
    }
    platform::FetchInfo info = config.Info();
    switch (info.lastStatus) {
        case platform::FetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            VelkSDK::SendBackendErrorEvent("Latest Fetch call still pending.");
            break;
        case platform::FetchStatus::Failure:
            if (info.failure == platform::FetchFailure::Throttled) {
                std::string until = SdkClock::Text(info.throttledUntil);
                VelkSDK::SendBackendErrorEvent("throttled_until_" + until);
                engine::Log::Info("Fetch throttled until {}", until);
            } else if (info.failure == platform::FetchFailure::Error) {
                engine::Log::Info("Fetch failed for unknown reason");
                VelkSDK::SendBackendErrorEvent("general_error");
            }
            break;
        case platform::FetchStatus::Success:
            // Values are read inside the callback, because fetched values count only once
            // activated. It captures nothing and writes only static members, so it doesn't need
            // the component.
            config.Activate([](bool) {
                platform::RemoteConfig& active = platform::RemoteConfig::Current();
                engine::Log::Info("Remote data loaded and ready (last fetch time {}).",
                                  SdkClock::Text(active.Info().fetchTime));
                RemoteConfigValues::int_grace_time = active.Value("int_grace_time").AsDouble();
                RemoteConfigValues::int_grace_level = active.Value("int_grace_level").AsInt64();
                RemoteConfigValues::int_sessions_grace = active.Value("int_sessions_grace").AsDouble();
                RemoteConfigValues::cooldown_between_INTs = active.Value("cooldown_between_INTs").AsDouble();
                RemoteConfigValues::cooldown_after_RVs = active.Value("cooldown_after_RVs").AsDouble();
                RemoteConfigValues::show_int_if_fail = active.Value("show_int_if_fail").AsBool();
                RemoteConfigValues::int_in_stage = active.Value("int_in_stage").AsBool();
                // The swap empties the shared list before the loop. A callback that adds another
                // therefore can't disturb the iteration, and the new one waits for the next
                // activation.
                std::vector<std::function<void()>> received;
                received.swap(OnRemoteConfigValuesReceived);
                for (auto& callback : received)
                    if (callback) callback();
            });
            break;
    }
}

void BackendManager::OnRemoteValuesReceived() {
    // Without an event token neither the test routine nor the attribution request that ends it
    // takes place.
    if (_settings->attributionTestEventToken.empty()) return;
    Start(SendAttributionTestEventWithDelay());
    platform::AnalyticsBackend::Current().LogEvent("Velk_SDK_1_4_4");
}

engine::Routine BackendManager::SendAttributionTestEventWithDelay() {
    co_await engine::RealSeconds(kTestEventDelaySeconds);
    // Values are read after the wait, so the event carries what is active at that moment.
    platform::RemoteConfig& config = platform::RemoteConfig::Current();
    std::string firebaseTest = config.Value("firebase_test").AsString();
    std::string testName = config.Value("test_name").AsString();
    std::string testId = config.Value("test_id").AsString();
    std::string testParameter = config.Value("test_parameter").AsString();
    bool isBaseline = config.Value("is_baseline").AsBool();
    std::string testValue = config.Value("test_value").AsString();
    // Joins the six values into one text that identifies the test setup, such as
    // "firebase_test|colour|7|blue|True|2". The test value goes in raw, so a change from "true" to
    // "TRUE" counts as a new setup although the event reports "True" for both.
    std::string params = fmt::format("{}|{}|{}|{}|{}|{}", firebaseTest, testName, testId, testParameter,
                                     isBaseline ? "True" : "False", testValue);
    platform::PreferenceStore& prefs = platform::Preferences::Game();
    platform::AnalyticsBackend& backend = platform::AnalyticsBackend::Current();
    // Sending needs a setup that differs from the stored one and all three markers replaced; a
    // test_id still at "value" is enough to prevent it. Only the last setup is stored, so going
    // from A to B and back to A sends three events.
    if (params != prefs.GetString("AdjustTestEventParams", "") && testName != "value" && testId != "value" &&
        testParameter != "grace") {
        platform::AttributionEvent event{_settings->attributionTestEventToken, {}, {}};
        event.AddCallbackParameter("firebase_test", firebaseTest);
        event.AddCallbackParameter("test_name", testName);
        event.AddCallbackParameter("test_id", testId);
        event.AddCallbackParameter("test_parameter", testParameter);
        event.AddCallbackParameter("is_baseline", isBaseline ? "True" : "False");
        // A constant is enough, because this routine starts only from the callbacks run after an
        // activation.
        event.AddCallbackParameter("fetch_status", "success");
        event.AddCallbackParameter("test_value", NormalisedTestValue(testValue));
        platform::Attribution::Current().TrackEvent(event);
        engine::Log::Info("Remote-config test event was sent to the attribution service");
        backend.LogEvent("test_tested");
        // Stored after the event is handed over, so that later runs with the same setup skip it.
        prefs.SetString("AdjustTestEventParams", params);
        prefs.Save();
    } else {
        backend.LogEvent("test_not_tested");
        engine::Log::Info("Test event not sent (defaults or already tracked)");
    }
    // Requested whether or not the test event was sent.
    platform::Attribution::Current().RequestAttribution(
        [](const platform::AttributionInfo& info) { OnReceivedAttribution(info.campaign); });
}

void BackendManager::OnReceivedAttribution(const std::string& campaign) {
    // A campaign "summer" logs "attribution_summer"; an empty one counts as organic, which gives
    // the same event name as a campaign called "organic".
    platform::AnalyticsBackend::Current().LogEvent(campaign.empty() ? "attribution_organic"
                                                                    : "attribution_" + campaign);
}

}  // namespace publisher_sdk

/*
 * Counts app sessions and measures how long the player was away in a full-screen ad. Startup
 * restores the saved session number and, when the attribution setting is on, raises it and
 * subscribes to focus changes. Losing focus stamps one date, regaining it stamps another, and the
 * gap is then added to the shared static totals if the ad flag was set.
 */
#include "publisher_sdk/playtime_calculator.h"

#include "engine/core/application.h"
#include "engine/core/reset.h"
#include "engine/scene/lifecycle.h"
#include "platform/preferences.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/velk_sdk_settings.h"

namespace publisher_sdk {
namespace {

constexpr double kNewSessionAfterSeconds = 1800;
// The initializer does the registration during static setup, so the static counters, which outlive
// any instance, can be restored on an app reset.
const bool kResets = engine::OnAppReset(&PlaytimeCalculator::Reset);

}  // namespace

void PlaytimeCalculator::Reset() {
    isCalculatingTimer = true;
    sessionNumber = 0;
    currentTotalSessionTime = currentTotalAdsTime = totalTimeInStore = notLevelTotalTime = 0;
    sessionInterstitialAmount = sessionRVAmount = sessionInterstitialAttemptsAmount = sessionRVAttemptsAmount = 0;
    levelStartDateTime = levelEndDateTime = sessionStartDateTime = openStoreDateTime = closeStoreDateTime = {};
    savedVelkSDKVersion = "1.4.4";
    isOnFocusFromAds = false;
}

void PlaytimeCalculator::Describe(engine::Fields& fields) {
    fields.Optional("sessionEventInterval", _sessionEventInterval);
}

void PlaytimeCalculator::OnCreate() {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    platform::PreferenceStore& prefs = platform::Preferences::Game();
    sessionNumber = static_cast<int32_t>(prefs.GetFloat("sessionNumber", 0));
    savedVelkSDKVersion = prefs.GetString("savedVelkSDKVersion", "1.4.4");
    // The saved values are read before this exit, so the statics hold them even when the component
    // removes itself; the session is then not counted.
    if (!settings.AttributionBasic) {
        engine::Lifecycle::QueueDestroy(*this);
        return;
    }
    ++sessionNumber;
    prefs.SetFloat("sessionNumber", sessionNumber);
    prefs.Save();
    sessionStartDateTime = SdkClock::Now();
    _sessionEventTimer = _sessionEventInterval;
    engine::Application::FocusChanged.Add(this, &PlaytimeCalculator::OnFocusChanged);
}

void PlaytimeCalculator::OnDestroy() {
    engine::Application::FocusChanged.RemoveAll(this);
    SendEventToAttribution();
}

void PlaytimeCalculator::OnFocusChanged(bool focus) {
    isCalculatingTimer = focus;
    if (!focus) {
        _outOfFocusDateTime = SdkClock::Now();
        return;
    }
    _inFocusDateTime = SdkClock::Now();
    SendEventToAttribution();
}

void PlaytimeCalculator::SendEventToAttribution() {
    // A zero date means focus has not yet been both lost and regained, so there is no gap to
    // measure.
    if (_outOfFocusDateTime.ticks == 0 || _inFocusDateTime.ticks == 0) return;
    double away = 0;
    bool fromAd = isOnFocusFromAds;
    if (fromAd) {
        away = _inFocusDateTime.SecondsSince(_outOfFocusDateTime);
        currentTotalSessionTime += away;
        currentTotalAdsTime += away;
        // Clearing the flag keeps one absence from being added twice, since OnDestroy calls this
        // again with the same dates.
        isOnFocusFromAds = false;
    }
    // A long time away in an ad starts a new session within the run, counted in memory only.
    if (!isOnFocusFromAds && away > kNewSessionAfterSeconds) {
        // After 2000 s in an ad, the session total gains 2000 and is then zeroed, while the ad
        // total keeps it; exactly 1800 s changes neither number nor total here.
        ++sessionNumber;
        currentTotalSessionTime = 0;
    }
}

}  // namespace publisher_sdk

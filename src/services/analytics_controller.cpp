/*
 * Turns game events from the hub into analytics records. Most become a named custom event through
 * TrackBackendEvent, which holds names back in a queue until the backend reports that it is ready.
 * Level data and the rate-us result do not use that queue and are sent at once. The controller
 * also keeps running totals of coins gained and spent in the preferences, and these go out with
 * the level data. The ready flag and the queue belong to the main thread, so the backend's notice
 * is posted there before it touches them.
 */
#include "services/analytics_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "platform/analytics.h"
#include "platform/main_thread.h"
#include "platform/preferences.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/velk_sdk.h"

#include <fmt/format.h>

namespace services {

namespace {

using data::Hub;
using data::PlayerProfile;
using publisher_sdk::AnalyticsProvider;
using publisher_sdk::VelkSDK;

int32_t CurrentLevel() {
    return PlayerProfile::CurrentLevelNmb;
}

int32_t Coins() {
    // Keeps the low 32 bits and does not clamp: 4294967301 becomes 5, and 3000000000 becomes
    // -1294967296.
    return int32_t(uint32_t(uint64_t(PlayerProfile::SoftCurrency())));  // the balance taken to 32 bits
}

/// A hub event without payload that sends one custom event.
template <class Event>
void Sends(AnalyticsController* controller, Event& event, const char* name) {
    // The lambda keeps the name as a bare pointer, so it must outlive the subscription; the string
    // literals passed in OnCreate do. The controller is a bare pointer as well, which is why
    // OnDestroy has to remove these entries.
    event.Listen(controller, [controller, name] { controller->TrackBackendEvent(name); });
}

}  // namespace

std::string AnalyticsController::LevelNumberText(int32_t level) {
    // Three digits is a minimum, not a limit: 7 gives "007" and 1234 gives "1234".
    return fmt::format("{:03d}", level);
}

int32_t AnalyticsController::ProducedCoinsAmount() {
    return int32_t(platform::Preferences::Game().GetInt(kProducedCoinsKey));
}

int32_t AnalyticsController::ConsumedCoinsAmount() {
    return int32_t(platform::Preferences::Game().GetInt(kConsumedCoinsKey));
}

void AnalyticsController::OnCreate() {
    Hub::LevelStarted.Add(this, &AnalyticsController::OnLevelStarted);
    Hub::LevelComplete.Add(this, &AnalyticsController::OnLevelComplete);
    Hub::LevelFailed.Add(this, &AnalyticsController::OnLevelFailed);
    Hub::RequestLobbyTransition.Add(this, &AnalyticsController::OnRequestLobbyTransition);
    Hub::Profile::SoftCurrencyDelta.Add(this, &AnalyticsController::OnSoftCurrencyDelta);
    Hub::Analytics::TrackRateUs.Add(this, &AnalyticsController::OnRateUs);

    using A = Hub::Analytics;
    Sends(this, A::TrackShowBanner, "bn_display");
    Sends(this, A::TrackShowInsterstitial, "int_display");
    // AdsController raises this after a closed interstitial and after a paid-out rewarded video,
    // so one name counts both.
    Sends(this, A::OnAdWatched, "count_users_who_watched_INT_or_RV");
    Sends(this, A::TrackFastHandUnlock, "RV_fast_hand_unlock");
    Sends(this, A::TrackRVExtraCoins, "RV_extra_coins");
    Sends(this, A::TrackRVOpenSkinLab, "RV_open_skin_lab");
    Sends(this, A::TrackRVMergeHands, "RV_merge_hands");
    Sends(this, A::TrackRVNextLevel, "RV_next_level");
    Sends(this, A::TrackRVRevive, "RV_revive_level");
    Sends(this, A::TrackRVBoosterHands, "RV_booster_hands");
    Sends(this, A::TrackShootStretch, "shoot_stretch");
    Sends(this, A::TrackShootRirir, "shoot_ririr");
    Sends(this, A::MapTutorialStepPlay, "map_tt_step_play");
    Sends(this, A::PassiveIncomePushTapped, "MT_passive_income_push_tapped");
    Sends(this, A::PassiveIncomePushCollected, "MT_passive_income_push_collected");
    Sends(this, A::MetaIslandTutorialStart, "MT_island_tt_start");
    Sends(this, A::MetaIslandTutorialEnd, "MT_island_tt_step_end");
    // Here the payload becomes the end of the event name, so each id or step is counted as its own
    // event; map step 3 is sent as "map_tt_step_3".
    A::TrackRVHandUnlock.Listen(this, [this](const std::string& id) { TrackBackendEvent("RV_hand_" + id); });
    A::TrackRVSkin.Listen(this, [this](const std::string& id) { TrackBackendEvent("RV_skin_" + id); });
    A::TrackRVHandAdd.Listen(this, [this](const std::string& id) { TrackBackendEvent("RV_hand_add_" + id); });
    A::TrackRVLab.Listen(this, [this](const std::string& id) { TrackBackendEvent("RV_lab_" + id); });
    A::MapTutorialStep.Listen(this, [this](int32_t step) { TrackBackendEvent(fmt::format("map_tt_step_{}", step)); });
    A::MetaIslandStarted.Listen(
        this, [this](int32_t island) { TrackBackendEvent(fmt::format("MT_island_{}_started", island)); });
    A::MetaIslandPassed.Listen(
        this, [this](int32_t island) { TrackBackendEvent(fmt::format("MT_island_{}_passed", island)); });
    A::MetaIslandTutorialStep.Listen(
        this, [this](int32_t step) { TrackBackendEvent(fmt::format("MT_island_tt_step_{}", step)); });
    A::PassiveIncomeTutorialStep.Listen(
        this, [this](int32_t step) { TrackBackendEvent(fmt::format("MT_passive_tt_step_{}", step)); });
    Hub::LaboratoryTutorialStep.Listen(
        this, [this](int32_t step) { TrackBackendEvent(fmt::format("Hands_tt_step_{}", step)); });

    // Subscribing before reading the flag: a notice raised in between is not lost.
    publisher_sdk::BackendManager::OnInitialized.Add(this, &AnalyticsController::OnBackendInitialized);
    _isBackendInitialized = publisher_sdk::BackendManager::IsInitialized();
    // Already initialised means the notice is no longer needed. Should one have slipped in as
    // well, its posted task only sets the flag again and sends whatever is queued, which does no
    // harm.
    if (_isBackendInitialized)
        publisher_sdk::BackendManager::OnInitialized.Remove(this, &AnalyticsController::OnBackendInitialized);
}

void AnalyticsController::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    // The backend's notice is not a hub event and is removed separately.
    publisher_sdk::BackendManager::OnInitialized.RemoveAll(this);
}

// Names that arrive early are kept in order, in memory only, so those still queued when the
// controller goes away are not sent.
void AnalyticsController::TrackBackendEvent(const std::string& eventName) {
    if (_isBackendInitialized)
        VelkSDK::TrackCustomEvent(eventName, AnalyticsProvider::Backend);
    else
        queuedEvents.push_back(eventName);
}

void AnalyticsController::OnBackendInitialized() {
    // The backend may report from another thread; the flag and the queue are touched on the main thread only.
    engine::Ref<AnalyticsController> self(this);
    // The controller may be destroyed before the posted task runs, hence the Ref and the null test
    // inside.
    platform::MainThread::Post([self] {
        AnalyticsController* controller = self.TryGet();
        if (!controller) return;
        // The flag is set before the queue is emptied, so an event tracked during the loop is sent
        // directly and does not grow the vector being walked.
        controller->_isBackendInitialized = true;
        controller->PushQueuedEvents();
    });
}

void AnalyticsController::PushQueuedEvents() {
    for (const std::string& name : queuedEvents) VelkSDK::TrackCustomEvent(name, AnalyticsProvider::Backend);
    queuedEvents.clear();
}

void AnalyticsController::TrackLevelStart() {
    TrackBackendEvent("start_level_" + LevelNumberText(CurrentLevel()));
    // Unlike the custom event above, this does not wait for the backend flag.
    VelkSDK::SendLevelDataStartEvent(CurrentLevel(), Coins(), ProducedCoinsAmount(), ConsumedCoinsAmount());
}

void AnalyticsController::OnLevelStarted() {
    // Restarting the same level is not a new start: level 7 tried three times in a row is tracked
    // once. Only the last tracked level is remembered, so a return to it after another level
    // counts again.
    if (PlayerProfile::LastTrackedLevelStart() == CurrentLevel()) return;
    TrackLevelStart();
    PlayerProfile::SetLastTrackedLevelStart(CurrentLevel());
}

void AnalyticsController::OnLevelComplete() {
    TrackBackendEvent("win_level_" + LevelNumberText(CurrentLevel()));
    // The 0 is the number of moves. Only a negative value leaves that field out, so "moves" is
    // sent as 0.
    VelkSDK::SendLevelDataCompleteEvent(CurrentLevel(), publisher_sdk::LevelResult::win, false, Coins(),
                                        ProducedCoinsAmount(), ConsumedCoinsAmount(), 0);
}

// A loss sends the custom event alone, with no level data beside it.
void AnalyticsController::OnLevelFailed() {
    TrackBackendEvent("lose_level_" + LevelNumberText(CurrentLevel()));
}

void AnalyticsController::OnRequestLobbyTransition() {
    // Waits until the map tutorial is passed and at least one of its steps has been tracked; until
    // then the handler stays subscribed.
    if (!PlayerProfile::MapTutorialPassed() || PlayerProfile::MapTutorialStepsTracked().Empty()) return;
    TrackBackendEvent("load_level_after_tt_succesful");
    // Unsubscribing here limits the event to one per controller. The handler removes itself while
    // its own event is being raised.
    Hub::RequestLobbyTransition.Remove(this, &AnalyticsController::OnRequestLobbyTransition);
}

void AnalyticsController::OnSoftCurrencyDelta(int64_t delta) {
    platform::PreferenceStore& preferences = platform::Preferences::Game();
    auto amount = int32_t(uint32_t(uint64_t(delta)));
    if (delta > 0) {
        // The sum is made in unsigned numbers, so a total past the 32-bit limit wraps instead of
        // running into undefined signed overflow.
        preferences.SetInt(kProducedCoinsKey, int32_t(uint32_t(ProducedCoinsAmount()) + uint32_t(amount)));
    } else if (delta < 0) {
        // The amount is negative here, so subtracting it raises the total: 100 consumed and a
        // delta of -30 give 130.
        preferences.SetInt(kConsumedCoinsKey, int32_t(uint32_t(ConsumedCoinsAmount()) - uint32_t(amount)));
    }
    // A delta of 0 changes neither total but still saves.
    preferences.Save();
}

// Sends the same name and rating to both services directly, without the queue or the ready flag.
void AnalyticsController::OnRateUs(data::RateUsTrackData data) {
    std::string rate = std::to_string(data.RateResult);
    platform::GameStats::Current().Design("track_rate_us", {{"rate", rate}});
    platform::AnalyticsBackend::Current().LogEvent("track_rate_us", {{"rate", rate}});
}

}  // namespace services

/*
 * Fetches the remote configuration once the backend is up and brings its values into the game.
 * OnStart fetches at once or polls through OnSystemUpdate; FetchComplete then either installs
 * defaults, activates and copies the values, or plans another try. Retries come from a timer and
 * from regained focus, and `_attemptsPassed` limits the timed ones. The meta switch takes its own
 * path: FetchMetaState writes it to the player profile, guarded by the profile's FetchedMeta flag.
 */
#include "services/remote_config_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/remote_config.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/sdk_clock.h"

#include <fmt/format.h>

namespace services {
namespace {

// The switch has no default, so compilers can warn when a status is added; the final return covers
// values outside the enum.
const char* StatusName(platform::FetchStatus status) {
    switch (status) {
        case platform::FetchStatus::Success: return "Success";
        case platform::FetchStatus::Failure: return "Failure";
        case platform::FetchStatus::Pending: return "Pending";
    }
    return "";
}

}  // namespace

// The three snake-case names are also spelled out as remote keys in FetchComplete and
// FetchMetaState, so renaming one here does not rename it there.
void RemoteConfigController::Describe(engine::Fields& fields) {
    fields.Optional("fetchTimeout", _fetchTimeout);
    fields.Optional("fetchAttempts", _fetchAttempts);
    fields.Optional("show_int_every_x_level", show_int_every_x_level);
    fields.Optional("meta_enabled", meta_enabled);
    fields.Optional("banner_refresh_time", banner_refresh_time);
    fields.Optional("percentValueToShowAdButton", percentValueToShowAdButton);
}

void RemoteConfigController::OnStart() {
    _attemptsPassed = 0;
    if (publisher_sdk::BackendManager::IsInitialized()) {
        FetchDataAsync();
        return;
    }
    // Records that an update registration exists, so that OnDestroy knows whether to remove it.
    // Set and clear it together with StartUpdate and StopUpdate.
    _waitingForBackend = true;
    foundation::StartUpdate(*this);
}

void RemoteConfigController::OnSystemUpdate(float) {
    if (!_waitingForBackend || !publisher_sdk::BackendManager::IsInitialized()) return;
    _waitingForBackend = false;
    foundation::StopUpdate(*this);
    FetchDataAsync();
}

void RemoteConfigController::OnDestroy() {
    DisposeFocusSubscription();
    if (_waitingForBackend) foundation::StopUpdate(*this);
}

void RemoteConfigController::SetRemoteConfigReady(bool ready) {
    _isRemoteConfigReady = ready;
    if (ready) RemoteConfigReady.Raise();
}

void RemoteConfigController::FetchDataAsync() {
    _isRemoteConfigReady = false;
    // Counted before the request goes out, so the first FetchComplete already sees 1.
    ++_attemptsPassed;
    engine::Log::Info("Fetching data...");
    engine::Ref<RemoteConfigController> self(this);
    // Both arguments are ignored; FetchComplete reads the outcome from the service's last status
    // instead.
    platform::RemoteConfig::Current().Fetch(0, [self](platform::FetchResult, const std::string&) {
        if (RemoteConfigController* controller = self.TryGet()) controller->FetchComplete(true);
    });
}

void RemoteConfigController::FetchComplete(bool completed) {
    if (!completed) {
        engine::Log::Error("Retrieval hasn't finished.");
        return;
    }
    platform::RemoteConfig& config = platform::RemoteConfig::Current();
    platform::FetchStatus status = config.Info().lastStatus;
    if (status == platform::FetchStatus::Success) {
        DisposeFocusSubscription();
        platform::RemoteDefaults defaults{{"show_int_every_x_level", show_int_every_x_level},
                                          {"meta_enabled", meta_enabled},
                                          {"banner_refresh_time", banner_refresh_time}};
        engine::Ref<RemoteConfigController> self(this);
        // The steps are nested because each needs the one before: defaults in place, then
        // activation, then reading. The defaults come from the current fields, so after an earlier
        // success two of them are the values fetched then.
        config.SetDefaults(defaults, [self] {
            platform::RemoteConfig::Current().Activate([self](bool) {
                // Checked again because the component may have gone while the defaults or the
                // activation were under way.
                RemoteConfigController* controller = self.TryGet();
                if (!controller) return;
                platform::RemoteConfig& active = platform::RemoteConfig::Current();
                // Must precede OnBackendRemoteConfigsGot: FetchMetaState reads the remote switch
                // only while this flag is true.
                controller->SetRemoteConfigReady(true);
                controller->show_int_every_x_level = active.Value("show_int_every_x_level").AsInt64();
                platform::RemoteValue banner = active.Value("banner_refresh_time");
                // An empty remote text becomes 0, while "30" becomes 30.
                controller->banner_refresh_time = banner.AsString().empty() ? 0 : banner.AsInt64();
                controller->OnBackendRemoteConfigsGot();
                engine::Log::Info("Remote data loaded and ready for use. Last fetch time {}.",
                                  publisher_sdk::SdkClock::Text(active.Info().fetchTime));
            });
        });
        return;
    }
    // Any status but Success gets here, Pending included. With the initial limit of 5, failures 1
    // to 4 each plan another fetch and the fifth plans none, so a series makes five fetches.
    if (_attemptsPassed < _fetchAttempts) {
        SubscribeOnApplicationFocus();
        engine::Ref<RemoteConfigController> self(this);
        // The lambda captures nothing on purpose: the closure is a temporary, and a resumed
        // coroutine would read captures from a destroyed object. Parameters are copied into the
        // coroutine's own frame and survive the wait.
        Start([](engine::Ref<RemoteConfigController> controller, float delay) -> engine::Routine {
            co_await engine::RealSeconds(delay);
            if (RemoteConfigController* alive = controller.TryGet()) alive->FetchDataAsync();
        }(self, _fetchTimeout));
        engine::Log::Error("{} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus", StatusName(status));
    }
}

void RemoteConfigController::OnBackendRemoteConfigsGot() {
    // Comes before the event, so listeners already find the meta switch settled in the profile.
    FetchMetaState();
    data::Hub::RemoteConfig::RemoteConfigFetched.Raise();
}

void RemoteConfigController::SubscribeOnApplicationFocus() {
    // Several failures in a series call this, and the guard keeps the handler from being added
    // twice.
    if (_hasApplicationFocusDisposable) return;
    engine::Application::FocusChanged.Add(this, &RemoteConfigController::OnApplicationFocusCallback);
    _hasApplicationFocusDisposable = true;
    _focusSubscribed = true;
}

void RemoteConfigController::DisposeFocusSubscription() {
    // Makes repeated calls harmless, as success, the focus handler and OnDestroy can each get
    // here.
    if (!_focusSubscribed) return;
    engine::Application::FocusChanged.RemoveAll(this);
    _focusSubscribed = false;
}

void RemoteConfigController::OnApplicationFocusCallback(bool inFocus) {
    if (platform::RemoteConfig::Current().Info().lastStatus == platform::FetchStatus::Success) {
        DisposeFocusSubscription();
        return;
    }
    if (!inFocus) return;
    // Gives the new series its full number of tries, even when the timed retries had run out.
    _attemptsPassed = 0;
    FetchDataAsync();
}

bool RemoteConfigController::Meta_enabled() {
    // Only the answer is inverted, not the stored value: a stored true reads as false for this
    // group.
    if (data::PlayerProfile::OppositeABGroup()) return !data::PlayerProfile::MetaEnabled();
    if (!data::PlayerProfile::FetchedMeta) FetchMetaState();
    return data::PlayerProfile::MetaEnabled();
}

void RemoteConfigController::FetchMetaState() {
    // The first call wins. If it comes before the remote values are ready, the content value is
    // latched, and a later fetch leaves it as it is while FetchedMeta stays set.
    if (data::PlayerProfile::FetchedMeta) return;
    bool value = _isRemoteConfigReady ? platform::RemoteConfig::Current().Value("meta_enabled").AsBool() : meta_enabled;
    data::PlayerProfile::SetMetaEnabled(value);
    data::PlayerProfile::FetchedMeta = true;
}

}  // namespace services

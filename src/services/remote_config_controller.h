#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>

namespace services {

/// The game's front to remote configuration. Once the app backend is ready it fetches the remote values (up to
/// `fetchAttempts` tries `fetchTimeout` seconds apart, and a new series each time the game regains focus), installs
/// the game's defaults, activates the values and copies those the game reads into the fields below, then raises
/// RemoteConfigReady and Hub::RemoteConfig::RemoteConfigFetched. Until then the fields hold their content values.
///
/// It also decides the meta-game switch once a run: the first query, or the first successful fetch, latches it
/// into the profile.
class RemoteConfigController final : public foundation::Singleton<RemoteConfigController>,
                                     public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Raised when fetched values have been activated.
    engine::Event<> RemoteConfigReady;

    bool IsRemoteConfigReady() const { return _isRemoteConfigReady; }
    /// Whether the islands meta game is on for this player; latched once a run, inverted for the opposite A/B
    /// group.
    bool Meta_enabled();
    /// Latches the meta switch into the profile, once a run.
    void FetchMetaState();

    /// Interstitials play on every this many counted requests; 0 and 1 mean every one.
    int64_t show_int_every_x_level = 1;
    bool meta_enabled = true;
    /// Seconds between two banner refreshes; 0 when the remote value is empty.
    int64_t banner_refresh_time = 0;
    /// Percent threshold that the shop's offers use; not fetched.
    int64_t percentValueToShowAdButton = 40;

    /// Starts one fetch; also run again after a failed one.
    void FetchDataAsync();
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void SetRemoteConfigReady(bool ready);
    void FetchComplete(bool completed);
    void OnBackendRemoteConfigsGot();
    void SubscribeOnApplicationFocus();
    void OnApplicationFocusCallback(bool inFocus);
    void DisposeFocusSubscription();

    bool _isRemoteConfigReady = false;
    float _fetchTimeout = 3;  ///< seconds before a failed fetch is tried again
    int32_t _fetchAttempts = 5;
    int32_t _attemptsPassed = 0;
    bool _focusSubscribed = false;  ///< the subscription is live now
    bool _hasApplicationFocusDisposable = false;
    bool _waitingForBackend = false;
};

}  // namespace services

#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
struct CloudMessage;
enum class FetchResult;
}  // namespace platform

namespace publisher_sdk {

class VelkSDKSettings;

/// The remote values that the SDK's ad code reads; zero until a fetch has been activated.
struct RemoteConfigValues {
    static inline double int_sessions_grace = 0;
    static inline double int_grace_time = 0;  ///< seconds before the first interstitial
    static inline int64_t int_grace_level = 0;
    static inline double cooldown_between_INTs = 0;  ///< seconds
    static inline double cooldown_after_RVs = 0;     ///< seconds
    static inline bool show_int_if_fail = false;
    static inline bool int_in_stage = false;
    static void Reset();
};

/// The SDK's manager of the app backend (analytics, remote configuration, cloud messaging), on the SDK root. It gets
/// the backend ready, installs the SDK's remote defaults, fetches and activates the remote values, copies the ad
/// values into RemoteConfigValues, and after a fetch sends the A/B test event and the install source.
class BackendManager final : public engine::Component {
public:
    /// Run once, after a fetch was activated and RemoteConfigValues filled; emptied then.
    static inline std::vector<std::function<void()>> OnRemoteConfigValuesReceived;
    /// Raised right after the backend becomes ready.
    static inline engine::Event<> OnInitialized;

    /// The backend is ready; safe from any thread.
    static bool IsInitialized() { return _isInitialized.load(); }
    static void SetIsInitialized(bool ready) { _isInitialized.store(ready); }

    void Describe(engine::Fields& fields) override;
    static void Reset();

private:
    void OnStart() override;
    void Initialize();
    void SetDefaultRemoteConfigValues();
    void FetchComplete(platform::FetchResult result, const std::string& error);
    void Subscribe();
    /// Cloud messaging's callbacks; the token itself is never logged.
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const platform::CloudMessage& message);
    void OnRemoteValuesReceived();
    engine::Routine SendAttributionTestEventWithDelay();
    static void OnReceivedAttribution(const std::string& campaign);

    const VelkSDKSettings* _settings = nullptr;
    static inline std::atomic<bool> _isInitialized{false};
};

}  // namespace publisher_sdk

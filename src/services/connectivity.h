#pragma once

#include "engine/scene/component.h"
#include "foundation/update_system.h"
#include "platform/gaming_services.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace services {

/// Whether the device is online: the platform's reachability, confirmed by a real request to the "probe_url"
/// setting. The answer goes to PlayerProfile::HasInternet and Hub::InternetConnectionChecked.
class InternetChecker final : public engine::Component {
public:
    using ResultCallback = std::function<void(bool hasNet)>;

    void CheckInternetConnection();
    void CheckInternetConnection(ResultCallback resultCallback);
    void NetCheckResultCallback(bool hasNet);
    void OnApplicationFocusCallback(bool focus);
    void OnApplicationPauseCallback(bool pause);
    bool IsRunning() const { return isRunning; }

    /// Certificate authorities to trust instead of the system's, for a test server with its own certificate.
    /// Empty (the system's) in every new App.
    static inline std::filesystem::path trustedCertificates;

private:
    void OnCreate() override;
    void OnStart() override { CheckInternetConnection(); }
    void OnDestroy() override;
    void CheckInternetRoutine(ResultCallback resultCallback);

    bool isRunning = false;
};

/// Starts the platform's gaming services in the "production" environment and reports how it went.
class GamingServicesController final : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr const char* k_Environment = "production";

    void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError);
    void OnSuccess();
    void OnError(const std::string& message);
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    bool gamingServicesTask = false;  ///< Start-up is pending.
    std::function<void()> _onSuccess;
    std::optional<platform::GamingServices::Outcome> _outcome;
};

/// A scene singleton with no state that nothing uses yet.
class RewardsController final : public engine::Component {};

}  // namespace services

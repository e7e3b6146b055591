/*
 * Finds out whether the device is online and starts the gaming services, publishing both results
 * through the hub. A connection check first asks the platform about reachability, then sends an
 * HTTP probe whose answer reaches the profile and the hub event. The gaming services answer
 * through a callback that just stores the outcome; the update loop picks it up later and raises
 * the matching event.
 */
#include "services/connectivity.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "engine/core/reset.h"
#include "platform/device.h"
#include "platform/gaming_services.h"
#include "platform/net_http.h"
#include "platform/settings.h"

#include <exception>

namespace services {
namespace {

// The path is static and would outlive an App, so the reset empties it; the constant exists to run
// this registration at program start.
const bool kReset = engine::OnAppReset([] { InternetChecker::trustedCertificates.clear(); });

}  // namespace

void InternetChecker::OnCreate() {
    engine::Application::FocusChanged.Add(this, &InternetChecker::OnApplicationFocusCallback);
    engine::Application::PauseChanged.Add(this, &InternetChecker::OnApplicationPauseCallback);
    CheckInternetConnection();
    data::Hub::CheckInternetConnection.Listen(this, [this] { CheckInternetConnection(); });
}

void InternetChecker::OnDestroy() {
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
    data::Hub::CheckInternetConnection.RemoveAll(this);
}

// Regaining focus and resuming may come together; the second check then stops at isRunning while
// the first probe is in flight.
void InternetChecker::OnApplicationFocusCallback(bool focus) {
    if (focus) CheckInternetConnection();
}

void InternetChecker::OnApplicationPauseCallback(bool pause) {
    if (!pause) CheckInternetConnection();
}

void InternetChecker::CheckInternetConnection() {
    CheckInternetConnection([this](bool hasNet) { NetCheckResultCallback(hasNet); });
}

void InternetChecker::CheckInternetConnection(ResultCallback resultCallback) {
    if (!platform::Device::InternetReachable()) {
        if (resultCallback) resultCallback(false);
        return;
    }
    if (isRunning) return;  // the probe in flight answers
    // Set before the request goes out, so an answer delivered during the call clears the flag
    // last.
    isRunning = true;
    CheckInternetRoutine(std::move(resultCallback));
}

void InternetChecker::CheckInternetRoutine(ResultCallback resultCallback) {
    platform::HttpRequest request;
    request.url = platform::Settings::Get("probe_url");
    request.maxBytes = size_t{4} << 20;
    request.trustedCertificates = trustedCertificates;
    engine::Ref<InternetChecker> self(this);
    platform::Http::Get(std::move(request), [self, resultCallback](const platform::HttpResponse& response) {
        // The component may be destroyed before the response comes, and the callback may hold its
        // raw pointer, so this test must come first.
        if (!self.TryGet()) return;
        if (resultCallback) resultCallback(response.Ok());
    });
}

// The flag and the profile are updated before the event, so a listener can read HasInternet or
// start a new check.
void InternetChecker::NetCheckResultCallback(bool hasNet) {
    isRunning = false;
    data::PlayerProfile::HasInternet = hasNet;
    data::Hub::InternetConnectionChecked.Raise(hasNet);
}

void GamingServicesController::OnStart() {
    Initialize(nullptr, [this](const std::string& message) { OnError(message); });
}

void GamingServicesController::OnDestroy() {
    if (gamingServicesTask) foundation::StopUpdate(*this);
}

// onError serves an exception thrown here; a failed outcome that arrives later goes to OnError
// from OnSystemUpdate.
void GamingServicesController::Initialize(std::function<void()> onSuccess,
                                          std::function<void(const std::string&)> onError) {
    _onSuccess = std::move(onSuccess);
    try {
        gamingServicesTask = true;
        engine::Ref<GamingServicesController> self(this);
        platform::GamingServices::Initialize(k_Environment,
                                             [self](platform::GamingServices::Outcome outcome, const std::string&) {
                                                 if (GamingServicesController* alive = self.TryGet())
                                                     alive->_outcome = outcome;
                                             });
        foundation::StartUpdate(*this);
    } catch (const std::exception& failure) {
        gamingServicesTask = false;
        if (onError) onError(failure.what());
    }
}

void GamingServicesController::OnSystemUpdate(float) {
    if (!_outcome) return;
    // Leaves the update loop before reporting, so the outcome is handled once.
    foundation::StopUpdate(*this);
    gamingServicesTask = false;
    // A start-up that failed or was cancelled is reported as a failure, never as a success.
    if (*_outcome == platform::GamingServices::Outcome::Completed)
        OnSuccess();
    else
        OnError("the gaming services did not start");
}

void GamingServicesController::OnSuccess() {
    if (_onSuccess) _onSuccess();
    data::Hub::GamingServices::ServicesInitialized.Raise();
}

void GamingServicesController::OnError(const std::string&) {
    data::Hub::GamingServices::ServicesFailedInitialize.Raise();
}

}  // namespace services

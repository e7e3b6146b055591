#pragma once

#include "platform/event_log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// A message pushed to this installation through cloud messaging.
struct CloudMessage {
    std::string from;  ///< the sender or topic
    std::string title, body;
    EventParameters data;  ///< the message's own key-value payload

    /// One line, fit for a log: sender, title, body and payload.
    std::string ToString() const;
};

/// The app backend's analytics: events by name with parameters, and cloud messaging.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void LogEvent(std::string_view name, const EventParameters& parameters = {}) = 0;
    virtual void SubscribeToTopic(std::string_view topic) = 0;
    /// Asks cloud messaging for this installation's token; `done` runs on the main thread at a later frame, with
    /// false and an empty token when the request fails.
    virtual void RequestInstallationToken(std::function<void(bool ok, const std::string& token)> done) = 0;
    /// Listens to cloud messaging: `onToken` runs once the installation's registration token is known, `onMessage`
    /// for each message that arrives; both on the main thread at a later frame. A second call replaces the first.
    virtual void ListenToMessaging(std::function<void(const std::string& token)> onToken,
                                   std::function<void(const CloudMessage& message)> onMessage) = 0;

    /// The installed service; the local one (the event log) unless another was installed.
    static AnalyticsBackend& Current();
    static void Install(std::unique_ptr<AnalyticsBackend> service);
};

/// An attribution event: named by its token, with callback and partner parameters in the order added.
struct AttributionEvent {
    std::string token;
    EventParameters callbackParameters;
    EventParameters partnerParameters;

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.push_back({std::move(key), std::move(value)});
    }
    void AddPartnerParameter(std::string key, std::string value) {
        partnerParameters.push_back({std::move(key), std::move(value)});
    }
};

/// The revenue of one paid ad impression, as the attribution service records it.
struct AdRevenueRecord {
    std::string source;  ///< the mediation platform
    double revenue = 0;  ///< in `currency`
    std::string currency = "USD";
    std::string network;
    std::string adUnit;
    std::string placement;
    EventParameters callbackParameters;

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.push_back({std::move(key), std::move(value)});
    }
};

/// Where the installation came from; an empty campaign is an organic install.
struct AttributionInfo {
    std::string network;
    std::string campaign;
};

/// Attribution: install source, events by token, ad revenue.
class Attribution {
public:
    virtual ~Attribution() = default;
    /// Starts the service with the app's token, which is never logged.
    virtual void Start(std::string_view appToken) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    /// The service's identifier of this installation; empty before Start.
    virtual std::string InstallationId() = 0;
    /// The current attribution, delivered on the main thread at a later frame.
    virtual void RequestAttribution(std::function<void(const AttributionInfo&)> done) = 0;

    static Attribution& Current();
    static void Install(std::unique_ptr<Attribution> service);
};

enum class ProgressionStatus { Start, Complete, Fail };

/// Game statistics: progression and design events.
class GameStats {
public:
    virtual ~GameStats() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// `name` such as "level0007".
    virtual void Progression(ProgressionStatus status, std::string_view name) = 0;
    /// A design event, with custom fields such as {"rate", "5"}.
    virtual void Design(std::string_view name, const EventParameters& fields = {}) = 0;

    static GameStats& Current();
    static void Install(std::unique_ptr<GameStats> service);
};

/// A social network's app events, and its own screens, which cover the game while they are up.
class SocialEvents {
public:
    using HideGame = std::function<void(bool isGameShown)>;

    virtual ~SocialEvents() = default;
    /// Starts the service. `done` runs on the main thread at a later frame, once it is up; from then on
    /// `onHideGame(false)` runs at a later frame whenever one of its own screens comes over the game, and
    /// `onHideGame(true)` when the game is shown again.
    virtual void Initialize(std::function<void()> done, HideGame onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, double value, const EventParameters& parameters = {}) = 0;
    /// Brings the service's own screen over the game; nothing before Initialize or while one is up.
    virtual void ShowOverlay() = 0;
    virtual void CloseOverlay() = 0;
    virtual bool IsOverlayShown() const = 0;

    static SocialEvents& Current();
    static void Install(std::unique_ptr<SocialEvents> service);
};

}  // namespace platform

#include "platform/analytics.h"

#include "engine/app.h"
#include "engine/core/reset.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "platform/main_thread.h"
#include "platform/placeholder_social_view.h"
#include "platform/preferences.h"

namespace platform {

// Appends the data entries after the fixed part: sender "a", title "b", body "c" and an entry k =
// 5 give "from: a, title: b, body: c, k: 5". With no data the text ends at the body.
std::string CloudMessage::ToString() const {
    std::string text = fmt::format("from: {}, title: {}, body: {}", from, title, body);
    for (const EventParameter& entry : data)
        std::visit([&](const auto& value) { text += fmt::format(", {}: {}", entry.key, value); }, entry.value);
    return text;
}

namespace {

/// Shared preference that keeps the installation's identifier.
constexpr const char* kInstallationIdKey = "attribution_installation_id";

class LocalAnalyticsBackend final : public AnalyticsBackend {
public:
    void LogEvent(std::string_view name, const EventParameters& parameters) override {
        EventLog::Append({"analytics", name, {{"params", parameters}}});
    }
    void SubscribeToTopic(std::string_view topic) override {
        EventLog::Append({"messaging", "subscribe", {{"params", {{"topic", std::string(topic)}}}}});
    }
    void RequestInstallationToken(std::function<void(bool ok, const std::string& token)> done) override {
        // The token is read, or made and saved, while the lambda is being built, so the
        // preferences are touched during this call and the posted task only delivers a finished
        // copy. An empty callback is accepted.
        MainThread::Post([done = std::move(done), token = Token()] {
            if (done) done(true, token);
        });
    }
    // No server pushes to the local backend: the token arrives, messages never do.
    void ListenToMessaging(std::function<void(const std::string& token)> onToken,
                           std::function<void(const CloudMessage& message)>) override {
        EventLog::Append({"messaging", "listen", {}});
        MainThread::Post([onToken = std::move(onToken), token = Token()] {
            if (onToken) onToken(token);
        });
    }

private:
    /// One token per installation, kept in the shared preferences.
    static std::string Token() {
        PreferenceStore& preferences = Preferences::Shared();
        std::string token = preferences.GetString(kTokenKey);
        // An empty string means no token has been stored yet. Saving at once lets later calls and
        // later starts find the same one.
        if (token.empty()) {
            int64_t ticks = engine::App::UtcNow().ticks;
            // At tick count 5 the fingerprinted text is "token|5", and the result gets "local-" in
            // front.
            token = "local-" + EventLog::Fingerprint(fmt::format("token|{}", ticks));
            preferences.SetString(kTokenKey, token);
            preferences.Save();
        }
        return token;
    }

    static constexpr const char* kTokenKey = "installation_token";
};

// Logs attribution calls and keeps the installation's identifier. Start has to run first for
// InstallationId to return anything, while tracking and RequestAttribution do not check for it.
class LocalAttribution final : public Attribution {
public:
    void Start(std::string_view appToken) override {
        _started = true;
        PreferenceStore& shared = Preferences::Shared();
        _installationId = shared.GetString(kInstallationIdKey);
        if (_installationId.empty()) {
            // Made from the first start's date and the app token, so the scripted player replays it exactly.
            int64_t ticks = engine::App::UtcNow().ticks;
            // Two fingerprints of the same values in opposite order are joined into one longer
            // identifier: ticks 5 and app token "a" give those of "5|a" and "a|5". A stored
            // identifier is kept even if Start later gets a different app token.
            _installationId = EventLog::Fingerprint(fmt::format("{}|{}", ticks, appToken)) +
                              EventLog::Fingerprint(fmt::format("{}|{}", appToken, ticks));
            shared.SetString(kInstallationIdKey, _installationId);
            shared.Save();
        }
        EventLog::Append({"attribution", "start", {{"params", {{"installation", _installationId}}}}});
    }
    // The log receives the token's fingerprint in place of the token itself, with callback and
    // partner parameters in separate groups.
    void TrackEvent(const AttributionEvent& event) override {
        EventLog::Append({"attribution",
                          "token " + EventLog::Fingerprint(event.token),
                          {{"callback", event.callbackParameters}, {"partner", event.partnerParameters}}});
    }
    void TrackAdRevenue(const AdRevenueRecord& record) override {
        // The temporary writer ends with this statement, so _revenue is complete before Append
        // reads it. The record's source becomes the event's name and is not among the parameters.
        ParameterWriter(_revenue)
            .Number("revenue", record.revenue)
            .Text("currency", record.currency)
            .Text("network", record.network)
            .Text("ad_unit", record.adUnit)
            .Text("placement", record.placement);
        EventLog::Append(
            {"ad_revenue", record.source, {{"params", _revenue}, {"callback", record.callbackParameters}}});
    }
    // Empty before Start, even when an earlier run has stored an identifier.
    std::string InstallationId() override { return _started ? _installationId : std::string(); }
    // Answers "Organic" for every request, since no server is asked.
    void RequestAttribution(std::function<void(const AttributionInfo&)> done) override {
        MainThread::Post([done = std::move(done)] {
            if (done) done(AttributionInfo{"Organic", ""});
        });
    }

private:
    bool _started = false;
    std::string _installationId;
    EventParameters _revenue;  ///< kept from one paid impression to the next
};

class LocalGameStats final : public GameStats {
public:
    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void Progression(ProgressionStatus status, std::string_view name) override {
        // Any status other than Start and Complete is logged as "fail", so a new enum value would
        // need its own branch here.
        const char* statusName = status == ProgressionStatus::Start      ? "start"
                                 : status == ProgressionStatus::Complete ? "complete"
                                                                         : "fail";
        ParameterWriter(_status).Text("status", statusName);
        EventLog::Append({"progression", name, {{"params", _status}}});
    }
    void Design(std::string_view name, const EventParameters& fields) override {
        EventLog::Append({"design", name, {{"params", fields}}});
    }

private:
    bool _initialized = false;
    EventParameters _status;  ///< kept from one progression event to the next
};

// Logs social events and manages one overlay at a time. The game learns of the overlay through the
// HideGame callback, whose argument says whether the game is shown: false on opening, true on
// closing.
class LocalSocialEvents final : public SocialEvents {
public:
    void Initialize(std::function<void()> done, HideGame onHideGame) override {
        // IsInitialized is true as soon as this returns, before the posted done callback has run.
        _initialized = true;
        _onHideGame = std::move(onHideGame);
        MainThread::Post([done = std::move(done)] {
            if (done) done();
        });
    }
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { EventLog::Append({"social", "activate_app", {}}); }
    void LogAppEvent(std::string_view name, double value, const EventParameters& parameters) override {
        {
            // The inner block ends the writer's life before _all is logged. The value goes in
            // first, followed by the caller's parameters.
            ParameterWriter all(_all);
            all.Number("value", value);
            for (const EventParameter& parameter : parameters) all.Copy(parameter);
        }
        EventLog::Append({"social", name, {{"params", _all}}});
    }
    // The local screen is a placeholder card with a close button (PlaceholderSocialView).
    void ShowOverlay() override {
        // Before Initialize there is no callback to tell the game to hide, so the request is
        // dropped; so is one made while an overlay is up.
        if (!_initialized || _overlay) return;
        _overlay = &PlaceholderSocialView::Create().Owner();
        TellHideGame(false);
    }
    void CloseOverlay() override {
        engine::SceneObject* overlay = _overlay.TryGet();
        // Cleared before the queued destruction, so IsOverlayShown is false at once and a second
        // close finds nothing. If the overlay is already gone, the game gets no second "shown"
        // call.
        _overlay = {};
        if (!overlay) return;
        engine::Lifecycle::QueueDestroy(*overlay);
        TellHideGame(true);
    }
    bool IsOverlayShown() const override { return static_cast<bool>(_overlay); }

private:
    void TellHideGame(bool isGameShown) {
        // The task holds its own copy of the callback, so it does not depend on this object still
        // existing when it runs.
        MainThread::Post([onHideGame = _onHideGame, isGameShown] {
            if (onHideGame) onHideGame(isGameShown);
        });
    }

    bool _initialized = false;
    HideGame _onHideGame;
    engine::Ref<engine::SceneObject> _overlay;
    EventParameters _all;  ///< kept from one app event to the next
};

// Owns the services in use; a null slot means that none was installed and the local one has not
// been needed yet.
struct Installed {
    std::unique_ptr<AnalyticsBackend> backend;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<GameStats> gameStats;
    std::unique_ptr<SocialEvents> social;
};

Installed& TheInstalled() {
    // A function-local static is built on first use, so other static initializers may call in here
    // whatever order they run in.
    static Installed installed;
    return installed;
}

// Local must derive from Service. The slot keeps what is made here, so state such as _initialized
// carries over between calls to Current().
template <class Local, class Service>
Service& CurrentOrLocal(std::unique_ptr<Service>& slot) {
    if (!slot) slot = std::make_unique<Local>();
    return *slot;
}

// Registered during static initialization. The reset destroys the services along with their
// in-memory state, so a reference obtained from Current() must not be kept across it.
const bool registered = engine::OnAppReset([] { TheInstalled() = Installed{}; });

}  // namespace

AnalyticsBackend& AnalyticsBackend::Current() {
    (void)registered;
    return CurrentOrLocal<LocalAnalyticsBackend>(TheInstalled().backend);
}
// Takes ownership and destroys the previous service, which ends references to it. Installing null
// empties the slot, and the next Current() makes the local backend again; the other three Install
// methods work alike.
void AnalyticsBackend::Install(std::unique_ptr<AnalyticsBackend> service) {
    TheInstalled().backend = std::move(service);
}

Attribution& Attribution::Current() {
    (void)registered;
    return CurrentOrLocal<LocalAttribution>(TheInstalled().attribution);
}
void Attribution::Install(std::unique_ptr<Attribution> service) {
    TheInstalled().attribution = std::move(service);
}

GameStats& GameStats::Current() {
    (void)registered;
    return CurrentOrLocal<LocalGameStats>(TheInstalled().gameStats);
}
void GameStats::Install(std::unique_ptr<GameStats> service) {
    TheInstalled().gameStats = std::move(service);
}

SocialEvents& SocialEvents::Current() {
    (void)registered;
    return CurrentOrLocal<LocalSocialEvents>(TheInstalled().social);
}
void SocialEvents::Install(std::unique_ptr<SocialEvents> service) {
    TheInstalled().social = std::move(service);
}

}  // namespace platform

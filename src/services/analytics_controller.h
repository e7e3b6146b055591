#pragma once

#include "data/service_types.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <deque>
#include <string>

namespace services {

/// Turns the game's events into analytics. Custom events raised before the app backend is ready wait in order and
/// go out as soon as it is; the level start and complete records go out at once, and so does the rating. Keeps the
/// coins produced and consumed over the installation's life in the game's preferences.
class AnalyticsController final : public engine::Component {
public:
    static constexpr const char* kProducedCoinsKey = "ProducedCoinsAmount";
    static constexpr const char* kConsumedCoinsKey = "ConsumedCoinsAmount";

    /// Sends the custom event now, or queues it until the backend is ready.
    void TrackBackendEvent(const std::string& eventName);
    void OnBackendInitialized();
    void PushQueuedEvents();
    void TrackLevelStart();

    bool IsBackendInitialized() const { return _isBackendInitialized; }
    const std::deque<std::string>& QueuedEvents() const { return queuedEvents; }
    static int32_t ProducedCoinsAmount();
    static int32_t ConsumedCoinsAmount();
    /// "007" for level 7, "1234" for level 1234.
    static std::string LevelNumberText(int32_t level);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLevelStarted();
    void OnLevelComplete();
    void OnLevelFailed();
    void OnRequestLobbyTransition();
    void OnSoftCurrencyDelta(int64_t delta);
    void OnRateUs(data::RateUsTrackData data);

    std::deque<std::string> queuedEvents;
    bool _isBackendInitialized = false;
};

}  // namespace services

#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace enemies {
class Enemy;
}

namespace levels {

/// Counts what the player gains in the running level. Kills go to the profile at once; the coins and meta coins
/// that the level announces are collected here and credited to the profile when the win screen's scores stage
/// completes or the fail screen closes, each amount only once. The first one created is the Instance; a second
/// destroys its own object.
class StatsTracker final : public engine::Component {
public:
    static StatsTracker* Instance() { return _instance.TryGet(); }

    /// Coins announced since the running level started.
    int64_t CollectedCoins() const { return _collectedCoins; }
    /// Meta coins announced since the running level started.
    int64_t CollectedMetaCoins() const { return _collectedMetaCoins; }
    /// The profile's kill count when the tracker started.
    int32_t KillingsBeforeLevel() const { return _killingsBeforeLevel; }
    bool IsInitialized() const { return _isInitialized; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy);
    void OnLevelStarted();
    void OnCollectedCoins(int32_t amount);
    void OnCollectedMetaCoins(int32_t amount);
    /// Adds what has not been credited yet to the profile's currencies.
    void CreditCollected();

    int32_t _killingsBeforeLevel = 0;
    int64_t _collectedCoins = 0;
    int64_t _collectedMetaCoins = 0;
    int64_t _creditedCoins = 0;
    int64_t _creditedMetaCoins = 0;
    bool _isInitialized = false;
    static inline engine::Ref<StatsTracker> _instance;
};

}  // namespace levels

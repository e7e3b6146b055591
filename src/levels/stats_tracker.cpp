/*
 * Feeds hub events into the player's profile by two routes. A kill raises the profile's count
 * immediately, while coin amounts gather in running totals that a level start sets to zero. When
 * either closing event fires, CreditCollected pays out the difference between those totals and the
 * amounts already credited.
 */
#include "levels/stats_tracker.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/scene/scene_object.h"

namespace levels {

void StatsTracker::OnCreate() {
    // A duplicate leaves before it subscribes or sets _isInitialized, so its OnDestroy returns
    // early and removes nothing.
    if (StatsTracker* existing = Instance(); existing && existing != this) {
        engine::Destroy(&Owner());
        return;
    }
    _instance = this;
    _killingsBeforeLevel = data::PlayerProfile::Killings();
    data::Hub::OnEnemyDied.Add(this, &StatsTracker::OnEnemyDied);
    data::Hub::LevelStarted.Add(this, &StatsTracker::OnLevelStarted);
    data::Hub::CollectedCoins.Add(this, &StatsTracker::OnCollectedCoins);
    data::Hub::CollectedMetaCoins.Add(this, &StatsTracker::OnCollectedMetaCoins);
    data::Hub::ScoresStageCompleted.Add(this, &StatsTracker::CreditCollected);
    data::Hub::FailScreenClosed.Add(this, &StatsTracker::CreditCollected);
    _isInitialized = true;
}

void StatsTracker::OnDestroy() {
    if (!_isInitialized) return;
    _isInitialized = false;
    data::Hub::OnEnemyDied.Remove(this, &StatsTracker::OnEnemyDied);
    data::Hub::LevelStarted.Remove(this, &StatsTracker::OnLevelStarted);
    data::Hub::CollectedCoins.Remove(this, &StatsTracker::OnCollectedCoins);
    data::Hub::CollectedMetaCoins.Remove(this, &StatsTracker::OnCollectedMetaCoins);
    data::Hub::ScoresStageCompleted.Remove(this, &StatsTracker::CreditCollected);
    data::Hub::FailScreenClosed.Remove(this, &StatsTracker::CreditCollected);
}

void StatsTracker::OnEnemyDied(engine::Ref<enemies::Enemy>) {
    data::PlayerProfile::SetKillings(data::PlayerProfile::Killings() + 1);
}

void StatsTracker::OnLevelStarted() {
    // Totals and credited marks must be zeroed together; resetting only the totals would make the
    // next difference negative and take currency away.
    _collectedCoins = 0;
    _collectedMetaCoins = 0;
    _creditedCoins = 0;
    _creditedMetaCoins = 0;
}

void StatsTracker::OnCollectedCoins(int32_t amount) {
    _collectedCoins += amount;
}

void StatsTracker::OnCollectedMetaCoins(int32_t amount) {
    _collectedMetaCoins += amount;
}

void StatsTracker::CreditCollected() {
    // The totals stay for the screens that show them; a later credit of the same level adds only what has been
    // announced since (a fail screen closed on a revive, then the win's scores stage).
    const int64_t coins = _collectedCoins - _creditedCoins;
    const int64_t metaCoins = _collectedMetaCoins - _creditedMetaCoins;
    // Moving the marks up to the totals makes a repeated call add nothing. With 100 coins credited
    // on a fail and 30 more collected after it, the next call adds 130 - 100 = 30.
    _creditedCoins = _collectedCoins;
    _creditedMetaCoins = _collectedMetaCoins;
    data::PlayerProfile::SetSoftCurrency(data::PlayerProfile::SoftCurrency() + coins);
    data::PlayerProfile::SetMetaCurrency(data::PlayerProfile::MetaCurrency() + metaCoins);
}

}  // namespace levels

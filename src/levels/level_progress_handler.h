#pragma once

#include "data/level_meta_data.h"
#include "data/locations.h"
#include "data/rewards.h"
#include "data/world_type.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/audio/audio_event.h"

#include <cstdint>
#include <vector>

namespace levels {

/// Decides when a level is won (the finish reached and the progress at 1, in either order) or lost (the first
/// enemy attack), announces the won level's rewards and moves the saved position on: the next level, the next
/// location not yet completed (wrapping round to the first), a guard gate to pay, or round the loop. Lives in the
/// game scene for the whole run; also carries out the debug options' progress commands.
class LevelProgressHandler final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The 1-based overall number of the level at the profile's position.
    int32_t GetProperLevelNumber() const;
    bool LevelStarted() const { return _levelStarted; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void CompleteLevel();
    void GrantRewards();
    void FailLevel();
    void SwitchToNextLevel();
    /// The first location from `start` on (wrapping round to 0) that is not completed; guarded unpaid ones stop
    /// the search at their gate. Writes into (location, level) only when one is found and open.
    void FindUncompletedLocations(int32_t start, int32_t& location, int32_t& level);
    void CompleteLocation(int32_t location, int32_t passedAtLeast);
    void OpenConnectedLocations(int32_t location);
    void StopAtGate(int32_t guardedLocation);
    bool IsEnd(int32_t location) const;

    // Bringing an older save's progress into the current location order (level_progress_migration.cpp).
    void ReformatPassedLevels();
    std::vector<data::EWorldType> DetermineNewWorldsArray() const;
    void ShiftForwardLocations(int32_t newWorldLocIndex);
    void CheckForMissingOpenedLocations();
    void CheckForMissingOpenedSigmaLocations();

    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnLevelStarted();
    void OnRequestLobbyTransition();
    void OnLevelProgressChanged(float progress);
    void OnPlayerFinished();
    void OnEnemyAttack();
    void OnRevive();
    void OnPrepareRandomLevel();
    void OnSigmaGuardOpenLocation();
    void OnForceCompleteLevel();
    void OnOpenWorld(data::EWorldType world);
    void OnCloseWorld(data::EWorldType world);
    void OnPassLocation(int32_t location);
    void OnUnlockAllLevels();
    void OnOpenLevels(int32_t location, int32_t count);
    void OnLockLocation(int32_t location);
    void OnPurchaseLocation(int32_t location);
    void OnRemovePurchasedLocation(int32_t location);

    engine::Ref<data::LocationOrderConfig> _locationOrderConfig;
    engine::Ref<foundation::AudioEvent> _winAudio;
    engine::Ref<data::LocationConfig> _firstEnd;
    engine::Ref<data::LocationConfig> _secondEnd;
    bool _levelStarted = false;
    float _levelProgress = 0;
    bool _playerFinished = false;
    engine::Ref<data::Rewards> _rewards;
};

}  // namespace levels

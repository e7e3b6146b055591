/*
 * Turns play events into a win or a loss and moves the player's saved position accordingly. At
 * creation it subscribes to the hub, prepares the location config and repairs the saved records,
 * all before the current location gets its own record. During a level a started flag, a finished
 * flag and the latest progress value decide when the win sequence runs: rewards, the completion
 * notice, then the choice of the next position. That choice rests on three collections in the
 * player profile: passed-level records, completed locations and purchased locations. A record
 * marks a location as open even when its count is 0.
 */
#include "levels/level_progress_handler.h"

#include "data/hub.h"
#include "data/hub_event.h"
#include "data/player_profile.h"
#include "engine/core/random.h"

#include <algorithm>

namespace levels {
namespace {

using data::PlayerProfile;

/// The passed-levels record of a location, made 0 when it has none.
int32_t& Passed(int32_t location) {
    return PlayerProfile::PassedLevels()[location];
}

// A count of 0 is still a record, so this tells an open location from one that was never opened.
bool HasRecord(int32_t location) {
    return PlayerProfile::PassedLevels().contains(location);
}

// An existing record is left as it is, so opening a location again never lowers its progress.
void OpenLocation(int32_t location, int32_t level = 0) {
    PlayerProfile::PassedLevels().try_emplace(location, level);
}

bool IsCompleted(int32_t location) {
    return PlayerProfile::CompletedLocations().Contains(location);
}

}  // namespace

void LevelProgressHandler::Describe(engine::Fields& fields) {
    fields.Required("locationOrderConfig", _locationOrderConfig);
    fields.Optional("winAudio", _winAudio);
    fields.Required("firstEnd", _firstEnd);
    fields.Required("secondEnd", _secondEnd);
}

void LevelProgressHandler::OnCreate() {
    using data::Hub;
    Hub::LevelGenerationCompleted.Add(this, &LevelProgressHandler::OnLevelGenerationCompleted);
    Hub::LevelStarted.Add(this, &LevelProgressHandler::OnLevelStarted);
    Hub::RequestLobbyTransition.Add(this, &LevelProgressHandler::OnRequestLobbyTransition);
    Hub::LevelProgressChanged.Add(this, &LevelProgressHandler::OnLevelProgressChanged);
    Hub::PlayerFinished.Add(this, &LevelProgressHandler::OnPlayerFinished);
    Hub::EnemyAttack.Add(this, &LevelProgressHandler::OnEnemyAttack);
    Hub::Revive.Add(this, &LevelProgressHandler::OnRevive);
    Hub::LoadNextLevel.Add(this, &LevelProgressHandler::SwitchToNextLevel);
    Hub::PrepareRandomLevel.Add(this, &LevelProgressHandler::OnPrepareRandomLevel);
    Hub::SigmaGuardOpenLocation.Add(this, &LevelProgressHandler::OnSigmaGuardOpenLocation);
    Hub::Cheats::ForceWinLevel.Add(this, &LevelProgressHandler::OnForceCompleteLevel);
    Hub::Cheats::OpenWorld.Add(this, &LevelProgressHandler::OnOpenWorld);
    Hub::Cheats::CloseWorld.Add(this, &LevelProgressHandler::OnCloseWorld);
    Hub::Cheats::PassLocation.Add(this, &LevelProgressHandler::OnPassLocation);
    Hub::Cheats::UnlockAllLevels.Add(this, &LevelProgressHandler::OnUnlockAllLevels);
    Hub::Cheats::OpenLevels.Add(this, &LevelProgressHandler::OnOpenLevels);
    Hub::Cheats::LockLocation.Add(this, &LevelProgressHandler::OnLockLocation);
    Hub::Cheats::PurchaseLocation.Add(this, &LevelProgressHandler::OnPurchaseLocation);
    Hub::Cheats::RemovePurchasedLocation.Add(this, &LevelProgressHandler::OnRemovePurchasedLocation);
    // The config is prepared first because the steps below look up locations in it.
    // ReformatPassedLevels can move records to other indexes, so the two checks that read those
    // indexes have to follow it.
    _locationOrderConfig->PrepareLocationData();
    ReformatPassedLevels();
    CheckForMissingOpenedLocations();
    CheckForMissingOpenedSigmaLocations();
    // A played location has a record; a new profile gets its first one here.
    OpenLocation(PlayerProfile::ActualLocationIndex(), PlayerProfile::LocationLevelIndex());
}

void LevelProgressHandler::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

// Each finished loop adds the total less 2, because a new loop begins at level index 2. With 30
// levels, the last one of the first round is number 30; the second round starts at location 0,
// level index 2, which gives 2 + 1 * 28 + 0 + 1 = 31.
int32_t LevelProgressHandler::GetProperLevelNumber() const {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    const int32_t location = std::min(PlayerProfile::ActualLocationIndex(), order.LocationsCount() - 1);
    return PlayerProfile::LocationLevelIndex() + PlayerProfile::LevelsLoopIteration() * (order.GetTotalLevels() - 2) +
           order.GetLevelsBeforeLocation(location) + 1;
}

// ---- Hub handlers ----

void LevelProgressHandler::OnLevelGenerationCompleted(data::LevelMetaData meta) {
    // Kept until the win, when GrantRewards reads them.
    _rewards = meta.Rewards;
    PlayerProfile::CurrentLevelNmb = GetProperLevelNumber();
}

void LevelProgressHandler::OnLevelStarted() {
    // Cleared so that a finish from the level before cannot pair with this level's progress.
    _playerFinished = false;
    _levelStarted = true;
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    const int32_t location = std::clamp(PlayerProfile::ActualLocationIndex(), 0, order.LocationsCount() - 1);
    data::Hub::Cheats::WorldLevelStarted.Raise(order.GetLocation(location).WorldType());
}

void LevelProgressHandler::OnRequestLobbyTransition() {
    // With the level closed, a late enemy attack or finish has no effect.
    _levelStarted = false;
}

void LevelProgressHandler::OnLevelProgressChanged(float progress) {
    _levelProgress = progress;
    if (_levelProgress >= 1.0f && _playerFinished) CompleteLevel();
}

void LevelProgressHandler::OnPlayerFinished() {
    _playerFinished = true;
    if (_levelProgress >= 1.0f) CompleteLevel();
}

void LevelProgressHandler::OnEnemyAttack() {
    FailLevel();
}

void LevelProgressHandler::OnRevive() {
    // FailLevel has closed the level; opening it again lets it be won or lost once more. The
    // finish has to be reached anew.
    _playerFinished = false;
    _levelStarted = true;
}

// ---- Win and loss ----

void LevelProgressHandler::CompleteLevel() {
    // Both the progress and the finish notice can lead here. The flag is cleared before anything
    // is raised, so a repeated notice cannot grant the rewards twice.
    if (!_levelStarted) return;
    _levelStarted = false;
    if (_winAudio) foundation::AudioEventExt::PoolPlay(*_winAudio);
    GrantRewards();
    // Raised before the switch, while the saved position still names the level just won.
    data::Hub::LevelComplete.Raise();
    SwitchToNextLevel();
}

void LevelProgressHandler::GrantRewards() {
    data::Rewards* rewards = _rewards.TryGet();
    // A level without rewards is still completed and still moves the position on.
    if (!rewards) return;
    for (const engine::Ref<data::RewardItem>& item : rewards->RewardsList()) {
        switch (item->RewardType()) {
            case data::ERewardType::SoftCurrency: data::Hub::CollectedCoins.Raise(item->GetAmount(true)); break;
            case data::ERewardType::MetaCurency:
                // With meta disabled this reward is dropped, not paid in another currency.
                if (PlayerProfile::MetaEnabled()) data::Hub::CollectedMetaCoins.Raise(item->GetAmount(true));
                break;
            case data::ERewardType::None: break;
        }
    }
}

void LevelProgressHandler::FailLevel() {
    // The first attack closes the level, so further ones raise nothing until a start or a revive
    // opens it again.
    if (!_levelStarted) return;
    _levelStarted = false;
    data::Hub::LevelFailed.Raise();
}

// ---- The saved position ----

bool LevelProgressHandler::IsEnd(int32_t location) const {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    return location == order.GetLocationIndex(_firstEnd.TryGet()) ||
           location == order.GetLocationIndex(_secondEnd.TryGet());
}

// The record rises by one step at most, and only while it is below passedAtLeast. After the last
// of 5 levels, a record of 4 becomes 5, and a replay leaves it at 5.
void LevelProgressHandler::CompleteLocation(int32_t location, int32_t passedAtLeast) {
    PlayerProfile::CompletedLocations().Add(location);
    int32_t& passed = Passed(location);
    if (passed < passedAtLeast) passed += 1;
}

void LevelProgressHandler::OpenConnectedLocations(int32_t location) {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    const data::LocationConfig& config = order.GetLocation(location);
    for (int32_t connected : order.GetIndexesOfConnectedLocations(location)) {
        // Behind a guard only neighbours in the same world open freely; those in another world
        // stay shut here.
        if (config.HasSigmaGuard() && order.GetLocation(connected).WorldType() != config.WorldType()) continue;
        OpenLocation(connected);
    }
}

// The position itself does not move. The flag makes LevelSpawner fetch the guard level instead of
// the one at the position, and OnSigmaGuardOpenLocation later reads the location stored here.
void LevelProgressHandler::StopAtGate(int32_t guardedLocation) {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    PlayerProfile::SigmaLocationPrice = order.GetLocation(guardedLocation).SigmaGuardPrice();
    PlayerProfile::CurrentSigmaLocation = guardedLocation;
    PlayerProfile::LoadSigmaGuard = true;
}

void LevelProgressHandler::SwitchToNextLevel() {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    const int32_t count = order.LocationsCount();
    const int32_t loc = std::clamp(PlayerProfile::ActualLocationIndex(), 0, count - 1);
    const data::LocationConfig& location = order.GetLocation(loc);
    const int32_t lvl = PlayerProfile::LocationLevelIndex();
    const int32_t levels = location.LevelsCount();
    // Counted afresh at each use, because the branches below add to the set between their tests.
    const auto completed = [] { return static_cast<int32_t>(PlayerProfile::CompletedLocations().Count()); };
    // The targets start at the current position, so a branch that stops at a gate leaves the
    // player where they were.
    int32_t targetLocation = loc;
    int32_t targetLevel = lvl;

    const bool lastLevel = lvl >= levels - 1;
    // When this is the only location left, it is marked before the loop test below, which needs
    // the full count. With 10 locations and 9 completed, the set reaches 10 here.
    if (lastLevel && completed() == count - 1 && !IsCompleted(loc)) {
        PlayerProfile::CompletedLocations().Add(loc);
        Passed(loc) += 1;
    }

    // Everything is completed and the player stands at an end: start a new loop at the first
    // location. It begins at level index 2, which the subtraction of 2 in GetProperLevelNumber
    // matches.
    if (lastLevel && IsEnd(loc) && completed() == count) {
        PlayerProfile::SetVisualLocationIndex(PlayerProfile::VisualLocationIndex() + 1);
        PlayerProfile::SetLevelsLoopIteration(PlayerProfile::LevelsLoopIteration() + 1);
        targetLocation = 0;
        targetLevel = 2;
    } else if (!lastLevel) {
        targetLevel = lvl + 1;
        int32_t& passed = Passed(loc);
        // Only a level at the edge of the progress counts. Winning index 3 with 3 passed makes 4;
        // replaying index 1 leaves the record at 3.
        if (lvl >= passed) passed += 1;
    } else if (loc < count - 1) {
        CompleteLocation(loc, lvl + 1);
        PlayerProfile::SetVisualLocationIndex(PlayerProfile::VisualLocationIndex() + 1);
        OpenConnectedLocations(loc);
        // The way on is free without a guard, or once the next location in the order has been
        // purchased.
        if (!location.HasSigmaGuard() || PlayerProfile::PurchasedLocations().Contains(loc + 1)) {
            if (completed() < count) {
                // This location has just been completed, so the search passes over it and goes on
                // to the next ones.
                FindUncompletedLocations(loc, targetLocation, targetLevel);
            } else {
                targetLocation = loc + 1;
                targetLevel = 0;
            }
            // If the search stopped at a gate, the target is still this location, which has a
            // record, and nothing changes.
            OpenLocation(targetLocation, targetLevel);
        } else if (const data::LocationConfig* guarded = location.SigmaGuardLocation()) {
            StopAtGate(order.GetLocationIndex(guarded));
        }
    } else if (completed() < count) {
        // The last location in the order has no successor, so the search for unfinished ones
        // starts again at 0.
        CompleteLocation(loc, lvl + 1);
        FindUncompletedLocations(0, targetLocation, targetLevel);
    }

    PlayerProfile::SetActualLocationIndex(targetLocation);
    PlayerProfile::SetLocationLevelIndex(targetLevel);
    // Goes up on each switch, whichever branch ran, replays included, so it is a running count and
    // not an index into the order.
    PlayerProfile::SetVisualLevelIndex(PlayerProfile::VisualLevelIndex() + 1);
}

void LevelProgressHandler::FindUncompletedLocations(int32_t start, int32_t& location, int32_t& level) {
    data::LocationOrderConfig& order = *_locationOrderConfig;
    const int32_t count = order.LocationsCount();
    for (int32_t step = 0; step < count; ++step) {
        // Wraps round the end: with 10 locations and a start of 8 the candidates are 8, 9, 0, 1
        // and so on.
        const int32_t candidate = (start + step) % count;
        if (IsCompleted(candidate)) continue;
        int32_t gate = -1;
        if (!order.GetSigmaGuardParentLocation(candidate, gate) ||
            PlayerProfile::PurchasedLocations().Contains(candidate)) {
            location = candidate;
            auto record = PlayerProfile::PassedLevels().find(candidate);
            // The number of passed levels is also the index of the next one, so 3 passed resumes
            // at index 3. The cap below keeps a full record of 5 out of 5 at index 4.
            level = record == PlayerProfile::PassedLevels().end() ? 0 : record->second;
            level = std::min(level, order.GetLocationLevels(candidate) - 1);
        } else {
            StopAtGate(candidate);
        }
        // The first uncompleted location ends the search even when its gate is unpaid, so nothing
        // beyond the gate is offered.
        return;
    }
}

void LevelProgressHandler::OnPrepareRandomLevel() {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    PlayerProfile::SetVisualLocationIndex(PlayerProfile::VisualLocationIndex() + 1);
    const int32_t location = engine::Random::Range(0, order.LocationsCount());
    // Drawn after the location, since the range depends on how many levels that location has.
    const int32_t level = engine::Random::Range(0, order.GetLocationLevels(location));
    PlayerProfile::SetActualLocationIndex(location);
    PlayerProfile::SetLocationLevelIndex(level);
}

// Moves to the location that StopAtGate stored. An older record there is kept, but play starts at
// its first level.
void LevelProgressHandler::OnSigmaGuardOpenLocation() {
    OpenLocation(PlayerProfile::CurrentSigmaLocation);
    PlayerProfile::SetActualLocationIndex(PlayerProfile::CurrentSigmaLocation);
    PlayerProfile::SetLocationLevelIndex(0);
}

// ---- Debug commands ----

void LevelProgressHandler::OnForceCompleteLevel() {
    // All the conditions of a win are set by hand, so the command works even when no level is
    // running.
    _levelProgress = 1;
    _levelStarted = true;
    _playerFinished = true;
    CompleteLevel();
}

void LevelProgressHandler::OnOpenWorld(data::EWorldType world) {
    std::vector<int32_t> locations;
    _locationOrderConfig->GetWorldLocationsIndexes(world, locations);
    for (int32_t location : locations) OpenLocation(location);
}

void LevelProgressHandler::OnCloseWorld(data::EWorldType world) {
    std::vector<int32_t> locations;
    _locationOrderConfig->GetWorldLocationsIndexes(world, locations);
    for (int32_t location : locations) {
        // Removing all three marks leaves the location as if it had never been opened; the saved
        // position is not touched.
        PlayerProfile::PassedLevels().erase(location);
        PlayerProfile::CompletedLocations().Remove(location);
        PlayerProfile::PurchasedLocations().Remove(location);
    }
}

void LevelProgressHandler::OnPassLocation(int32_t location) {
    if (location < 0 || location >= _locationOrderConfig->LocationsCount()) return;
    const int32_t levels = _locationOrderConfig->GetLocationLevels(location);
    if (HasRecord(location) && Passed(location) >= levels) return;
    Passed(location) = levels;
    PlayerProfile::CompletedLocations().Add(location);
}

void LevelProgressHandler::OnUnlockAllLevels() {
    for (int32_t location = 0; location < _locationOrderConfig->LocationsCount(); ++location) OnPassLocation(location);
}

void LevelProgressHandler::OnOpenLevels(int32_t location, int32_t count) {
    if (location < 0 || location >= _locationOrderConfig->LocationsCount()) return;
    // The full count goes through OnPassLocation so that the location is also marked completed;
    // another count only sets the record.
    if (count == _locationOrderConfig->GetLocationLevels(location))
        OnPassLocation(location);
    else
        Passed(location) = count;
}

void LevelProgressHandler::OnLockLocation(int32_t location) {
    if (!HasRecord(location)) return;
    PlayerProfile::CompletedLocations().Remove(location);
    // The record stays, at 0, so the location still counts as open. OnCloseWorld erases it
    // instead.
    Passed(location) = 0;
}

void LevelProgressHandler::OnPurchaseLocation(int32_t location) {
    PlayerProfile::PurchasedLocations().Add(location);
}

void LevelProgressHandler::OnRemovePurchasedLocation(int32_t location) {
    PlayerProfile::PurchasedLocations().Remove(location);
}

}  // namespace levels

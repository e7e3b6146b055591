/*
 * Rewrites saved progress so that its indexes fit the present location list, then adds the open
 * and purchased marks which that progress implies. The first step is guarded by a flag in the
 * profile and either spreads a bare running count over locations or moves records past inserted
 * worlds. The two checks read the resulting indexes, so they run after it, and the check of
 * connected locations comes before the one that infers purchases.
 */
#include "data/player_profile.h"
#include "levels/level_progress_handler.h"

#include <algorithm>

// Saves of earlier versions keep their level progress in older forms. These steps bring it into the current
// location order once per start of the game, before any level is fetched; each of them can run again harmlessly.

namespace levels {
namespace {

using data::EWorldType;
using data::PlayerProfile;

}  // namespace

void LevelProgressHandler::ReformatPassedLevels() {
    // Shifting twice would move the records one place too far, so the flag lets this run once per
    // profile.
    if (PlayerProfile::WasLevelsShift()) return;
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    data::IntMap<int32_t>& passed = PlayerProfile::PassedLevels();
    const int32_t runningCount = PlayerProfile::VisualLevelIndex();

    // Without a running count there are no old indexes to move, only a first record to make.
    if (runningCount == 0) {
        passed.try_emplace(PlayerProfile::ActualLocationIndex(), PlayerProfile::LocationLevelIndex());
        PlayerProfile::SetWasLevelsShift(true);
        return;
    }

    if (passed.empty()) {
        // Only a running count: spread it over the first world's locations in list order.
        std::vector<int32_t> firstWorld;
        order.GetWorldLocationsIndexes(EWorldType::RirirDazuzod, firstWorld);
        // A count of 7 over locations of 3, 3 and 5 levels completes two and leaves 1 in the
        // third. A count of 6 completes the same two and opens the third with a record of 0.
        int32_t left = runningCount;
        for (int32_t location : firstWorld) {
            const int32_t levels = order.GetLocationLevels(location);
            if (left - levels < 0) {
                passed[location] = left;
                break;
            }
            passed[location] = levels;
            PlayerProfile::CompletedLocations().Add(location);
            left -= levels;
        }
        const int32_t current = PlayerProfile::ActualLocationIndex();
        if (current >= 1 && current == order.GetFirstWorldLocationIndex(EWorldType::Alphabet))
            PlayerProfile::SetActualLocationIndex(current + 1);
        PlayerProfile::SetWasLevelsShift(true);
    }

    // Each shift works on the records left by the one before, so the order of the worlds matters.
    for (EWorldType world : DetermineNewWorldsArray()) ShiftForwardLocations(order.GetFirstWorldLocationIndex(world));
    PlayerProfile::SetWasLevelsShift(true);
}

std::vector<data::EWorldType> LevelProgressHandler::DetermineNewWorldsArray() const {
    if (PlayerProfile::AlphabetVersion()) return {EWorldType::Candyland, EWorldType::Cube, EWorldType::Nextbot};
    switch (PlayerProfile::PrevAppVersion()) {
        case 1: return {EWorldType::Cube, EWorldType::Nextbot};
        case 2: return {EWorldType::Nextbot};
        default: return {};
    }
}

void LevelProgressHandler::ShiftForwardLocations(int32_t newWorldLocIndex) {
    // A negative index means there is no place in the order to make room for.
    if (newWorldLocIndex < 0) return;
    data::IntMap<int32_t>& passed = PlayerProfile::PassedLevels();
    data::OrderedSet<int32_t>& completed = PlayerProfile::CompletedLocations();
    if (passed.contains(newWorldLocIndex)) {
        // Goes from the top down so that no record is overwritten before it has moved. With a new
        // world at 5 and records at 5 and 6, 6 goes to 7, then 5 to 6, and slot 5 is cleared for
        // the new world.
        for (int32_t i = _locationOrderConfig->LocationsCount() - 1; i >= newWorldLocIndex; --i) {
            auto record = passed.find(i);
            if (record == passed.end()) continue;
            passed[i + 1] = record->second;
            if (completed.Contains(i)) {
                completed.Remove(i);
                completed.Add(i + 1);
            }
        }
        passed.erase(newWorldLocIndex);
        completed.Remove(newWorldLocIndex);
    }
    const int32_t current = PlayerProfile::ActualLocationIndex();
    if (current > 0 && current == newWorldLocIndex) PlayerProfile::SetActualLocationIndex(current + 1);
}

void LevelProgressHandler::CheckForMissingOpenedLocations() {
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    const std::vector<int32_t> guarded = order.GetSigmaGuardLocationIndexes();
    const std::vector<int32_t> completed(PlayerProfile::CompletedLocations().begin(),
                                         PlayerProfile::CompletedLocations().end());
    for (int32_t location : completed) {
        // A shift can carry the last location's mark past the end of the list, where no config
        // exists.
        if (location < 0 || location >= order.LocationsCount()) continue;
        for (int32_t connected : order.GetIndexesOfConnectedLocations(location)) {
            const bool isGuarded = std::find(guarded.begin(), guarded.end(), connected) != guarded.end();
            // An unpaid guarded location must not get a record here, since the next check takes
            // such a record as proof of purchase.
            if (isGuarded && !PlayerProfile::PurchasedLocations().Contains(connected)) continue;
            PlayerProfile::PassedLevels().try_emplace(connected, 0);
        }
    }
}

void LevelProgressHandler::CheckForMissingOpenedSigmaLocations() {
    // One known purchase, or fewer than two records, means there is nothing to infer.
    if (!PlayerProfile::PurchasedLocations().Empty() || PlayerProfile::PassedLevels().size() < 2) return;
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    for (int32_t location = 0; location < order.LocationsCount(); ++location) {
        const data::LocationConfig& config = order.GetLocation(location);
        if (!config.HasSigmaGuard() || !config.SigmaGuardLocation()) continue;
        const int32_t guarded = order.GetLocationIndex(config.SigmaGuardLocation());
        // A record shows that the guarded location was already open. Without the purchase mark,
        // SwitchToNextLevel could stop the player at its gate again.
        if (PlayerProfile::PassedLevels().contains(guarded) && !PlayerProfile::PurchasedLocations().Contains(guarded))
            PlayerProfile::PurchasedLocations().Add(guarded);
    }
}

}  // namespace levels

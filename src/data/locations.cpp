/*
 * Describes levels and locations to the content reader and answers questions about the ordered
 * location list, such as a location's world or the levels before it. Locations name each other by
 * content path; a path is resolved through engine::Resources when asked for, and the resulting
 * pointer is turned back into a list index by GetLocationIndex. Queries scan the list afresh,
 * except that world numbers, guard parents and the priority tables are stored in members and do
 * not follow later changes.
 */
#include "data/locations.h"

#include "engine/content/resources.h"

#include <algorithm>

namespace data {

void LevelData::Describe(engine::Fields& fields) {
    fields.Optional("completionReward", _completionReward);
    fields.Required("sceneName", _sceneName);
    fields.Optional("evnSetup", evnSetup);
    fields.Optional("missionDescription", missionDescription);
    fields.Optional("completionRewards", completionRewards);
}

void LocationConfig::Describe(engine::Fields& fields) {
    fields.Optional("icon", _icon);
    fields.Required("levels", _levels);
    fields.Required("worldType", worldType);
    fields.Optional("priority", priority);
    fields.Optional("connectedLocations", connectedLocations);
    fields.Optional("hasSigmaGuard", hasSigmaGuard);
    fields.Optional("sigmaGuardLocation", sigmaGuardLocation);
    fields.Optional("sigmaGuardPrice", sigmaGuardPrice);
    fields.Optional("isExtraLocation", isExtraLocation);
}

std::vector<LocationConfig*> LocationConfig::ConnectedLocations() const {
    std::vector<LocationConfig*> locations;
    // A path that yields no location is skipped, so the result can be shorter than
    // connectedLocations and positions in the two need not match.
    for (const std::string& path : connectedLocations)
        if (auto* location = engine::Resources::TryLoad<LocationConfig>(path)) locations.push_back(location);
    return locations;
}

LocationConfig* LocationConfig::SigmaGuardLocation() const {
    return sigmaGuardLocation.empty() ? nullptr : engine::Resources::TryLoad<LocationConfig>(sigmaGuardLocation);
}

void LocationConfig::CheckLinks() const {
    for (const std::string& path : connectedLocations) engine::Resources::Load<LocationConfig>(path);
    if (!sigmaGuardLocation.empty()) engine::Resources::Load<LocationConfig>(sigmaGuardLocation);
}

LevelData& LocationConfig::GetLevel(int32_t index) const {
    return *engine::CheckedAt(_levels, index, "level index").Get();
}

void LocationOrderConfig::Describe(engine::Fields& fields) {
    fields.Required("locations", _locations);
    fields.Optional("creativeSceneLevelData", creativeSceneLevelData);
    // Runs after the locations are read, since it walks them, and only on reading. Empty
    // references are passed over; a bad link throws out of this call.
    if (fields.IsReading())
        for (const engine::Ref<LocationConfig>& location : _locations)
            if (location) location->CheckLinks();
}

LocationConfig& LocationOrderConfig::GetLocation(int32_t index) const {
    return *engine::CheckedAt(_locations, index, "location index").Get();
}

int32_t LocationOrderConfig::GetLocationIndex(const LocationConfig* location) const {
    // The null test makes a null location give -1 even if the list holds an empty reference;
    // callers pass SigmaGuardLocation() straight in and rely on it.
    for (size_t i = 0; i < _locations.size(); ++i)
        if (location && _locations[i] == location) return static_cast<int32_t>(i);
    return -1;
}

int32_t LocationOrderConfig::GetTotalLevels() const {
    return GetLevelsBeforeLocation(LocationsCount());
}

int32_t LocationOrderConfig::GetLevelsBeforeLocation(int32_t targetLocationIdx) const {
    int32_t total = 0;
    // Clamps the end to the list, so an index past it gives the total and zero or less gives 0.
    // With 3, 5 and 4 levels, index 2 gives 8 and index 10 gives 12.
    int32_t end = std::min(targetLocationIdx, LocationsCount());
    for (int32_t i = 0; i < end; ++i) total += GetLocation(i).LevelsCount();
    return total;
}

void LocationOrderConfig::GetWorldLocationsIndexes(EWorldType world, std::vector<int32_t>& indexes) const {
    for (int32_t i = 0; i < LocationsCount(); ++i)
        if (GetLocation(i).WorldType() == world) indexes.push_back(i);
}

int32_t LocationOrderConfig::GetFirstWorldLocationIndex(EWorldType world) const {
    for (int32_t i = 0; i < LocationsCount(); ++i)
        if (GetLocation(i).WorldType() == world) return i;
    return -1;
}

int32_t LocationOrderConfig::GetWorldIndex(int32_t locationIndex) {
    EWorldType world = GetLocation(locationIndex).WorldType();
    // The first request numbers every world in one pass, and later ones only look up. Worlds A, B,
    // A, C get A=0, B=1, C=2: the counter starts at -1 and rises only for a world not yet in the
    // map.
    if (!worldIndexes.contains(world)) {
        int32_t counter = -1;
        for (int32_t i = 0; i < LocationsCount(); ++i) {
            EWorldType each = GetLocation(i).WorldType();
            if (!worldIndexes.contains(each)) worldIndexes[each] = ++counter;
        }
    }
    return worldIndexes.at(world);
}

int32_t LocationOrderConfig::GetLevelInWorld(int32_t locationIndex, int32_t levelIndex) const {
    return GetLocationsShiftIndex(locationIndex) + levelIndex;
}

int32_t LocationOrderConfig::GetLocationsShiftIndex(int32_t locationIndex) const {
    std::vector<int32_t> sameWorld;
    GetWorldLocationsIndexes(GetLocation(locationIndex).WorldType(), sameWorld);
    int32_t sum = 0;
    // Relies on ascending indexes to stop at the location itself. If its world holds locations 0,
    // 2 and 5 with 3, 4 and 6 levels, location 5 gives 3 + 4 = 7.
    for (int32_t index : sameWorld) {
        if (index == locationIndex) break;
        sum += GetLocation(index).LevelsCount();
    }
    return sum;
}

std::vector<int32_t> LocationOrderConfig::GetIndexesOfConnectedLocations(int32_t sourceLocation) const {
    std::vector<int32_t> indexes;
    if (sourceLocation < 0 || sourceLocation >= LocationsCount()) return indexes;
    for (const LocationConfig* connected : GetLocation(sourceLocation).ConnectedLocations()) {
        int32_t index = GetLocationIndex(connected);
        if (index >= 0) indexes.push_back(index);
    }
    return indexes;
}

std::vector<int32_t> LocationOrderConfig::GetSigmaGuardLocationIndexes() const {
    std::vector<int32_t> indexes;
    for (int32_t i = 0; i < LocationsCount(); ++i) {
        const LocationConfig& location = GetLocation(i);
        // An unlisted guard still adds its -1, so entry n belongs to the nth gated location, not
        // to location n.
        if (location.HasSigmaGuard()) indexes.push_back(GetLocationIndex(location.SigmaGuardLocation()));
    }
    return indexes;
}

bool LocationOrderConfig::GetSigmaGuardParentLocation(int32_t sigmaGuardLocationIndex, int32_t& resultLocation) {
    if (auto cached = sigmaGuardLocationsBackRef.find(sigmaGuardLocationIndex);
        cached != sigmaGuardLocationsBackRef.end()) {
        resultLocation = cached->second;
        return true;
    }
    for (int32_t i = 0; i < LocationsCount(); ++i) {
        const LocationConfig& location = GetLocation(i);
        if (location.HasSigmaGuard() && GetLocationIndex(location.SigmaGuardLocation()) == sigmaGuardLocationIndex) {
            // Only a found parent is remembered; a failed search scans the list again next time.
            sigmaGuardLocationsBackRef[sigmaGuardLocationIndex] = i;
            resultLocation = i;
            return true;
        }
    }
    resultLocation = -1;
    return false;
}

void LocationOrderConfig::PrepareLocationData() {
    for (int32_t i = 0; i < LocationsCount(); ++i) {
        int32_t priority = GetLocation(i).Priority();
        // Keeps each priority once, while the map collects all its locations in list order.
        // Priorities 2, 0, 2 give the sorted list 0, 2 and the map 0: {1}, 2: {0, 2}.
        if (std::find(_priorities.begin(), _priorities.end(), priority) == _priorities.end())
            _priorities.push_back(priority);
        _locationsByPriority[priority].push_back(i);
    }
    std::sort(_priorities.begin(), _priorities.end());
}

bool LocationOrderConfig::GetLocationsOfPriority(int32_t priority, std::vector<int32_t>*& list) {
    // Uses find because operator[] would insert an empty list for an unknown priority. The caller
    // gets a pointer to the stored list itself, so edits through it change the table.
    auto found = _locationsByPriority.find(priority);
    list = found == _locationsByPriority.end() ? nullptr : &found->second;
    return list != nullptr;
}

int32_t LocationOrderConfig::CountWorldLevels(EWorldType world) const {
    int32_t total = 0;
    for (int32_t i = 0; i < LocationsCount(); ++i)
        if (GetLocation(i).WorldType() == world) total += GetLocation(i).LevelsCount();
    return total;
}

std::vector<int32_t> LocationOrderConfig::GetHigherPriorityLocations() const {
    std::vector<int32_t> indexes;
    if (_locations.empty()) return indexes;
    // Starts from a real priority instead of 0, so a list with only negative ones works. Reads the
    // locations directly, so PrepareLocationData need not have run.
    int32_t highest = GetLocation(0).Priority();
    for (int32_t i = 1; i < LocationsCount(); ++i) highest = std::max(highest, GetLocation(i).Priority());
    for (int32_t i = 0; i < LocationsCount(); ++i)
        if (GetLocation(i).Priority() == highest) indexes.push_back(i);
    return indexes;
}

std::vector<EWorldType> LocationOrderConfig::GetWorlds() const {
    std::vector<EWorldType> worlds;
    for (int32_t i = 0; i < LocationsCount(); ++i) {
        EWorldType world = GetLocation(i).WorldType();
        // Keeps first-appearance order, so a world's position here equals its GetWorldIndex
        // number.
        if (std::find(worlds.begin(), worlds.end(), world) == worlds.end()) worlds.push_back(world);
    }
    return worlds;
}

}  // namespace data

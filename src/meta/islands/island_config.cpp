/*
 * Loads island settings from content fields and answers lookups on them: an island by position or
 * world type, and a random name that avoids an immediate repeat.
 */
#include "meta/islands/island_config.h"

#include "engine/core/random.h"

#include <algorithm>
#include <stdexcept>

namespace meta {

void IslandConfig::Describe(engine::Fields& fields) {
    fields.Required("islandBuildings", islandBuildings);
    fields.Optional("islandWorld", islandWorld);
    fields.Required("rewards", rewards);
    fields.Required("fillSpeed", fillSpeed);
    fields.Required("islandName", islandName);
    fields.Required("passiveIncome", passiveIncome);
}

IslandConfig& IslandsConfig::At(int32_t index) const {
    if (islands.empty()) throw std::out_of_range("IslandsConfig:: (" + Path() + ") lists no island");
    // With three islands, index 7 gives the last one and -1 the first.
    return *islands[static_cast<size_t>(std::clamp(index, 0, Count() - 1))];
}

// The first match in list order wins; without one, the caller's pointer is cleared rather than
// left as it was.
bool IslandsConfig::GetIslandConfig(data::EWorldType worldType, IslandConfig*& config) const {
    for (const engine::Ref<IslandConfig>& island : islands)
        if (island->IslandWorld() == worldType) {
            config = island.TryGet();
            return true;
        }
    config = nullptr;
    return false;
}

int32_t IslandNamesConfig::RandomIndex() const {
    return engine::Random::Range(0, static_cast<int32_t>(islandNames.size()));
}

std::string IslandNamesConfig::GetRandomName() {
    if (islandNames.empty()) return "";
    if (islandNames.size() == 1) return islandNames.front();
    // Redrawing can end only if a second index exists, which is why lists of zero and one name
    // return earlier.
    int32_t index = RandomIndex();
    while (index == lastSelectedIndex) index = RandomIndex();
    lastSelectedIndex = index;
    return islandNames[static_cast<size_t>(index)];
}

}  // namespace meta

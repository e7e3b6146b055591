#pragma once

#include "data/locations.h"

#include <cstdint>
#include <string>

namespace data {

/// What the level spawner announces about a level that has loaded.
struct LevelMetaData {
    int32_t LocationIndex = 0;       ///< Index in the location order.
    std::string LocationName;        ///< "Location_N", N the visual location index + 1.
    int32_t LocationLevelIndex = 0;  ///< Index of the level inside its location.
    int32_t VisualLevelIndex = 0;    ///< Running level count, 0-based.
    int32_t WorldLevelIndex = 0;     ///< 0-based level number inside the location's world.
    int32_t WorldIndex = 0;          ///< 0-based index of the location's world.
    std::string Name;                ///< "Level_N", N the visual level index + 1.
    int32_t Reward = 0;              ///< The level's completion coins.
    engine::Ref<data::Rewards> Rewards;
    engine::Ref<LevelData> levelData;
    bool IsSigmaGuardLevel = false;

    void Describe(engine::Fields& fields) {
        fields.Optional("LocationIndex", LocationIndex);
        fields.Optional("LocationName", LocationName);
        fields.Optional("LocationLevelIndex", LocationLevelIndex);
        fields.Optional("VisualLevelIndex", VisualLevelIndex);
        fields.Optional("WorldLevelIndex", WorldLevelIndex);
        fields.Optional("WorldIndex", WorldIndex);
        fields.Optional("Name", Name);
        fields.Optional("Reward", Reward);
        fields.Optional("Rewards", Rewards);
        fields.Optional("levelData", levelData);
        fields.Optional("IsSigmaGuardLevel", IsSigmaGuardLevel);
    }
};

}  // namespace data

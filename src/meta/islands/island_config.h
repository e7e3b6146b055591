#pragma once

#include "data/rewards.h"
#include "data/world_type.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meta {

/// One building of an island, with the meta currency it costs from 0 to 100 percent.
struct IslandBuilding {
    int32_t Price = 0;
    std::string BuildingSpriteBack;   ///< Sprite path of the unbuilt look.
    std::string BuildingSpriteFront;  ///< Sprite path of the built look, revealed by a fill from 0 to 1.

    void Describe(engine::Fields& fields) {
        fields.Required("Price", Price);
        fields.Optional("BuildingSpriteBack", BuildingSpriteBack);
        fields.Optional("BuildingSpriteFront", BuildingSpriteFront);
    }
};

/// One island: its buildings in build order, what completing it pays, and its passive income per hour.
class IslandConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<IslandBuilding>& IslandBuildings() const { return islandBuildings; }
    data::EWorldType IslandWorld() const { return islandWorld; }
    data::Rewards* Rewards() const { return rewards.TryGet(); }
    /// Meta currency spent per second of holding the build button.
    int32_t FillSpeed() const { return fillSpeed; }
    const std::string& IslandName() const { return islandName; }
    data::Rewards* PassiveIncome() const { return passiveIncome.TryGet(); }

private:
    std::vector<IslandBuilding> islandBuildings;
    data::EWorldType islandWorld = data::EWorldType::None;
    engine::Ref<data::Rewards> rewards;
    int32_t fillSpeed = 0;
    std::string islandName;
    engine::Ref<data::Rewards> passiveIncome;
};

/// The islands in island order; the islands screen's views follow the same order.
class IslandsConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("islands", islands); }

    const std::vector<engine::Ref<IslandConfig>>& Islands() const { return islands; }
    int32_t Count() const { return static_cast<int32_t>(islands.size()); }
    /// The island at `index` clamped into the list; throws for an empty list.
    IslandConfig& At(int32_t index) const;
    bool GetIslandConfig(data::EWorldType worldType, IslandConfig*& config) const;

private:
    std::vector<engine::Ref<IslandConfig>> islands;
};

/// Names of the islands in later loops, drawn at random.
class IslandNamesConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("islandNames", islandNames); }

    /// A name whose index differs from the previous pick; the only name when there is one, "" when there is none.
    std::string GetRandomName();
    int32_t RandomIndex() const;

private:
    std::vector<std::string> islandNames;
    int32_t lastSelectedIndex = 0;
};

}  // namespace meta

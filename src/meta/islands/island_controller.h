#pragma once

#include "data/player_data.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tweening/ab_tweener.h"
#include "meta/islands/island_config.h"

#include <cstdint>
#include <vector>

namespace meta {

/// One building on an island view: its unbuilt picture and the built one over it, filled as it is built.
class UIIslandBuilding final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetBuilding(const IslandBuilding& building);
    void SetFillAmount(float amount) { fg->SetFillAmount(amount); }
    void SetUnlocked() { SetFillAmount(1); }
    void SetLocked() { SetFillAmount(0); }
    /// Where the price label stands while this building is built, in world space.
    engine::Vec3 PriceLocation() const { return priceLocation->Transform().Position(); }
    engine::SceneObject* BuildingTr() const { return _buildingTr.TryGet(); }

private:
    void OnCreate() override { _buildingTr = &Owner(); }

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> fg;
    engine::Ref<engine::SceneObject> priceObject;
    engine::Ref<engine::SceneObject> priceLocation;
    engine::Ref<engine::SceneObject> _buildingTr;
};

/// The view of one island. It always shows and builds the record of the profile's active island.
class IslandController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Init();
    /// Sets the pictures and every building half built: a preview aid.
    void InitForEditor();
    /// Redraws buildings and price from the active island's record.
    void Refresh();
    /// One build step of `deltaPrice` meta currency on the active island's record.
    void Build(int32_t deltaPrice);
    void SetPrice(int32_t price);
    void PlacePrice(int32_t buildingIndex);

    data::EWorldType World() const { return islandConfig->IslandWorld(); }
    int32_t BuildingsCount() const { return static_cast<int32_t>(islandConfig->IslandBuildings().size()); }
    const std::string& IslandName() const { return islandConfig->IslandName(); }
    IslandConfig& Config() const { return *islandConfig; }
    foundation::ABTweener* ScaleTweener() const { return scaleTweener.TryGet(); }
    /// The building the fill effect flies to.
    engine::SceneObject* GetActiveBuilding() const;

    /// The saved record of the profile's active island; made (empty) when the list is short of it.
    static data::IslandBuilder& ActiveRecord();

    /// The island's config, when its last building completes.
    engine::Event<engine::Ref<IslandConfig>> OnIslandCompleted;
    /// The island's whole progress, after each build step.
    engine::Event<float> OnIslandBuilding;

private:
    void OnDestroy() override { OnIslandCompleted.Clear(); }
    int32_t Clamped(int32_t building) const;
    void OnBuildingProcess(int32_t buildingIndex, float progress, int32_t priceLeft, data::IslandBuilder builder);
    void OnBuildingCompleted(int32_t completed, int32_t next, data::IslandBuilder builder);
    void OnIslandCompletedCallback();

    std::vector<engine::Ref<UIIslandBuilding>> uIIslandBuildings;
    engine::Ref<IslandConfig> islandConfig;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::SceneObject> priceRoot;
    engine::Ref<foundation::ABTweener> scaleTweener;
    int32_t currentBuildingIndex = 0;
};

}  // namespace meta

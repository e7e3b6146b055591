/*
 * Shows the active island's construction record and applies build steps to it. Init and Refresh
 * draw from the stored record, while Build runs a step on a copy. The callbacks of that step
 * update the affected building, write the changed record back through ActiveRecord and then raise
 * their events, so listeners find the new state saved. The view keeps currentBuildingIndex beside
 * the record, and GetActiveBuilding reads it.
 */
#include "meta/islands/island_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"

#include <algorithm>
#include <string>

namespace meta {

using data::PlayerProfile;

void UIIslandBuilding::Describe(engine::Fields& fields) {
    fields.Required("bg", bg);
    fields.Required("fg", fg);
    fields.Optional("priceObject", priceObject);
    fields.Required("priceLocation", priceLocation);
}

void UIIslandBuilding::SetBuilding(const IslandBuilding& building) {
    // A sprite that cannot be loaded leaves the image with the picture it already has.
    if (auto* back = engine::Resources::TryLoad<engine::Sprite>(building.BuildingSpriteBack)) bg->SetSprite(back);
    if (auto* front = engine::Resources::TryLoad<engine::Sprite>(building.BuildingSpriteFront)) fg->SetSprite(front);
}

// ---- Island view ----

void IslandController::Describe(engine::Fields& fields) {
    fields.Required("uIIslandBuildings", uIIslandBuildings);
    fields.Required("islandConfig", islandConfig);
    fields.Required("priceTxt", priceTxt);
    fields.Required("priceRoot", priceRoot);
    fields.Optional("scaleTweener", scaleTweener);
}

data::IslandBuilder& IslandController::ActiveRecord() {
    std::vector<data::IslandBuilder>& records = PlayerProfile::IslandsProgression();
    const int32_t index = std::max(PlayerProfile::ActiveIslandIndex(), 0);
    // The list grows to cover the index: with one record and index 2 it is resized to three.
    // Growing can move the records, so a reference returned earlier must not be kept across a call
    // that may grow the list.
    if (static_cast<int32_t>(records.size()) <= index) records.resize(static_cast<size_t>(index) + 1);
    return records[static_cast<size_t>(index)];
}

int32_t IslandController::Clamped(int32_t building) const {
    // After the last building completes, the record's index is one past the end, so 5 of 5 becomes
    // 4. The inner max keeps the bounds in order for an island without buildings, where the result
    // 0 is not a valid index.
    return std::clamp(building, 0, std::max(BuildingsCount() - 1, 0));
}

void IslandController::Init() {
    const std::vector<IslandBuilding>& buildings = islandConfig->IslandBuildings();
    for (size_t i = 0; i < buildings.size() && i < uIIslandBuildings.size(); ++i)
        uIIslandBuildings[i]->SetBuilding(buildings[i]);
    const data::IslandBuilder& record = ActiveRecord();
    if (!buildings.empty()) SetPrice(buildings[static_cast<size_t>(Clamped(record.currentBuilding))].Price);
    currentBuildingIndex = record.currentBuilding;
}

void IslandController::InitForEditor() {
    const std::vector<IslandBuilding>& buildings = islandConfig->IslandBuildings();
    for (size_t i = 0; i < buildings.size() && i < uIIslandBuildings.size(); ++i) {
        uIIslandBuildings[i]->SetBuilding(buildings[i]);
        uIIslandBuildings[i]->SetFillAmount(0.5f);
    }
}

void IslandController::Refresh() {
    const data::IslandBuilder record = ActiveRecord();
    const int32_t current = record.currentBuilding, total = record.totalBuildings;
    for (int32_t i = 0; i < static_cast<int32_t>(uIIslandBuildings.size()); ++i) {
        UIIslandBuilding& cell = *uIIslandBuildings[static_cast<size_t>(i)];
        // With current at 2 in a view of five, buildings 0 and 1 are full, 2 shows its saved
        // progress, and 3 and 4 are empty.
        if (i < current) {
            cell.SetUnlocked();
        } else if (i > current) {
            cell.SetLocked();
        } else if (current != total) {
            PlacePrice(current);
            if (!priceRoot->ActiveSelf()) priceRoot->SetActive(true);
            cell.SetFillAmount(record.buildProgress);
            SetPrice(record.GetPriceLeft(islandConfig->IslandBuildings()[static_cast<size_t>(Clamped(current))].Price));
        } else {
            cell.SetUnlocked();
        }
    }
    if (current >= total && priceRoot->ActiveSelf()) priceRoot->SetActive(false);
}

void IslandController::Build(int32_t deltaPrice) {
    // Working on a copy means that only the handlers save anything: a step that
    // BuildCurrentBuilding rejects, such as one on a completed island, leaves the stored progress
    // unchanged.
    data::IslandBuilder record = ActiveRecord();
    currentBuildingIndex = record.currentBuilding;
    const int32_t totalPrice =
        islandConfig->IslandBuildings()[static_cast<size_t>(Clamped(record.currentBuilding))].Price;
    record.BuildCurrentBuilding(
        deltaPrice, totalPrice,
        [this](int32_t building, float progress, int32_t left, data::IslandBuilder builder) {
            OnBuildingProcess(building, progress, left, builder);
        },
        [this](int32_t completed, int32_t next, data::IslandBuilder builder) {
            OnBuildingCompleted(completed, next, builder);
        },
        [this] { OnIslandCompletedCallback(); });
}

void IslandController::OnBuildingProcess(int32_t buildingIndex, float progress, int32_t priceLeft,
                                         data::IslandBuilder builder) {
    uIIslandBuildings[static_cast<size_t>(Clamped(buildingIndex))]->SetFillAmount(progress);
    SetPrice(priceLeft);
    // On the finishing step this first saves the full progress, then OnBuildingCompleted
    // overwrites it with the next building at zero.
    ActiveRecord() = builder;
    OnIslandBuilding.Raise(builder.TotalProgress());
}

void IslandController::OnBuildingCompleted(int32_t completed, int32_t next, data::IslandBuilder builder) {
    // Set before BuildingCompleted is raised, because the fill effect answers that event by asking
    // GetActiveBuilding for its next target.
    currentBuildingIndex = next;
    uIIslandBuildings[static_cast<size_t>(Clamped(completed))]->SetFillAmount(1);
    ActiveRecord() = builder;
    if (next != static_cast<int32_t>(uIIslandBuildings.size())) {
        data::Hub::BuildingCompleted.Raise(completed);
        PlacePrice(next);
        SetPrice(islandConfig->IslandBuildings()[static_cast<size_t>(Clamped(builder.currentBuilding))].Price);
    } else {
        // No cell follows, so the index returns to the finished building, and listeners of the
        // event below still get one that the view has.
        currentBuildingIndex = completed;
        priceRoot->SetActive(false);
        data::Hub::BuildingCompleted.Raise(completed);
    }
}

void IslandController::OnIslandCompletedCallback() {
    // Runs after OnBuildingCompleted within the same Build, so it replaces the index left on the
    // last building.
    currentBuildingIndex = 0;
    OnIslandCompleted.Raise(engine::Ref<IslandConfig>(islandConfig));
}

void IslandController::SetPrice(int32_t price) {
    priceTxt->SetContent(std::to_string(price));
}

void IslandController::PlacePrice(int32_t buildingIndex) {
    if (buildingIndex < 0 || buildingIndex >= static_cast<int32_t>(uIIslandBuildings.size())) return;
    engine::Transform& price = priceRoot->Transform();
    const engine::Vec3 world = uIIslandBuildings[static_cast<size_t>(buildingIndex)]->PriceLocation();
    const engine::Transform* parent = price.Parent();
    // The location is in world space and the label's position is local, so it is converted through
    // the parent; without a parent the two are the same.
    price.SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

engine::SceneObject* IslandController::GetActiveBuilding() const {
    if (uIIslandBuildings.empty()) return nullptr;
    return uIIslandBuildings[static_cast<size_t>(Clamped(currentBuildingIndex))]->BuildingTr();
}

}  // namespace meta

/*
 * Advances an island's construction record by spending steps and reports progress and completion
 * through callbacks.
 */
#include "data/player_data.h"
#include "engine/core/math.h"

namespace data {

int32_t IslandBuilder::BuildProgressInt() const {
    // Rounding to a thousandth first lets float sums that end just under 1 count as full: 0.9996
    // gives 1000 and so 100, while 0.998 gives 998 and 99.
    const float permille = buildProgress * 1000.0f;
    return engine::RoundToInt32(static_cast<double>(permille)) / 10;
}

int32_t IslandBuilder::GetPriceLeft(int32_t totalPrice) const {
    const float paid = buildProgress * static_cast<float>(totalPrice);
    return totalPrice - engine::RoundToInt32(static_cast<double>(paid));
}

void IslandBuilder::BuildCurrentBuilding(int32_t deltaPrice, int32_t totalPrice,
                                         const ProcessCallback& onBuildingProcess,
                                         const CompletedCallback& onBuildingCompleted,
                                         const std::function<void()>& onIslandCompleted) {
    if (totalPrice <= 0 || IslandCompleted()) return;
    buildProgress += static_cast<float>(deltaPrice) / static_cast<float>(totalPrice);
    // Progress is reported before the completion check, so the finishing step also makes this
    // call, still with the old building.
    if (onBuildingProcess) onBuildingProcess(currentBuilding, buildProgress, GetPriceLeft(totalPrice), *this);
    if (BuildProgressInt() < static_cast<int32_t>(FULL_PROGRESS)) return;
    const int32_t completed = currentBuilding;
    // The record moves on before onBuildingCompleted runs, so the one passed to it already names
    // the next building.
    currentBuilding = completed + 1;
    buildProgress = 0;
    if (onBuildingCompleted) onBuildingCompleted(completed, completed + 1, *this);
    if (onIslandCompleted && currentBuilding == totalBuildings) onIslandCompleted();
}

}  // namespace data

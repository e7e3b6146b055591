/*
 * Redraws the location's row of level cells and its two icons from the player's profile. Refresh
 * does all the work and reads everything afresh, so it can be repeated at will; it runs when the
 * bar is enabled and when a level starts generating.
 */
#include "ui/progress/location_bar_ui.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"

namespace ui {

using data::Hub;

namespace {

void ShowIcon(engine::Image* image, const data::LocationConfig& location) {
    // A missing image, an empty path or a failed load leaves the old sprite in place.
    if (!image || location.Icon().empty()) return;
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(location.Icon())) image->SetSprite(sprite);
}

}  // namespace

void LocationBarUI::Describe(engine::Fields& fields) {
    fields.Required("locationOrder", _locationOrder);
    fields.Optional("currentLocationIcon", _currentLocationIcon);
    fields.Optional("nextLocationIcon", _nextLocationIcon);
    fields.Optional("checkmark", _checkmark);
    fields.Optional("handIcon", _handIcon);
    fields.Required("cellsParent", _cellsParent);
    fields.Optional("cells", _cells);
    fields.Optional("completeColor", _completeColor);
    fields.Optional("currentColor", _currentColor);
    fields.Optional("nextColor", _nextColor);
}

void LocationBarUI::OnCreate() {
    Hub::LevelGenerationStarted.Add(this, &LocationBarUI::OnGenerationStarted);
}

void LocationBarUI::OnDestroy() {
    Hub::LevelGenerationStarted.RemoveAll(this);
}

void LocationBarUI::OnGenerationStarted(engine::Ref<data::LevelData> /*level*/) {
    // A hidden bar can skip this, since OnEnable refreshes it when it is shown.
    if (Owner().ActiveInHierarchy()) Refresh();
}

void LocationBarUI::Refresh() {
    const data::LocationOrderConfig& order = *_locationOrder;
    // With no locations there is nothing to index, and the bar stays as it was.
    if (order.LocationsCount() == 0) return;
    int32_t index = data::PlayerProfile::ActualLocationIndex();
    data::LocationConfig& current = order.GetLocation(index);
    // The last location wraps to the first: of 4 locations, index 3 is followed by 0. A single
    // location is its own successor.
    data::LocationConfig& next = order.GetLocation(index >= order.LocationsCount() - 1 ? 0 : index + 1);
    _currentLocation = &current;
    _nextLocation = &next;
    _levelIndex = data::PlayerProfile::LocationLevelIndex();
    ShowIcon(_currentLocationIcon.TryGet(), current);
    ShowIcon(_nextLocationIcon.TryGet(), next);

    int32_t levels = current.LevelsCount();
    // The cells are a fixed pool. With 5 levels and level index 2, cells 0 and 1 are complete, 2
    // is current, 3 and 4 are to come, and any from 5 on are hidden.
    for (size_t i = 0; i < _cells.size(); ++i) {
        engine::Image* cell = _cells[i].TryGet();
        if (!cell) continue;
        auto at = static_cast<int32_t>(i);
        cell->Owner().SetActive(at <= levels - 1);
        cell->SetColor(at < _levelIndex ? _completeColor : at == _levelIndex ? _currentColor : _nextColor);
    }
    if (!_cells.empty())
        if (engine::Image* first = _cells[0].TryGet())
            if (auto* rect = first->Owner().GetComponent<engine::RectTransform>()) {
                // Before its first layout a cell has no size yet; a cell of fixed size is its size delta.
                float cellWidth = rect->Size().x > 0 ? rect->Size().x : rect->SizeDelta().x;
                // Axis 0 is the width. The first cell stands for them all, with no spacing added:
                // 5 levels at 40 wide give 200.
                _cellsParent->SetSizeWithCurrentAnchors(0, cellWidth * static_cast<float>(levels));
            }
}

}  // namespace ui

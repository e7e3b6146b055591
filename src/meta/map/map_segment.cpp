/*
 * Numbers the level buttons of a location, sets their looks from saved progress and passes their
 * clicks on. Setting up a segment gives its buttons their indices and one shared callback, then
 * derives each look from the profile. A clicked button reports back the three numbers it was
 * given. Nothing here listens for profile changes, so the looks must be refreshed by a call after
 * progress changes.
 */
#include "meta/map/map_segment.h"

#include "data/player_profile.h"

#include <string>

namespace meta {

using data::MapLevelButtonState;

void MapLevelButton::Describe(engine::Fields& fields) {
    fields.Required("lockedState", lockedState);
    fields.Required("activeState", activeState);
    fields.Required("passedState", passedState);
    fields.Required("lockedPassedStateTxt", lockedPassedStateTxt);
    fields.Required("activeStateTxt", activeStateTxt);
    fields.Required("btn", btn);
    fields.Required("rectTr", rectTr);
}

void MapLevelButton::OnCreate() {
    btn->Clicked.Add(this, &MapLevelButton::OnBtnClicked);
}

void MapLevelButton::SetLevelData(int32_t levelIndex, int32_t locationIndex, int32_t levelShiftCaption) {
    _levelIndex = levelIndex;
    _locationIndex = locationIndex;
    _levelShiftCaption = levelShiftCaption;
    // Indices count from 0 and captions from 1: level index 2 after 10 earlier levels reads 13.
    lockedPassedStateTxt->SetContent(std::to_string(levelIndex + levelShiftCaption + 1));
    activeStateTxt->SetContent(lockedPassedStateTxt->Content());
}

void MapLevelButton::Switch(engine::Ref<engine::SceneObject>& object, bool state) {
    if (object->ActiveSelf() != state) object->SetActive(state);
}

void MapLevelButton::UpdateButtonState(MapLevelButtonState state) {
    // The state is stored here and not in the three look methods, so calling one of those directly
    // leaves SetInteractionState working from the old state.
    _state = state;
    switch (state) {
        case MapLevelButtonState::Locked: LockedState(); break;
        case MapLevelButtonState::Active: ActiveState(); break;
        case MapLevelButtonState::Passed: PassedState(); break;
        // The other values are stored but leave the look and the clickability untouched.
        default: break;
    }
}

void MapLevelButton::LockedState() {
    Switch(lockedState, true);
    Switch(activeState, false);
    Switch(passedState, false);
    btn->SetInteractable(false);
}

void MapLevelButton::ActiveState() {
    Switch(activeState, true);
    Switch(lockedState, false);
    Switch(passedState, false);
    btn->SetInteractable(true);
}

void MapLevelButton::PassedState() {
    Switch(passedState, true);
    Switch(lockedState, false);
    Switch(activeState, false);
    btn->SetInteractable(true);
}

void MapLevelButton::SetInteractionState(bool newState) {
    // Turning interaction back on must not open a locked button, so the stored state is checked as
    // well.
    btn->SetInteractable(newState && (_state == MapLevelButtonState::Active || _state == MapLevelButtonState::Passed));
}

void MapLevelButton::OnBtnClicked() {
    // The callback is looked up at click time, so it can be set or replaced after creation; with
    // none set, the click does nothing.
    if (OnClicked) OnClicked(_levelIndex, _locationIndex, _levelShiftCaption);
}

// ---- Segment ----

void MapSegment::Describe(engine::Fields& fields) {
    fields.Required("mapButtons", mapButtons);
    fields.Required("location", location);
}

void MapSegment::SetupSegment(MapLevelButton::ClickCallback onBtnClickCallback, int32_t locationIndex_,
                              int32_t lvlStartIndex) {
    locationIndex = locationIndex_;
    // The location's level count drives the loop, not the button list. Too few buttons makes
    // GetButton throw; surplus ones get no number or callback here.
    for (int32_t i = 0; i < location->LevelsCount(); ++i) {
        MapLevelButton& button = GetButton(i);
        button.SetLevelData(i, locationIndex, lvlStartIndex);
        button.OnClicked = onBtnClickCallback;
    }
    // Needs locationIndex set above, since that is the key for the saved progress.
    UpdateButtonsState();
}

void MapSegment::UpdateButtonsState() {
    const data::IntMap<int32_t>& passed = data::PlayerProfile::PassedLevels();
    const auto record = passed.find(locationIndex);
    const int32_t levels = location->LevelsCount();
    for (int32_t i = 0; i < levels; ++i) {
        MapLevelButtonState state = MapLevelButtonState::Locked;
        // Without a record for this location, every level stays Locked; a record of 0 already
        // opens the first one.
        if (record != passed.end()) {
            const int32_t n = record->second;
            // With 5 levels and n = 2, buttons 0 and 1 are Passed, 2 is Active, and 3 and 4 are
            // Locked. With n = 5 all are Passed.
            if (i < n || n == levels)
                state = MapLevelButtonState::Passed;
            else if (i == n)
                state = MapLevelButtonState::Active;
        }
        GetButton(i).UpdateButtonState(state);
    }
}

void MapSegment::UpdateButtonsInteractionState(bool newState) {
    // This covers the whole button list, including entries beyond the level count, and skips unset
    // ones.
    for (engine::Ref<MapLevelButton>& button : mapButtons)
        if (MapLevelButton* b = button.TryGet()) b->SetInteractionState(newState);
}

MapLevelButton& MapSegment::GetButton(int32_t index) const {
    // The check turns a mismatch between buttons and levels into an error that names the segment's
    // object and the index.
    if (index < 0 || index >= static_cast<int32_t>(mapButtons.size()))
        throw std::out_of_range("MapSegment:: (" + Owner().Name() + ") has no level button " + std::to_string(index));
    return *mapButtons[static_cast<size_t>(index)];
}

}  // namespace meta

#pragma once

#include "data/locations.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace data {

/// The look of a level button on the map. Only Locked, Active and Passed are ever given.
enum class MapLevelButtonState : int32_t { None = 0, Locked = 1, Active = 2, Passed = 3, Random = 4, Any = -1 };

}  // namespace data

namespace meta {

/// One numbered level (or guard gate) button on the world map, in one of three looks.
class MapLevelButton final : public engine::Component {
public:
    /// Level index in its location, index of the location in the order, levels shown before the location.
    using ClickCallback = std::function<void(int32_t, int32_t, int32_t)>;

    void Describe(engine::Fields& fields) override;

    /// Stores the three values and writes the caption levelShiftCaption + levelIndex + 1 into both labels.
    void SetLevelData(int32_t levelIndex, int32_t locationIndex, int32_t levelShiftCaption);
    /// Stores the state; Locked, Active and Passed show their look and set whether a click is taken.
    void UpdateButtonState(data::MapLevelButtonState state);
    void ActiveState();
    void LockedState();
    void PassedState();
    /// Clickable exactly when `newState` and the state is Active or Passed.
    void SetInteractionState(bool newState);
    void OnBtnClicked();

    data::MapLevelButtonState State() const { return _state; }
    void SetState(data::MapLevelButtonState state) { _state = state; }
    int32_t LevelIndex() const { return _levelIndex; }
    void SetLevelIndex(int32_t value) { _levelIndex = value; }
    int32_t LocationIndex() const { return _locationIndex; }
    void SetLocationIndex(int32_t value) { _locationIndex = value; }
    engine::RectTransform& RectTr() const { return *rectTr; }
    engine::Button& Btn() const { return *btn; }

    ClickCallback OnClicked;

private:
    void OnCreate() override;
    static void Switch(engine::Ref<engine::SceneObject>& object, bool state);

    engine::Ref<engine::SceneObject> lockedState, activeState, passedState;
    engine::Ref<engine::Text> lockedPassedStateTxt, activeStateTxt;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::RectTransform> rectTr;
    data::MapLevelButtonState _state = data::MapLevelButtonState::None;
    int32_t _levelIndex = 0;
    int32_t _locationIndex = 0;
    int32_t _levelShiftCaption = 0;
};

/// The level buttons of one location on the world map.
class MapSegment final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Numbers button i of the location's levels, binds its click and shows the saved progress.
    void SetupSegment(MapLevelButton::ClickCallback onBtnClickCallback, int32_t locationIndex, int32_t lvlStartIndex);
    /// Locked, Active or Passed per level from the profile's passed levels of this location.
    void UpdateButtonsState();
    void UpdateButtonsInteractionState(bool newState);
    /// The button at `index`; throws when there is none.
    MapLevelButton& GetButton(int32_t index) const;
    int32_t LocationIndex() const { return locationIndex; }

private:
    std::vector<engine::Ref<MapLevelButton>> mapButtons;
    engine::Ref<data::LocationConfig> location;
    int32_t locationIndex = 0;
};

}  // namespace meta

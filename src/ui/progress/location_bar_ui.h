#pragma once

#include "data/locations.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <vector>

namespace ui {

/// One cell per level of the current location, coloured done, current and to come, with the icons of the
/// current and the next location.
class LocationBarUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
    void OnGenerationStarted(engine::Ref<data::LevelData> level);

    engine::Ref<data::LocationOrderConfig> _locationOrder;
    engine::Ref<engine::Image> _currentLocationIcon, _nextLocationIcon;
    engine::Ref<engine::Image> _checkmark, _handIcon;
    engine::Ref<engine::RectTransform> _cellsParent;
    std::vector<engine::Ref<engine::Image>> _cells;
    engine::Color _completeColor{0, 1, 0, 1};
    engine::Color _currentColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color _nextColor{1, 1, 1, 1};
    engine::Ref<data::LocationConfig> _currentLocation, _nextLocation;
    int32_t _levelIndex = 0;
};

}  // namespace ui

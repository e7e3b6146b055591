#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace publisher_sdk {

/// The SDK's own five-star popup (the game uses its own rate-us screen). Submitting four or five stars opens the
/// store page of the settings.
class RateUsView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void EnableStars(bool isToEnable, int32_t count);
    void StarButtonPressed(int32_t index);
    void RateUsButtonPressed();
    void CloseRateUsScreen();
    float RateValue() const { return _rateValue; }

private:
    void OnCreate() override;

    engine::Ref<engine::Image> _appIcon;
    engine::Ref<engine::SceneObject> _rateUsScreen;
    std::vector<engine::Ref<engine::SceneObject>> _enabledStars;
    std::vector<engine::Ref<engine::Button>> _starButtons;  ///< one per position, in order
    engine::Ref<engine::Button> _submitButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Text> _gameNameText;
    float _rateValue = 3;
};

}  // namespace publisher_sdk

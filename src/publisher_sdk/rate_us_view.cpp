/*
 * Shows a star rating popup, remembers the chosen rating and removes itself when the player
 * submits or cancels. OnCreate dresses the popup from the settings and the device's product name,
 * lights the starting stars and connects the buttons. A star press sets _rateValue and redraws the
 * row through EnableStars, so picture and value change together. Both submit and cancel end in
 * CloseRateUsScreen, and submit then decides from _rateValue whether to open the store link.
 */
#include "publisher_sdk/rate_us_view.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/extensions.h"
#include "platform/device.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/velk_sdk_settings.h"

namespace publisher_sdk {

void RateUsView::Describe(engine::Fields& fields) {
    fields.Optional("appIcon", _appIcon);
    fields.Optional("rateUsScreen", _rateUsScreen);
    fields.Required("enabledStars", _enabledStars);
    fields.Optional("starButtons", _starButtons);
    fields.Required("submitButton", _submitButton);
    fields.Required("cancelButton", _cancelButton);
    fields.Optional("gameNameText", _gameNameText);
}

void RateUsView::OnCreate() {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    if (_appIcon && settings.appIcon) _appIcon->SetSprite(settings.appIcon.TryGet());
    if (_gameNameText) _gameNameText->SetContent("Enjoying " + platform::Device::ProductName());
    // All five go off before three go on, so the row matches the starting _rateValue of 3 whatever
    // state the stars were authored in.
    EnableStars(false, 5);
    EnableStars(true, 3);
    _submitButton->Clicked.Listen(this, [this] { RateUsButtonPressed(); });
    _cancelButton->Clicked.Listen(this, [this] { CloseRateUsScreen(); });
    // The position is captured by value and counts from zero, so the button at 0 reports a rating
    // of 1.
    for (size_t i = 0; i < _starButtons.size(); ++i)
        if (engine::Button* star = _starButtons[i].TryGet())
            star->Clicked.Listen(this, [this, i] { StarButtonPressed(static_cast<int32_t>(i) + 1); });
}

void RateUsView::EnableStars(bool isToEnable, int32_t count) {
    // A count beyond the list is cut to its size, and empty entries are skipped.
    for (int32_t i = 0; i < count && static_cast<size_t>(i) < _enabledStars.size(); ++i)
        if (engine::SceneObject* star = _enabledStars[static_cast<size_t>(i)].TryGet())
            foundation::Extensions::SwitchGO(*star, isToEnable);
}

void RateUsView::StarButtonPressed(int32_t index) {
    _rateValue = static_cast<float>(index);
    EnableStars(false, 5);
    EnableStars(true, index);
}

void RateUsView::RateUsButtonPressed() {
    CloseRateUsScreen();
    // Four or five opens the link. An untouched popup still holds 3, so submitting it only closes
    // the popup.
    if (_rateValue > 3) LinkOpener::Open(VelkSDKSettings::Load().googlePlayLink);
}

void RateUsView::CloseRateUsScreen() {
    engine::Lifecycle::QueueDestroy(Owner());
}

}  // namespace publisher_sdk

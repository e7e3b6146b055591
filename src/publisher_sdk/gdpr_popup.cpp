/*
 * Shows the one-button popup and remembers the answer in the shared preferences. OnCreate fills in
 * name and icon, Ask shows the owner, and Agree raises OnCompleted, saves and hides it.
 */
#include "publisher_sdk/gdpr_popup.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <fmt/args.h>

namespace publisher_sdk {

void GDPR::Describe(engine::Fields& fields) {
    fields.Required("appName", _appName);
    fields.Optional("appIcon", _appIcon);
    fields.Required("agreeButton", _agreeButton);
}

void GDPR::OnCreate() {
    _agreeButton->Clicked.Listen(this, [this] { Agree(); });
    // The label's own text is the format; {0} is the product name.
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(platform::Device::ProductName());
    // A label of "About {0}" gets the product name in place of {0}; a malformed one keeps its text
    // and is logged.
    try {
        _appName->SetContent(fmt::vformat(_appName->Content(), arguments));
    } catch (const fmt::format_error& error) {
        engine::Log::Warning("{}: the app name label is not a valid format ({})", Owner().Path(), error.what());
    }
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    if (_appIcon && settings.appIcon) _appIcon->SetSprite(settings.appIcon.TryGet());
}

void GDPR::Ask() {
    Owner().SetActive(true);
}

// Any stored value above 0 counts as agreed; Agree writes 1.
bool GDPR::IsAlreadyAsked() {
    return platform::Preferences::Shared().GetInt(kPreferenceName) > 0;
}

void GDPR::Agree() {
    // Listeners run before the answer is stored, so IsAlreadyAsked does not yet reflect this click
    // inside them.
    OnCompleted.Raise();
    platform::PreferenceStore& preferences = platform::Preferences::Shared();
    preferences.SetInt(kPreferenceName, 1);
    preferences.Save();
    Owner().SetActive(false);
}

}  // namespace publisher_sdk

/*
 * Registers debug actions that open consent, rating and social screens on demand or clear the
 * consent choices. Register hands each action to data::DebugOptions through Add, and nothing opens
 * until an action is run. Most actions are one call into the SDK or the platform; the legacy popup
 * needs a search through the scenes first.
 */
#include "publisher_sdk/sdk_debug_actions.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/analytics.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/gdpr_popup.h"
#include "publisher_sdk/velk_sdk.h"

#include <string>

namespace publisher_sdk {
namespace {

constexpr const char* kLegacyConsentTemplate = "templates/ui/consent/legacy_consent_popup";

// `run` is a plain function pointer, so the lambdas passed in may not capture anything. The text
// argument of an action is ignored.
void Add(const char* name, const char* label, void (*run)(), const char* category = "Consent") {
    data::DebugOptions::AddAction(
        category, name, [run](const std::string*) { run(); }, label);
}

/// The legacy consent popup, which the consent flow no longer shows: the one there is, or a new one.
void OpenLegacyConsent() {
    GDPR* popup = nullptr;
    // Stops at the first popup found in any scene, so running the action again reuses it and adds
    // no second one.
    for (size_t i = 0; i < engine::Scenes::Count() && !popup; ++i)
        popup = engine::Scenes::At(i).FindComponent<GDPR>(true);
    if (!popup)
        popup =
            engine::Instantiate(engine::Resources::Load<engine::Template>(kLegacyConsentTemplate)).GetComponent<GDPR>();
    if (popup) popup->Ask();
}

}  // namespace

void SdkDebugActions::Register() {
    Add("OpenPrivacySettings", "Privacy settings", [] { CMP::OpenSettingsScreen(); });
    Add("OpenConsentPurposes", "Consent: purposes", [] { CMP::OpenGDPRScreen(3); });
    Add("OpenConsentPartners", "Consent: partners", [] { CMP::OpenGDPRScreen(4); });
    // Raises the game's own rating request, marked as coming from the settings. The next action
    // opens the SDK's popup instead.
    Add("OpenRateUs", "Rate-us screen", [] {
        data::RateUsRequest request;
        request.IsCalledFromSettings = true;
        data::Hub::RateUs::ShowRateUs.Raise(request);
    });
    Add("OpenSdkRateUs", "SDK rate-us popup", [] { VelkSDK::OpenRateUsScreen(); });
    Add("ClearConsents", "Forget the consent choices", [] { CMP::ClearConsents(); });
    Add("OpenLegacyConsent", "Legacy consent popup", &OpenLegacyConsent);
    Add(
        "OpenSocialScreen", "Social network screen", [] { platform::SocialEvents::Current().ShowOverlay(); }, "Social");
}

}  // namespace publisher_sdk

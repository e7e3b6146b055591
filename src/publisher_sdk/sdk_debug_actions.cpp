#include "publisher_sdk/sdk_debug_actions.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "platform/analytics.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/velk_sdk.h"

#include <string>

namespace publisher_sdk {
namespace {

void Add(const char* name, const char* label, void (*run)(), const char* category = "Consent") {
    data::DebugOptions::AddAction(
        category, name, [run](const std::string*) { run(); }, label);
}

}  // namespace

void SdkDebugActions::Register() {
    Add("OpenPrivacySettings", "Privacy settings", [] { CMP::OpenSettingsScreen(); });
    Add("OpenConsentPurposes", "Consent: purposes", [] { CMP::OpenGDPRScreen(3); });
    Add("OpenConsentPartners", "Consent: partners", [] { CMP::OpenGDPRScreen(4); });
    Add("OpenRateUs", "Rate-us screen", [] {
        data::RateUsRequest request;
        request.IsCalledFromSettings = true;
        data::Hub::RateUs::ShowRateUs.Raise(request);
    });
    Add("OpenSdkRateUs", "SDK rate-us popup", [] { VelkSDK::OpenRateUsScreen(); });
    Add("ClearConsents", "Forget the consent choices", [] { CMP::ClearConsents(); });
    Add(
        "OpenSocialScreen", "Social network screen", [] { platform::SocialEvents::Current().ShowOverlay(); }, "Social");
}

}  // namespace publisher_sdk

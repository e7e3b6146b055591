#pragma once

namespace publisher_sdk {

/// The consent and rating screens on demand, for testers: "OpenPrivacySettings", "OpenConsentPurposes",
/// "OpenConsentPartners", "OpenRateUs" (as the settings ask for it), "ClearConsents", the legacy consent popup
/// ("OpenLegacyConsent") and the social service's own screen ("OpenSocialScreen").
struct SdkDebugActions {
    static void Register();
};

}  // namespace publisher_sdk

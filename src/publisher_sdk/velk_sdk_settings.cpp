/*
 * Maps the SDK settings asset onto C++ fields, pairing a text key with a member in each Describe.
 * VelkSDKSettings::Load asks the resource system for the asset at one fixed path, and
 * VelkSDKSettings::Describe lists its entries. Nested data, such as the ad unit rows and the
 * custom remote values, has Describe methods of its own. Nothing here checks values or ties one
 * setting to another, so code that reads the settings must cope with empty strings and empty
 * lists.
 */
#include "publisher_sdk/velk_sdk_settings.h"

#include "engine/content/resources.h"
#include "engine/ui/sprite.h"

namespace publisher_sdk {

// Four ad formats for two platforms give eight units. Each is optional, so a row may fill in only
// the formats it uses; a unit left at its initial value is an empty string.
void MonetizationSegmentation::Describe(engine::Fields& fields) {
    fields.Optional("mediationInterstitialAndroidAdUnit", mediationInterstitialAndroidAdUnit);
    fields.Optional("mediationRewardedVideoAndroidAdUnit", mediationRewardedVideoAndroidAdUnit);
    fields.Optional("mediationBannerAndroidAdUnit", mediationBannerAndroidAdUnit);
    fields.Optional("mediationMRecAndroidAdUnit", mediationMRecAndroidAdUnit);
    fields.Optional("mediationInterstitialIOSAdUnit", mediationInterstitialIOSAdUnit);
    fields.Optional("mediationRewardedVideoIOSAdUnit", mediationRewardedVideoIOSAdUnit);
    fields.Optional("mediationBannerIOSAdUnit", mediationBannerIOSAdUnit);
    fields.Optional("mediationMRecIOSAdUnit", mediationMRecIOSAdUnit);
}

// The name is required because an entry without one could not be matched to a remote value, while
// the default may be left out and starts as empty text.
void StringValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

void BooleanValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

// The default is a float, so whole numbers are exact only up to 16777216; 16777217 would be held
// as 16777216.
void NumberValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

// Values are split by type into three lists. They are plain vectors, so a name given twice stays
// as two entries, and nothing here rejects it.
void CustomRemoteConfigModel::Describe(engine::Fields& fields) {
    fields.Optional("stringValues", stringValues);
    fields.Optional("booleanValues", booleanValues);
    fields.Optional("numberValues", numberValues);
}

// The caller gets a reference and does not own the asset. A missing or broken asset ends in an
// exception, so there is no null result to test for.
VelkSDKSettings& VelkSDKSettings::Load() {
    return engine::Resources::Load<VelkSDKSettings>(SETTING_RESOURCES_PATH);
}

// Every entry is optional, so an asset can leave out a service it does not use. The keys repeat
// the member names exactly, including their uneven capitals (BidderAndroidBannerSlotID beside
// bidderAndroidMRecSlotID); changing a key here means changing the asset too.
void VelkSDKSettings::Describe(engine::Fields& fields) {
    fields.Optional("SocialSdk", SocialSdk);
    fields.Optional("socialSdkAppId", socialSdkAppId);
    fields.Optional("socialSdkClientId", socialSdkClientId);
    fields.Optional("GameStats", GameStats);
    fields.Optional("gameStatsIosGameKey", gameStatsIosGameKey);
    fields.Optional("gameStatsIosSecretKey", gameStatsIosSecretKey);
    fields.Optional("gameStatsAndroidGameKey", gameStatsAndroidGameKey);
    fields.Optional("gameStatsAndroidSecretKey", gameStatsAndroidSecretKey);
    fields.Optional("AttributionBasic", AttributionBasic);
    fields.Optional("attributionToken", attributionToken);
    fields.Optional("attributionLevelDataCompleteEventToken", attributionLevelDataCompleteEventToken);
    fields.Optional("attributionLevelDataStartEventToken", attributionLevelDataStartEventToken);
    fields.Optional("StudioLogo", StudioLogo);
    fields.Optional("studioLogoSprite", studioLogoSprite);
    fields.Optional("AttributionAdvanced", AttributionAdvanced);
    fields.Optional("attributionConsentToken", attributionConsentToken);
    fields.Optional("attributionTestEventToken", attributionTestEventToken);
    fields.Optional("segmentationEventToken", segmentationEventToken);
    fields.Optional("appOpenAdAttributionToken", appOpenAdAttributionToken);
    fields.Optional("Mediation", Mediation);
    fields.Optional("mediationSDKKey", mediationSDKKey);
    // Row order carries meaning, as the position in the list is the revenue layer. The list may be
    // empty, so readers must test for that before taking the first row.
    fields.Optional("monetizationSegmentation", monetizationSegmentation);
    fields.Optional("isAppOpenAddEnabled", isAppOpenAddEnabled);
    fields.Optional("appOpenAndroidAdUnit", appOpenAndroidAdUnit);
    fields.Optional("appOpenIOSAdUnit", appOpenIOSAdUnit);
    fields.Optional("nativeIOSAdUnit", nativeIOSAdUnit);
    fields.Optional("nativeAndroidAdUnit", nativeAndroidAdUnit);
    fields.Optional("areSegmentationListenersEnabled", areSegmentationListenersEnabled);
    fields.Optional("mediationDebugger", mediationDebugger);
    fields.Optional("AdNetwork", AdNetwork);
    fields.Optional("adNetworkIOSAppKey", adNetworkIOSAppKey);
    fields.Optional("adNetworkAndroidAppKey", adNetworkAndroidAppKey);
    fields.Optional("Backend", Backend);
    fields.Optional("isCloudMesasgingEnabled", isCloudMesasgingEnabled);
    fields.Optional("customRemoteConfig", customRemoteConfig);
    fields.Optional("isCloudMessagingEnabled", isCloudMessagingEnabled);
    fields.Optional("Bidder", Bidder);
    fields.Optional("bidderAndroidAppId", bidderAndroidAppId);
    fields.Optional("BidderAndroidRewardedVideoSlotID", BidderAndroidRewardedVideoSlotID);
    fields.Optional("BidderAndroidInterstitialSlotID", BidderAndroidInterstitialSlotID);
    fields.Optional("BidderAndroidBannerSlotID", BidderAndroidBannerSlotID);
    fields.Optional("bidderAndroidMRecSlotID", bidderAndroidMRecSlotID);
    fields.Optional("bidderIOSAppId", bidderIOSAppId);
    fields.Optional("BidderIOSRewardedVideoSlotID", BidderIOSRewardedVideoSlotID);
    fields.Optional("BidderIOSInterstitialSlotID", BidderIOSInterstitialSlotID);
    fields.Optional("BidderIOSBannerSlotID", BidderIOSBannerSlotID);
    fields.Optional("bidderIOSMRecSlotID", bidderIOSMRecSlotID);
    fields.Optional("rateUsScreen", rateUsScreen);
    fields.Optional("googlePlayLink", googlePlayLink);
    fields.Optional("appStoreLink", appStoreLink);
    fields.Optional("appIcon", appIcon);
    // This entry and the next two are the only ones whose members start with a value other than
    // false or empty.
    fields.Optional("cmpId", cmpId);
    fields.Optional("cmpVersion", cmpVersion);
    fields.Optional("publisherCC", publisherCC);
    fields.Optional("privacyPolicyLink", privacyPolicyLink);
    fields.Optional("termsLink", termsLink);
    // Being a std::map, this holds one link per display name and iterates in name order, not in
    // the order of the asset.
    fields.Optional("partnerPrivacyLinks", partnerPrivacyLinks);
}

}  // namespace publisher_sdk

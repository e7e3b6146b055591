#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace publisher_sdk {

/// The ad units of one revenue layer.
struct MonetizationSegmentation {
    std::string mediationInterstitialAndroidAdUnit;
    std::string mediationRewardedVideoAndroidAdUnit;
    std::string mediationBannerAndroidAdUnit;
    std::string mediationMRecAndroidAdUnit;
    std::string mediationInterstitialIOSAdUnit;
    std::string mediationRewardedVideoIOSAdUnit;
    std::string mediationBannerIOSAdUnit;
    std::string mediationMRecIOSAdUnit;

    void Describe(engine::Fields& fields);
};

struct StringValueModel {
    std::string valueName;
    std::string defaultValue;
    void Describe(engine::Fields& fields);
};

struct BooleanValueModel {
    std::string valueName;
    bool defaultValue = false;
    void Describe(engine::Fields& fields);
};

struct NumberValueModel {
    std::string valueName;
    float defaultValue = 0;
    void Describe(engine::Fields& fields);
};

/// Remote-configuration defaults beyond the SDK's own.
struct CustomRemoteConfigModel {
    std::vector<StringValueModel> stringValues;
    std::vector<BooleanValueModel> booleanValues;
    std::vector<NumberValueModel> numberValues;
    void Describe(engine::Fields& fields);
};

/// The publisher SDK's deployment settings: which outside services run, their keys and tokens, the ad units of
/// each revenue layer (row 0 default, 1 medium, 2 high), and the consent flow's identity and addresses.
class VelkSDKSettings final : public engine::Asset {
public:
    static constexpr const char* SETTING_RESOURCES_PATH = "config/sdk/settings";

    /// The settings asset. Throws ContentError when it is missing or broken.
    static VelkSDKSettings& Load();

    void Describe(engine::Fields& fields) override;

    bool SocialSdk = false;
    std::string socialSdkAppId, socialSdkClientId;
    bool GameStats = false;
    std::string gameStatsIosGameKey, gameStatsIosSecretKey, gameStatsAndroidGameKey, gameStatsAndroidSecretKey;
    bool AttributionBasic = false;  ///< the attribution service starts and sessions are counted
    std::string attributionToken;
    std::string attributionLevelDataCompleteEventToken;
    std::string attributionLevelDataStartEventToken;
    bool StudioLogo = false;
    engine::Ref<engine::Sprite> studioLogoSprite;
    bool AttributionAdvanced = false;     ///< ad revenue also goes to the attribution service
    std::string attributionConsentToken;  ///< empty: no consent flow
    std::string attributionTestEventToken;
    std::string segmentationEventToken;
    std::string appOpenAdAttributionToken;
    bool Mediation = false;
    std::string mediationSDKKey;
    std::vector<MonetizationSegmentation> monetizationSegmentation;
    bool isAppOpenAddEnabled = false;
    std::string appOpenAndroidAdUnit, appOpenIOSAdUnit, nativeIOSAdUnit, nativeAndroidAdUnit;
    bool areSegmentationListenersEnabled = false;  ///< a ready higher-layer interstitial ends the cooldown
    bool mediationDebugger = false;
    bool AdNetwork = false;
    std::string adNetworkIOSAppKey, adNetworkAndroidAppKey;
    bool Backend = false;
    bool isCloudMesasgingEnabled = false;
    CustomRemoteConfigModel customRemoteConfig;
    bool isCloudMessagingEnabled = false;
    bool Bidder = false;
    std::string bidderAndroidAppId, BidderAndroidRewardedVideoSlotID, BidderAndroidInterstitialSlotID,
        BidderAndroidBannerSlotID, bidderAndroidMRecSlotID;
    std::string bidderIOSAppId, BidderIOSRewardedVideoSlotID, BidderIOSInterstitialSlotID, BidderIOSBannerSlotID,
        bidderIOSMRecSlotID;
    bool rateUsScreen = false;
    std::string googlePlayLink, appStoreLink;
    engine::Ref<engine::Sprite> appIcon;

    int32_t cmpId = 421;             ///< the consent module's registered id
    int32_t cmpVersion = 1;          ///< the consent module's version
    std::string publisherCC = "IL";  ///< the publisher's country
    std::string privacyPolicyLink;   ///< the publisher's privacy policy page
    std::string termsLink;           ///< the publisher's terms page
    /// Partners' privacy pages by display name.
    std::map<std::string, std::string> partnerPrivacyLinks;
};

}  // namespace publisher_sdk

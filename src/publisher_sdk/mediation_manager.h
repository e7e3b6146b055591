#pragma once

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "platform/ad_network.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/segmentation_logs.h"

#include <cstdint>
#include <functional>
#include <string>

namespace publisher_sdk {

class VelkSDKSettings;

/// One revenue layer of the ad mediation: its own interstitial, rewarded and banner units from one row of the
/// settings. It loads them (the first load after a pre-bid when bidding is on), retries failed loads after 2^n + 5 x
/// layer seconds (layers 1 and 2 give up after 3 retries until a success), fills the entry point's ad-info slots,
/// shows what an auction picked, runs the requester's callbacks and reports loads, failures and paid impressions.
/// Layer 0 also starts the mediation. The mediation's callbacks are shared: each layer looks only at its own units.
class MediationManager final : public engine::Component {
public:
    static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";
    static constexpr const char* kBidResponseKey = "bid_response";
    static constexpr const char* kBidErrorKey = "bid_error";
    static constexpr const char* kMediationPlatform = "placeholder_mediation";

    void Describe(engine::Fields& fields) override;

    void Initialize();
    void ShowInterstitial(AdCallback onStart, AdCallback onFinish, AdCallback onFailed, AdCallback onRewarded,
                          const std::string& placement);
    void ShowRewardedAd(AdCallback onStart, AdCallback onFinish, AdCallback onFailed, AdCallback onRewarded,
                        const std::string& videoName);
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void SendSegmentationErrorEvent(AdType type, const std::string& adUnit, const std::string& position,
                                    const std::string& reason, const std::string& errorCode);
    void SendSegmentationLoadEvent(AdType type, const std::string& adUnit, const std::string& position, double revenue);
    /// "default", "medium", "high", or "" for another index.
    std::string GetSegmentationLayerName() const;
    RewardedVideoData* CheckAdsLevelRVInfo(const std::string& placement);
    /// Seconds before retry `attempt` (counting from 1) of layer `layer`.
    static double RetryDelay(int attempt, int layer);

    int32_t InstanceIndex() const { return _instanceIndex; }
    const std::string& interstitialAdUnitId() const { return _interstitialAdUnitId; }
    const std::string& rewardedAdUnitId() const { return _rewardedAdUnitId; }
    const std::string& bannerAdUnitId() const { return _bannerAdUnitId; }
    bool isBannerLoaded() const { return _isBannerLoaded; }
    int32_t InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int32_t RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

private:
    void OnDestroy() override;
    AdvertisementManager& Manager() const;
    platform::AdNetwork& Network() const { return platform::AdNetwork::Current(); }

    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void RequestInterstitialLAd();
    void RequestBidderRewardedAd();
    void RequestBanner();
    void CreateMediationBannerAd();

    void OnLoaded(const platform::AdInfo& ad);
    void OnLoadFailed(const std::string& unit, const platform::AdError& error);
    void OnDisplayFailed(const platform::AdError& error, const platform::AdInfo& ad);
    void OnDisplayed(const platform::AdInfo& ad);
    void OnClicked(const platform::AdInfo& ad);
    void OnHidden(const platform::AdInfo& ad);
    void OnRewardReceived(const platform::AdReward& reward, const platform::AdInfo& ad);
    void OnRevenuePaid(const platform::AdInfo& ad);
    void RetryFailedLoad(AdType type, const platform::AdError& error);
    void TrackAdRevenue(const platform::AdInfo& ad);
    void WriteWaterfall(const platform::AdWaterfall& waterfall, bool afterFailure);
    /// The answer to a show that failed to display: the requester hears onFailed, and nothing more.
    void AnswerDisplayFailure();
    engine::Routine LoadLater(double seconds, std::function<void()> load);

    engine::Ref<AdvertisementManager> _advertisementManager;
    int32_t _instanceIndex = 0;
    const VelkSDKSettings* _settings = nullptr;
    std::string _interstitialAdUnitId, _rewardedAdUnitId, _bannerAdUnitId;
    bool _isBannerLoaded = false;
    std::string _bidderAppId, _bidderInterstitialSlotID, _bidderRewardedVideoSlotID, _bidderBannerSlotID;
    std::string _lastRewardedVideoName;
    int32_t _interstitialRetryAttempt = 0;
    int32_t _rewardedRetryAttempt = 0;
    int32_t _bannerRetryAttempt = 0;
    int32_t _maxRetryAttempt = 3;
    std::string _interstitialErrorFromMediation, _rvErrorFromMediation, _errorCode;
    std::string _adSource = "placeholder_mediation";
    bool _isInterstitialsFirstLoad = true;
    bool _isRewardedFirstLoad = true;
    bool _initialized = false;
};

}  // namespace publisher_sdk

#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "platform/ad_network.h"
#include "publisher_sdk/segmentation_logs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace publisher_sdk {

class MediationManager;
class VelkSDKSettings;

/// A callback of an ad request; an empty one is skipped.
using AdCallback = std::function<void()>;
using AdCallbacks = std::vector<AdCallback>;
/// Runs every callback of the list once and empties it first, so that a callback may add new ones.
void RunAndClear(AdCallbacks& callbacks);

/// What one layer last loaded of one format, or nothing. Emptying keeps the storage, so that the next load of the
/// same unit fills the slot again without allocating.
class AdInfoSlot {
public:
    bool has_value() const { return _filled; }
    explicit operator bool() const { return _filled; }
    const platform::AdInfo& operator*() const { return _info; }
    const platform::AdInfo* operator->() const { return &_info; }
    AdInfoSlot& operator=(const platform::AdInfo& info) {
        _info = info;
        _filled = true;
        return *this;
    }
    void reset() { _filled = false; }

private:
    platform::AdInfo _info;
    bool _filled = false;
};

/// The publisher SDK's one entry point for ads. It lives on the SDK root; its children are the revenue layers
/// (default, medium, high), each of which loads its own interstitial, rewarded video and banner. A show request
/// holds an auction among what the layers have ready and shows the ad with the highest estimated revenue; equal
/// revenues keep the lower layer, and in a rewarded auction an interstitial wins a tie. It also keeps the
/// interstitial cooldown (seconds of scaled time), re-auctions the banner at each refresh, and holds the current
/// level's ad counters.
///
/// Without an SDK root, or with the mediation switched off, every show request only runs its onFailed.
class AdvertisementManager final : public engine::Component {
public:
    static inline engine::Event<> OnHighSegmentationInterstitialReadyEventHandler;
    static inline engine::Event<> OnMediumSegmentationInterstitialReadyEventHandler;
    static inline engine::Event<> OnHighSegmentationRewardedVideoReadyEventHandler;
    static inline engine::Event<> OnMediumSegmentationRewardedVideoReadyEventHandler;

    /// Slot i: what layer i last loaded and has not shown yet.
    static inline std::array<AdInfoSlot, 3> interstitialAdInfos;
    static inline std::array<AdInfoSlot, 3> RVAdInfos;
    static inline std::array<AdInfoSlot, 3> bannersAdInfos;
    /// Ad counters of the current level.
    static inline AdsLevelInfoModel adsLevelInfoModel;

    /// What runs when the current full-screen ad closes, in order; emptied when it runs.
    AdCallbacks OnFinishAdEventHandler;
    /// What runs when a rewarded video grants its reward; emptied when it runs.
    AdCallbacks OnFinishRewardedVideoWithSuccessEventHandler;
    /// What runs when the ad being shown fails to display; then the pending callbacks above are dropped, so the
    /// requester hears exactly one answer.
    AdCallbacks OnFailedAdEventHandler;

    void Describe(engine::Fields& fields) override;

    /// The live entry point, or null before the SDK root starts.
    static AdvertisementManager* Instance() { return _instance.TryGet(); }

    static void ShowInterstitial(AdCallback onStart, AdCallback onFinish, AdCallback onFailed, int32_t levelNumber);
    static void ShowRewardedAd(AdCallback onStart, AdCallback onFinish, AdCallback onFailed, AdCallback onRewarded,
                               int32_t levelNumber, const std::string& videoName);
    static void ShowBanner();
    static void HideBanner();
    static bool IsInterstitialdAdReady();
    static bool IsRewardedAdReady();
    bool IsHighSegmentationInterstitialReady() const;
    bool IsHighSegmentationRerardedVideoReady() const;

    static double InterstitialTimer() { return _interstitialTimer; }
    static void SetInterstitialTimer(double seconds) { _interstitialTimer = seconds; }
    static void PauseInterstitialTimer() { _isInterstitialTimer = false; }
    static void ResumeInterstitialTimer() { _isInterstitialTimer = true; }
    void SetTimerToZero() { _interstitialTimer = 0; }
    static bool IsBannerActive() { return _isBannerActive; }
    void SetIsBannerActive(bool active) { _isBannerActive = active; }
    static bool IsCanShowInterstital() { return _isCanShowInterstitial; }
    static void SetIsCanShowInterstital(bool can) { _isCanShowInterstitial = can; }
    static AdType SegmenationAdType() { return _segmentationAdType; }
    static void SetSegmenationAdType(AdType type) { _segmentationAdType = type; }
    static int32_t LevelNubmer() { return _levelNumber; }

    /// 64 random decimal digits: the mediation's user id.
    static std::string GenerateUserID();

    const VelkSDKSettings& Settings() const { return *_settings; }
    /// Layer i, or null.
    MediationManager* Layer(size_t index) const;
    size_t LayerCount() const { return _mediationInstances.size(); }

    static void Reset();

private:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    engine::Routine InitializeMediationInstances();
    /// One banner auction, then a lock-out of a second in which ShowBanner starts none; OnUpdate ends it.
    void BannerAuction();
    void StartBannerAuction();
    /// The no-fill error event, sent through layer 0.
    void SendNoFill(const std::string& position);

    const VelkSDKSettings* _settings = nullptr;
    std::vector<engine::Ref<MediationManager>> _mediationInstances;
    /// The banner auction's log text, kept from one refresh to the next.
    std::string _bannerAuctionLog;
    /// The placeholder network's estimated revenue by unit, so that layers and formats differ.
    std::map<std::string, double> _placeholderRevenue;

    static inline engine::Ref<AdvertisementManager> _instance;
    static inline double _interstitialTimer = 0;
    static inline bool _isBannerActive = false;
    static inline bool _isCanShowInterstitial = false;
    static inline AdType _segmentationAdType = AdType::None;
    static inline int32_t _levelNumber = 0;
    static inline bool _isInterstitialTimer = true;
    static inline bool _isBannerAuction = false;
    /// Unscaled seconds at which the running banner auction's lock-out ends.
    static inline double _bannerAuctionEnds = 0;
    static inline int32_t _lastBannerLayer = -1;
};

}  // namespace publisher_sdk

#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// "Banner", "Interstitial", "Rewarded".
const char* AdFormatName(AdFormat format);

/// One network's part in an ad's waterfall.
struct AdNetworkResponse {
    std::string network;
    std::string loadState;  ///< "loaded", "failed", "not attempted"
    int64_t latencyMilliseconds = 0;
    std::string error;  ///< empty without one
};

struct AdWaterfall {
    std::string name;
    std::string testName;
    int64_t latencyMilliseconds = 0;
    std::vector<AdNetworkResponse> responses;
};

/// What the mediation tells about one ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string placement;
    double revenue = 0;  ///< estimated, in US dollars, for one impression
    AdWaterfall waterfall;
};

enum class AdErrorCode {
    Unspecified = 0,
    NoFill = 204,
    AlreadyShowing = 1001,
    NotReady = 1002,
    DisplayFailed = 1003,
};

/// "NoFill", "AlreadyShowing", ...: an error code's name.
const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    AdWaterfall waterfall;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// Ad mediation: banner, interstitial and rewarded units by id. Every callback comes on the main thread at a later
/// frame than the call that caused it, never inside it. The callbacks are shared by all units: a listener looks at
/// the unit id. A rewarded ad raises RewardReceived before Hidden.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// The mediation's key; never logged.
    virtual void SetSdkKey(std::string key) = 0;
    virtual void SetUserId(std::string id) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    /// Starts the mediation; Initialized follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowRewarded(const std::string& unit, const std::string& placement) = 0;
    /// A unit's settings for the mediation, such as "disable_auto_retries" = "true".
    virtual void SetExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    /// A unit's settings for a network, such as a bid response.
    virtual void SetLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;

    /// Makes a banner at the bottom centre of the screen, hidden, and starts loading it.
    virtual void CreateBanner(const std::string& unit, const std::string& placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, engine::Vec4 color) = 0;
    /// Shows the banner; one asked for before it has loaded appears when it loads.
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    /// Loads the banner again, after a failed load.
    virtual void LoadBanner(const std::string& unit) = 0;

    // Payloads go by reference: three layers hear every callback, and a copy of an ad's waterfall is not free.
    engine::Event<> Initialized;
    engine::Event<const AdInfo&> Loaded;
    engine::Event<const std::string&, const AdError&> LoadFailed;  ///< unit id, why
    engine::Event<const AdError&, const AdInfo&> DisplayFailed;
    engine::Event<const AdInfo&> Displayed;
    engine::Event<const AdInfo&> Clicked;
    engine::Event<const AdInfo&> Hidden;
    engine::Event<const AdReward&, const AdInfo&> RewardReceived;
    engine::Event<const AdInfo&> RevenuePaid;

    /// The installed mediation; the placeholder unless another was installed.
    static AdNetwork& Current();
    static void Install(std::unique_ptr<AdNetwork> network);
};

/// What a bidder answers: a response to hand to the mediation, or why there is none.
struct BidResult {
    bool ok = false;
    std::string response;
    std::string error;
};

/// Pre-bidding: a bid for a slot before the mediation loads it.
class AdBidder {
public:
    virtual ~AdBidder() = default;
    virtual void Start(std::string appId) = 0;
    /// `width` and `height` in points (320 x 50 and 728 x 90 banners, 320 x 480 video); 0 for an interstitial.
    /// `done` runs on the main thread at a later frame.
    virtual void RequestBid(const std::string& slotId, AdFormat format, int width, int height,
                            std::function<void(const BidResult&)> done) = 0;

    static AdBidder& Current();
    static void Install(std::unique_ptr<AdBidder> bidder);
};

}  // namespace platform

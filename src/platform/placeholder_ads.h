#pragma once

#include "platform/ad_network.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What a view of the placeholder shows: the full-screen ad, if one is up, and the banner.
struct AdScreen {
    bool showing = false;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string placement;
    float secondsLeft = 0;  ///< of the countdown, unscaled
    bool canClose = false;  ///< the close button works now
    bool rewardEarned = false;
};

struct BannerView {
    std::string unitId;
    std::string placement;
    engine::Vec4 background{0, 0, 0, 1};
};

/// The local ad mediation: placeholder ads that fill after a short load, on unscaled time, so they go on while the
/// game's time scale is 0. An interstitial can be closed after its countdown; a rewarded ad at any time, but only
/// one closed after its countdown earns the reward. A full-screen ad that nobody closes closes itself a few seconds
/// after its countdown. Banners refresh, each refresh a paid impression. The `ads` setting picks how it behaves:
/// fill, none (every load fails with no fill) or fail (ads load but cannot be shown).
class PlaceholderAdNetwork final : public AdNetwork {
public:
    enum class Mode { Fill, None, Fail };

    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kRewardedSeconds = 3.0f;
    static constexpr float kAutoCloseSeconds = 3.0f;  ///< after the countdown
    static constexpr float kBannerRefreshSeconds = 30.0f;
    static constexpr const char* kNetworkName = "Placeholder";

    PlaceholderAdNetwork();
    ~PlaceholderAdNetwork() override;

    void SetSdkKey(std::string) override {}
    void SetUserId(std::string id) override { _userId = std::move(id); }
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& unit) override { Load(unit, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit, AdFormat::Interstitial); }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override {
        Show(unit, AdFormat::Interstitial, placement);
    }
    void LoadRewarded(const std::string& unit) override { Load(unit, AdFormat::Rewarded); }
    bool IsRewardedReady(const std::string& unit) const override { return IsReady(unit, AdFormat::Rewarded); }
    void ShowRewarded(const std::string& unit, const std::string& placement) override {
        Show(unit, AdFormat::Rewarded, placement);
    }
    void SetExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;

    void CreateBanner(const std::string& unit, const std::string& placement) override;
    void SetBannerBackgroundColor(const std::string& unit, engine::Vec4 color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadBanner(const std::string& unit) override { Load(unit, AdFormat::Banner); }

    /// For a view: the full-screen ad and the banner on screen.
    const AdScreen& Screen() const { return _screen; }
    std::optional<BannerView> VisibleBanner() const;
    /// The background of the banner on screen, or null when none is; allocates nothing, for a view's every frame.
    const engine::Vec4* VisibleBannerBackground() const;
    /// The close button; false when nothing is up or it cannot close yet.
    bool Close();
    /// A tap on the ad or the banner.
    void Click();

    void SetMode(Mode mode) { _mode = mode; }
    Mode GetMode() const { return _mode; }
    /// Estimated revenue of the unit's impressions from now on.
    void SetRevenue(const std::string& unit, double revenue) { _revenue[unit] = revenue; }
    /// Whether the unit's loads find no ad.
    void SetNoFill(const std::string& unit, bool noFill) { _noFill[unit] = noFill; }
    /// Whether every show fails.
    void SetDisplayFailure(bool fail) { _displayFailure = fail; }
    /// The extra and local extra parameters set for a unit, "" when unset.
    std::string ExtraParameter(const std::string& unit, const std::string& key) const;
    std::string LocalExtraParameter(const std::string& unit, const std::string& key) const;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        int64_t requestFrame = 0;
        double loadDue = 0;  ///< unscaled seconds
        AdInfo ad;           ///< the loaded ad
        std::string placement;
        std::map<std::string, std::string> extras, localExtras;
        // Banners only.
        bool wanted = false;
        bool visible = false;
        double nextRefresh = 0;
        engine::Vec4 background{0, 0, 0, 1};
    };

    Unit& UnitOf(const std::string& id, AdFormat format);
    void Load(const std::string& unit, AdFormat format);
    bool IsReady(const std::string& unit, AdFormat format) const;
    void Show(const std::string& unit, AdFormat format, const std::string& placement);
    void FinishLoad(const std::string& id, Unit& unit);
    void ShowBannerImpression(Unit& unit);
    void CloseScreen();
    void OnFrame();
    /// Raises at the start of the next frame.
    void Later(std::function<void()> raise) { _later.push_back(std::move(raise)); }
    AdWaterfall Waterfall(const std::string& error = {}) const;
    double RevenueOf(const std::string& unit, AdFormat format) const;
    static double Now();

    Mode _mode = Mode::Fill;
    bool _initialized = false;
    bool _consent = false;
    bool _doNotSell = false;
    bool _displayFailure = false;
    std::string _userId;
    std::map<std::string, Unit> _units;
    std::vector<std::string> _loading;  ///< in the order asked for
    std::map<std::string, double> _revenue;
    std::map<std::string, bool> _noFill;
    AdScreen _screen;
    AdInfo _shownAd;
    double _shownSince = 0;
    std::vector<std::function<void()>> _later;
    std::vector<std::function<void()>> _due;  ///< the callbacks of the frame being run
    std::vector<std::string> _finished;       ///< units whose load ends in the frame being run
};

/// The local bidder: every request gets a placeholder bid.
class PlaceholderBidder final : public AdBidder {
public:
    void Start(std::string appId) override { _appId = std::move(appId); }
    void RequestBid(const std::string& slotId, AdFormat format, int width, int height,
                    std::function<void(const BidResult&)> done) override;

private:
    std::string _appId;
};

}  // namespace platform

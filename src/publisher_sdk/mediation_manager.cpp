/*
 * Loads, shows and reports interstitial, rewarded and banner ads for the one segmentation layer
 * picked by _instanceIndex. Initialize must come first: it reads the layer's ad units and attaches
 * the network handlers, which act only on ads whose unit is the layer's own. A failed load is
 * tried again after a growing delay. A show queues the caller's callbacks on the
 * AdvertisementManager, where the reward, hidden and display-failed handlers later run or drop
 * them; the last two also ask for the next ad. Paid impressions end in TrackAdRevenue, which
 * passes them to analytics, attribution and social events.
 */
#include "publisher_sdk/mediation_manager.h"

#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/event_log.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/playtime_calculator.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace publisher_sdk {
namespace {

/// `value` in decimal, written into `buffer`.
std::string_view Decimal(char (&buffer)[16], int32_t value) {
    // format_to_n stops at the buffer's size and adds no terminator, so the view's length is taken
    // from the end pointer. The longest int32_t, -2147483648, needs 11 of the 16 characters. The
    // view holds its text only until the buffer is written again.
    auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
    return {buffer, static_cast<size_t>(end - buffer)};
}

// Serves the banner log lines only; the layer name sent to the attribution service comes from
// GetSegmentationLayerName. Any index other than 0 and 1 reads as "high".
const char* BannerLayerWord(int layer) {
    return layer == 0 ? "default" : layer == 1 ? "meduim" : "high";
}

}  // namespace

void MediationManager::Describe(engine::Fields& fields) {
    fields.Optional("advertisementManager", _advertisementManager);
    fields.Required("instanceIndex", _instanceIndex);
}

// Prefers the manager given in the fields and falls back on the shared instance. With neither it
// throws, so callers use the result without a null check.
AdvertisementManager& MediationManager::Manager() const {
    if (AdvertisementManager* manager = _advertisementManager.TryGet()) return *manager;
    if (AdvertisementManager* manager = AdvertisementManager::Instance()) return *manager;
    throw engine::MissingReference("MediationManager: no AdvertisementManager");
}

// Doubles with each attempt up to the sixth, then adds five seconds per layer so that the layers
// don't retry in step. Attempt 1 on layer 0 waits 2 s, attempt 3 on layer 1 waits 8 + 5 = 13 s,
// and attempt 6 or later on layer 2 waits 64 + 10 = 74 s.
double MediationManager::RetryDelay(int attempt, int layer) {
    return std::pow(2.0, std::min(6, attempt)) + 5.0 * layer;
}

// An index outside 0 to 2 gives an empty name rather than an error, and the reports then carry an
// empty layer.
std::string MediationManager::GetSegmentationLayerName() const {
    switch (_instanceIndex) {
        case 0: return "default";
        case 1: return "medium";
        case 2: return "high";
        default: return "";
    }
}

// The result can be null when the placement has no record, so callers test it before they count
// anything on it.
RewardedVideoData* MediationManager::CheckAdsLevelRVInfo(const std::string& placement) {
    return AdvertisementManager::adsLevelInfoModel.Find(placement);
}

// Every layer that has a settings row reads its ad units, passes on the consent and attaches its
// handlers. After that the paths part: layer 0 starts the network and loads its ads from
// OnSdkInitialized, while the other layers ask for theirs before this method returns.
void MediationManager::Initialize() {
    _settings = &Manager().Settings();
    // The size becomes an int before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number: -1 < 0 removes even layer 0. With two rows, layer 1 stays (1 < 1 is false)
    // and layer 2 goes (1 < 2). The early return also protects the row lookup below from an index
    // past the end.
    if (static_cast<int>(_settings->monetizationSegmentation.size()) - 1 < _instanceIndex) {
        engine::Lifecycle::QueueDestroy(*this);
        return;
    }
    platform::AdNetwork& network = Network();
    if (_settings->Bidder) {
        _bidderAppId = _settings->bidderAndroidAppId;
        _bidderInterstitialSlotID = _settings->BidderAndroidInterstitialSlotID;
        _bidderRewardedVideoSlotID = _settings->BidderAndroidRewardedVideoSlotID;
        _bidderBannerSlotID = _settings->BidderAndroidBannerSlotID;
        // The bidder is started here, ahead of the first RequestBid that the Initialize...Ads
        // methods make.
        platform::AdBidder::Current().Start(_bidderAppId);
    }
    const MonetizationSegmentation& row = _settings->monetizationSegmentation[_instanceIndex];
    _interstitialAdUnitId = row.mediationInterstitialAndroidAdUnit;
    _rewardedAdUnitId = row.mediationRewardedVideoAndroidAdUnit;
    _bannerAdUnitId = row.mediationBannerAndroidAdUnit;
    // The mediation hears the player's actual choice: see CMP::HasAdConsent.
    network.SetHasUserConsent(CMP::HasAdConsent());

    network.Loaded.Add(this, &MediationManager::OnLoaded);
    network.LoadFailed.Add(this, &MediationManager::OnLoadFailed);
    network.DisplayFailed.Add(this, &MediationManager::OnDisplayFailed);
    network.Displayed.Add(this, &MediationManager::OnDisplayed);
    network.Clicked.Add(this, &MediationManager::OnClicked);
    network.Hidden.Add(this, &MediationManager::OnHidden);
    network.RewardReceived.Add(this, &MediationManager::OnRewardReceived);
    network.RevenuePaid.Add(this, &MediationManager::OnRevenuePaid);
    // Set once the handlers are attached. A layer that left early for want of a settings row keeps
    // it false, and OnDestroy then leaves the network alone.
    _initialized = true;

    if (_instanceIndex == 0) {
        // Attached before network.Initialize() is called, so the event is heard even if it is
        // raised during that call.
        network.Initialized.Add(this, &MediationManager::OnSdkInitialized);
        // The user id, the key and the do-not-sell flag are handed over before Initialize, so the
        // network starts with them in place.
        network.SetUserId(AdvertisementManager::GenerateUserID());
        network.SetSdkKey(_settings->mediationSDKKey);
        network.SetDoNotSell(false);
        network.Initialize();
        if (_settings->mediationDebugger) network.ShowMediationDebugger();
    } else {
        InitializeInterstitialAds();
        InitializeRewardedAds();
        InitializeBannerAds();
        network.SetExtraParameter(_interstitialAdUnitId, "disable_auto_retries", "true");
        network.SetExtraParameter(_rewardedAdUnitId, "disable_auto_retries", "true");
    }
}

// Detaches each handler that Initialize attached; one left behind would be called on a destroyed
// component. An event newly listened to in Initialize needs its RemoveAll here as well.
void MediationManager::OnDestroy() {
    if (!_initialized) return;
    platform::AdNetwork& network = Network();
    network.Initialized.RemoveAll(this);
    network.Loaded.RemoveAll(this);
    network.LoadFailed.RemoveAll(this);
    network.DisplayFailed.RemoveAll(this);
    network.Displayed.RemoveAll(this);
    network.Clicked.RemoveAll(this);
    network.Hidden.RemoveAll(this);
    network.RewardReceived.RemoveAll(this);
    network.RevenuePaid.RemoveAll(this);
}

void MediationManager::OnSdkInitialized() {
    // Detaches first, so that a repeated Initialized event can't start a second round of loads and
    // banners.
    Network().Initialized.RemoveAll(this);
    engine::Log::Info("Mediation SDK started");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void MediationManager::InitializeInterstitialAds() {
    if (_settings->Bidder)
        RequestInterstitialLAd();
    else
        LoadInterstitial();
}

void MediationManager::InitializeRewardedAds() {
    if (_settings->Bidder)
        RequestBidderRewardedAd();
    else
        LoadRewardedAd();
}

void MediationManager::InitializeBannerAds() {
    // An empty unit means this layer has no banner. The other banner paths make the same check,
    // partly because an empty unit would otherwise equal an empty id in an event.
    if (_bannerAdUnitId.empty()) return;
    if (_settings->Bidder)
        RequestBanner();
    else
        CreateMediationBannerAd();
}

void MediationManager::CreateMediationBannerAd() {
    Network().CreateBanner(_bannerAdUnitId, kBannerPlacement);
    Network().SetBannerBackgroundColor(_bannerAdUnitId, engine::Vec4(0, 0, 0, 1));
}

// Only the first interstitial of the layer is preceded by a bid; the flag sends later calls
// straight to the plain load. LoadInterstitial is then called from the bid's answer, so the bid is
// on the ad unit before the load starts.
void MediationManager::RequestInterstitialLAd() {
    if (!_isInterstitialsFirstLoad) return LoadInterstitial();
    _isInterstitialsFirstLoad = false;
    // The answer can come after the layer is gone, so the lambda holds a Ref and asks it again
    // instead of capturing this. A dead layer simply ignores the bid.
    engine::Ref<MediationManager> self(this);
    platform::AdBidder::Current().RequestBid(
        _bidderInterstitialSlotID, platform::AdFormat::Interstitial, 0, 0, [self](const platform::BidResult& bid) {
            if (MediationManager* layer = self.TryGet()) {
                // Won or lost, the outcome is attached to the ad unit: the response under one key
                // or the error under the other. The load follows in both cases, so a failed bid
                // doesn't cost the layer its ad.
                layer->Network().SetLocalExtraParameter(layer->_interstitialAdUnitId,
                                                        bid.ok ? kBidResponseKey : kBidErrorKey,
                                                        bid.ok ? bid.response : bid.error);
                layer->LoadInterstitial();
            }
        });
}

// Works as RequestInterstitialLAd does, with a first-load flag of its own, so each format gets its
// one bid whichever is asked for first.
void MediationManager::RequestBidderRewardedAd() {
    if (!_isRewardedFirstLoad) return LoadRewardedAd();
    _isRewardedFirstLoad = false;
    engine::Ref<MediationManager> self(this);
    platform::AdBidder::Current().RequestBid(
        _bidderRewardedVideoSlotID, platform::AdFormat::Rewarded, 320, 480, [self](const platform::BidResult& bid) {
            if (MediationManager* layer = self.TryGet()) {
                layer->Network().SetLocalExtraParameter(layer->_rewardedAdUnitId,
                                                        bid.ok ? kBidResponseKey : kBidErrorKey,
                                                        bid.ok ? bid.response : bid.error);
                layer->LoadRewardedAd();
            }
        });
}

void MediationManager::RequestBanner() {
    engine::Vec2 screen = platform::Device::ScreenSize();
    // The height test keeps the division from a zero height. A 1536 by 2048 screen gives 0.75 and
    // asks for a 728 by 90 banner; 1080 by 1920 gives about 0.56 and asks for 320 by 50.
    bool tablet = screen.y > 0 && screen.x / screen.y > 0.7f;
    engine::Ref<MediationManager> self(this);
    platform::AdBidder::Current().RequestBid(_bidderBannerSlotID, platform::AdFormat::Banner, tablet ? 728 : 320,
                                             tablet ? 90 : 50, [self](const platform::BidResult& bid) {
                                                 MediationManager* layer = self.TryGet();
                                                 if (!layer) return;
                                                 layer->Network().SetLocalExtraParameter(
                                                     layer->_bannerAdUnitId, bid.ok ? kBidResponseKey : kBidErrorKey,
                                                     bid.ok ? bid.response : bid.error);
                                                 // The banner is created only here, once the bid or
                                                 // its error is set on the unit, so its first load
                                                 // can use it.
                                                 layer->CreateMediationBannerAd();
                                             });
}

void MediationManager::LoadInterstitial() {
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType::Interstitial, _instanceIndex));
    Network().LoadInterstitial(_interstitialAdUnitId);
}

void MediationManager::LoadRewardedAd() {
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType::RewardedVideo, _instanceIndex));
    Network().LoadRewarded(_rewardedAdUnitId);
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned;
// a reference to the caller's temporary std::function would dangle by the time the wait ends.
engine::Routine MediationManager::LoadLater(double seconds, std::function<void()> load) {
    co_await engine::RealSeconds(seconds);
    load();
}

void MediationManager::WriteWaterfall(const platform::AdWaterfall& waterfall, bool afterFailure) {
    MonetizationSegmentationLogs::WriteWaterfallLogs(waterfall, afterFailure);
}

// The unit decides which of the three branches runs, and an ad of a unit this layer doesn't own
// falls through without effect. The interstitial and rewarded branches also want the format to
// match.
void MediationManager::OnLoaded(const platform::AdInfo& ad) {
    const bool listeners = _settings->areSegmentationListenersEnabled;
    if (ad.adUnitId == _interstitialAdUnitId && ad.format == platform::AdFormat::Interstitial) {
        if (listeners && _instanceIndex == 2) {
            AdvertisementManager::OnHighSegmentationInterstitialReadyEventHandler.Raise();
            engine::Log::Info("Segmentation: High interstitial segmentation is ready");
        } else if (listeners && _instanceIndex == 1) {
            AdvertisementManager::OnMediumSegmentationInterstitialReadyEventHandler.Raise();
            engine::Log::Info("Segmentation: Medium interstitial segmentation is ready");
        }
        SendSegmentationLoadEvent(AdType::Interstitial, ad.adUnitId,
                                  std::to_string(PlaytimeCalculator::sessionInterstitialAttemptsAmount), ad.revenue);
        engine::Log::Info("{}",
                          MonetizationSegmentationLogs::PrintLoadedAdsLogs(AdType::Interstitial, _instanceIndex, ad));
        // Fills this layer's slot in the list kept by AdvertisementManager; OnHidden empties it
        // again when the ad has been shown.
        AdvertisementManager::interstitialAdInfos[_instanceIndex] = ad;
        // A success ends the run of failures, so the next failed load starts again at the shortest
        // delay and, on the upper layers, with the full number of tries.
        _interstitialRetryAttempt = 0;
        WriteWaterfall(ad.waterfall, false);
    } else if (ad.adUnitId == _rewardedAdUnitId && ad.format == platform::AdFormat::Rewarded) {
        if (listeners && _instanceIndex >= 1) {
            AdvertisementManager::OnMediumSegmentationRewardedVideoReadyEventHandler.Raise();
            engine::Log::Info("Segmentation: Medium rewarded video segmentation is ready");
        }
        SendSegmentationLoadEvent(AdType::RewardedVideo, ad.adUnitId,
                                  std::to_string(PlaytimeCalculator::sessionRVAttemptsAmount), ad.revenue);
        engine::Log::Info("{}",
                          MonetizationSegmentationLogs::PrintLoadedAdsLogs(AdType::RewardedVideo, _instanceIndex, ad));
        AdvertisementManager::RVAdInfos[_instanceIndex] = ad;
        _rewardedRetryAttempt = 0;
        WriteWaterfall(ad.waterfall, false);
    } else if (!_bannerAdUnitId.empty() && ad.adUnitId == _bannerAdUnitId) {
        engine::Log::Info("Banner ad loaded - {}. Revenue is: {}", BannerLayerWord(_instanceIndex), ad.revenue);
        AdvertisementManager::bannersAdInfos[_instanceIndex] = ad;
        _isBannerLoaded = true;
    }
}

// Shared by interstitial and rewarded loads, with type choosing the counter, the stored error and
// the ad unit. The message and code are kept because a later show that finds no ad reports them as
// its reason.
void MediationManager::RetryFailedLoad(AdType type, const platform::AdError& error) {
    const bool interstitial = type == AdType::Interstitial;
    // A reference, so the increment below lands in the member that OnLoaded resets.
    int32_t& attempts = interstitial ? _interstitialRetryAttempt : _rewardedRetryAttempt;
    // Layers above 0 give up once they reach the limit, while layer 0 goes on retrying at the
    // capped delay. The return comes before anything is stored, so the kept error is that of the
    // last failure that still led to a retry.
    if (_instanceIndex != 0 && attempts >= _maxRetryAttempt) return;
    (interstitial ? _interstitialErrorFromMediation : _rvErrorFromMediation) = error.message;
    _errorCode = platform::AdErrorCodeName(error.code);
    // Counted before the delay is worked out, so the first failure is attempt 1: 2 s on layer 0, 7
    // s on layer 1.
    ++attempts;
    double delay = RetryDelay(attempts, _instanceIndex);
    const std::string& unit = interstitial ? _interstitialAdUnitId : _rewardedAdUnitId;
    engine::Log::Info("{}",
                      MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(type, _instanceIndex, unit, attempts, delay));
    if (interstitial)
        Start(LoadLater(delay, [this] { LoadInterstitial(); }));
    else
        Start(LoadLater(delay, [this] { LoadRewardedAd(); }));
    // An error may arrive with no waterfall at all; one with neither a name nor responses isn't
    // logged.
    if (!error.waterfall.name.empty() || !error.waterfall.responses.empty()) {
        WriteWaterfall(error.waterfall, true);
        PlaytimeCalculator::isOnFocusFromAds = false;
    }
}

void MediationManager::OnLoadFailed(const std::string& unit, const platform::AdError& error) {
    if (unit == _interstitialAdUnitId) return RetryFailedLoad(AdType::Interstitial, error);
    if (unit == _rewardedAdUnitId) return RetryFailedLoad(AdType::RewardedVideo, error);
    // The first test keeps a layer without a banner from taking a failure with an empty unit as
    // its own.
    if (_bannerAdUnitId.empty() || unit != _bannerAdUnitId) return;
    _errorCode = platform::AdErrorCodeName(error.code);
    engine::Log::Info("Banner ad {} failed to load with error code: {}", BannerLayerWord(_instanceIndex), _errorCode);
    ++_bannerRetryAttempt;
    double delay = RetryDelay(_bannerRetryAttempt, _instanceIndex);
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(
                                AdType::Banner, _instanceIndex, _bannerAdUnitId, _bannerRetryAttempt, delay));
    // Loads the existing banner again rather than creating another. Unlike the upper layers' other
    // formats, banners have no limit on retries here.
    Start(LoadLater(delay, [this] { Network().LoadBanner(_bannerAdUnitId); }));
    // A banner has no place in the session's count of shows, so its position is sent as "none".
    SendSegmentationErrorEvent(AdType::Banner, _bannerAdUnitId, "none", error.message, _errorCode);
}

// Serves two kinds of request. The placement "Unknown" marks an ordinary interstitial; any other
// name is a rewarded request filled by an interstitial, and is counted under the rewarded figures
// and that placement's record. When nothing can be shown, onFailed runs at once and none of the
// callbacks is queued.
void MediationManager::ShowInterstitial(AdCallback onStart, AdCallback onFinish, AdCallback onFailed,
                                        AdCallback onRewarded, const std::string& placement) {
    const bool plain = placement == "Unknown";
    AdsLevelInfoModel& level = AdvertisementManager::adsLevelInfoModel;
    platform::AnalyticsBackend& backend = platform::AnalyticsBackend::Current();
    if (plain) {
        ++level.interstitialCalled;
        backend.LogEvent("interstitialCalled");
    } else {
        _lastRewardedVideoName = placement;
    }
    // Both must hold: the network has an ad for this unit, and AdvertisementManager allows an
    // interstitial at this moment. A loaded ad can therefore still be refused.
    if (Network().IsInterstitialReady(_interstitialAdUnitId) && AdvertisementManager::IsCanShowInterstital()) {
        if (onStart) onStart();
        AdvertisementManager& manager = Manager();
        // A rewarded request served by an interstitial pays before it finishes, so the requester sees the reward.
        if (onRewarded) manager.OnFinishAdEventHandler.push_back(std::move(onRewarded));
        manager.OnFinishAdEventHandler.push_back(std::move(onFinish));
        // The callbacks are queued before the network is told to show, so that an event raised
        // during that call already finds them.
        manager.OnFailedAdEventHandler.push_back(std::move(onFailed));
        Network().ShowInterstitial(_interstitialAdUnitId, plain ? "Unknown" : placement);
        ++level.interstitialsShow;
        PlaytimeCalculator::isOnFocusFromAds = true;
        engine::Log::Info("Showing Interstitial");
        backend.LogEvent("interstitialFilled");
        if (plain) {
            ++PlaytimeCalculator::sessionInterstitialAmount;
        } else {
            ++PlaytimeCalculator::sessionRVAmount;
            ++level.FindOrAdd(placement).rewardedVideoCalled;
        }
    } else {
        if (onFailed) onFailed();
        SendSegmentationErrorEvent(plain ? AdType::Interstitial : AdType::RewardedVideo, _interstitialAdUnitId,
                                   std::to_string(plain ? PlaytimeCalculator::sessionInterstitialAmount
                                                        : PlaytimeCalculator::sessionRVAttemptsAmount),
                                   _interstitialErrorFromMediation, _errorCode);
    }
    engine::Log::Info("is CanShow Interstital - {}", AdvertisementManager::IsCanShowInterstital() ? "True" : "False");
}

// Counts the request before checking for an ad, so the record's called figure includes requests
// that couldn't be filled while its show figure doesn't. Without a ready ad the caller gets
// onFailed at once and the error from the last failed load is reported.
void MediationManager::ShowRewardedAd(AdCallback onStart, AdCallback onFinish, AdCallback onFailed,
                                      AdCallback onRewarded, const std::string& videoName) {
    _lastRewardedVideoName = videoName;
    platform::AnalyticsBackend& backend = platform::AnalyticsBackend::Current();
    backend.LogEvent("rewardedCall");
    RewardedVideoData& record = AdvertisementManager::adsLevelInfoModel.FindOrAdd(videoName);
    ++record.rewardedVideoCalled;
    if (!Network().IsRewardedReady(_rewardedAdUnitId)) {
        if (onFailed) onFailed();
        SendSegmentationErrorEvent(AdType::RewardedVideo, _rewardedAdUnitId,
                                   std::to_string(PlaytimeCalculator::sessionRVAttemptsAmount), _rvErrorFromMediation,
                                   _errorCode);
        engine::Log::Info("Rewarded Ad not ready");
        return;
    }
    if (onStart) onStart();
    AdvertisementManager& manager = Manager();
    manager.OnFinishAdEventHandler.push_back(std::move(onFinish));
    // Emptied first so that at most one reward is pending; a callback left from an earlier video
    // would otherwise be paid by this one.
    manager.OnFinishRewardedVideoWithSuccessEventHandler.clear();
    manager.OnFinishRewardedVideoWithSuccessEventHandler.push_back(std::move(onRewarded));
    manager.OnFailedAdEventHandler.push_back(std::move(onFailed));
    ++record.rewardedVideoShow;
    engine::Log::Info("Showing rewarded ad");
    Network().ShowRewarded(_rewardedAdUnitId, videoName);
    backend.LogEvent("rewardedFilled");
    PlaytimeCalculator::isOnFocusFromAds = true;
    ++PlaytimeCalculator::sessionRVAmount;
}

void MediationManager::ShowBanner() {
    if (AdvertisementManager::IsBannerActive() && !_bannerAdUnitId.empty()) Network().ShowBanner(_bannerAdUnitId);
}

void MediationManager::HideBanner() {
    if (!_bannerAdUnitId.empty()) Network().HideBanner(_bannerAdUnitId);
}

// Finish callbacks are dropped before the failure callbacks run. This matters for rewards too: a
// rewarded request served by an interstitial keeps its reward in the finish list, and running that
// list would pay for an ad that never appeared.
void MediationManager::AnswerDisplayFailure() {
    AdvertisementManager& manager = Manager();
    manager.OnFinishAdEventHandler.clear();
    manager.OnFinishRewardedVideoWithSuccessEventHandler.clear();
    RunAndClear(manager.OnFailedAdEventHandler);
}

// Keeps the error for later reports and asks for a replacement ad before answering the caller, so
// a failure callback that shows something else runs with the reload already requested. Units other
// than this layer's interstitial and rewarded ones are ignored.
void MediationManager::OnDisplayFailed(const platform::AdError& error, const platform::AdInfo& ad) {
    if (ad.adUnitId == _interstitialAdUnitId) {
        _interstitialErrorFromMediation = error.message;
        _errorCode = platform::AdErrorCodeName(error.code);
        engine::Log::Info("Interstitial failed to display with error code: {}", _errorCode);
        LoadInterstitial();
        PlaytimeCalculator::isOnFocusFromAds = false;
        AnswerDisplayFailure();
    } else if (ad.adUnitId == _rewardedAdUnitId) {
        _rvErrorFromMediation = error.message;
        _errorCode = platform::AdErrorCodeName(error.code);
        engine::Log::Info("Rewarded ad failed to display with error code: {}", _errorCode);
        LoadRewardedAd();
        PlaytimeCalculator::isOnFocusFromAds = false;
        AnswerDisplayFailure();
    }
}

void MediationManager::OnDisplayed(const platform::AdInfo& ad) {
    if (ad.adUnitId == _rewardedAdUnitId) engine::Log::Info("Rewarded ad displayed");
}

void MediationManager::OnClicked(const platform::AdInfo& ad) {
    if (ad.adUnitId == _rewardedAdUnitId) {
        engine::Log::Info("Rewarded ad clicked");
        platform::AnalyticsBackend::Current().LogEvent("rewardedVideoClicked");
    } else if (!_bannerAdUnitId.empty() && ad.adUnitId == _bannerAdUnitId) {
        engine::Log::Info("Banner ad clicked");
    }
}

// Ends a show: empties the layer's ad slot, answers the caller, starts the cooldown before the
// next interstitial and loads the next ad. The cooldown differs by format, cooldown_between_INTs
// after an interstitial and cooldown_after_RVs after a rewarded video.
void MediationManager::OnHidden(const platform::AdInfo& ad) {
    AdvertisementManager& manager = Manager();
    AdsLevelInfoModel& level = AdvertisementManager::adsLevelInfoModel;
    if (ad.adUnitId == _interstitialAdUnitId) {
        engine::Log::Info("Interstitial dismissed");
        AdvertisementManager::interstitialAdInfos[_instanceIndex].reset();
        // The ad was shown, so its failure callbacks are void. Left in the list, they would run
        // when some later ad failed to display.
        manager.OnFailedAdEventHandler.clear();
        RunAndClear(manager.OnFinishAdEventHandler);
        ++level.interstitialsComplete;
        platform::AnalyticsBackend::Current().LogEvent("interstitialClosed");
        AdvertisementManager::SetInterstitialTimer(RemoteConfigValues::cooldown_between_INTs);
        LoadInterstitial();
        PlaytimeCalculator::isOnFocusFromAds = false;
        if (RewardedVideoData* record = CheckAdsLevelRVInfo(_lastRewardedVideoName)) ++record->rewardedVideoComplete;
    } else if (ad.adUnitId == _rewardedAdUnitId) {
        engine::Log::Info("Rewarded ad dismissed");
        AdvertisementManager::RVAdInfos[_instanceIndex].reset();
        LoadRewardedAd();
        manager.OnFailedAdEventHandler.clear();
        // The reward comes before the close; a video closed early pays nothing, now or later.
        manager.OnFinishRewardedVideoWithSuccessEventHandler.clear();
        RunAndClear(manager.OnFinishAdEventHandler);
        AdvertisementManager::SetInterstitialTimer(RemoteConfigValues::cooldown_after_RVs);
        PlaytimeCalculator::isOnFocusFromAds = false;
    }
}

// Pays the reward as soon as the network grants it, while the ad may still be open. The list is
// emptied as it runs, so the clear in OnHidden finds nothing left of a reward already paid.
void MediationManager::OnRewardReceived(const platform::AdReward& /*reward*/, const platform::AdInfo& ad) {
    if (ad.adUnitId != _rewardedAdUnitId) return;
    engine::Log::Info("Rewarded ad received reward");
    RunAndClear(Manager().OnFinishRewardedVideoWithSuccessEventHandler);
    platform::AnalyticsBackend::Current().LogEvent("rewardedVideoRewardGranted");
    if (RewardedVideoData* record = CheckAdsLevelRVInfo(_lastRewardedVideoName)) ++record->rewardedVideoComplete;
}

void MediationManager::OnRevenuePaid(const platform::AdInfo& ad) {
    if (ad.adUnitId == _interstitialAdUnitId) {
        engine::Log::Info("Interstitial revenue paid");
        TrackAdRevenue(ad);
    } else if (ad.adUnitId == _rewardedAdUnitId) {
        engine::Log::Info("Rewarded ad revenue paid");
        TrackAdRevenue(ad);
    } else if (!_bannerAdUnitId.empty() && ad.adUnitId == _bannerAdUnitId) {
        engine::Log::Info("Banner ad revenue paid from {} layer, revenue is: {}", BannerLayerWord(_instanceIndex),
                          ad.revenue);
        // Takes the banner's backoff to its start again: after a paid impression, the next failed
        // load on layer 1 waits 2 + 5 = 7 s, whatever the count was before.
        _bannerRetryAttempt = 0;
        if (AdvertisementManager::IsBannerActive()) AdvertisementManager::ShowBanner();
        TrackAdRevenue(ad);
    }
}

// Reports one paid impression to as many as three services. Analytics and attribution each depend
// on a setting, while the social event is sent for every ad that passes the unit check.
void MediationManager::TrackAdRevenue(const platform::AdInfo& ad) {
    const bool banner = ad.adUnitId == _bannerAdUnitId && !_bannerAdUnitId.empty();
    const bool interstitial = ad.adUnitId == _interstitialAdUnitId;
    const bool rewarded = ad.adUnitId == _rewardedAdUnitId;
    if (!banner && !interstitial && !rewarded) return;
    // Kept from one paid impression to the next and shared by the layers, so that a banner refresh allocates
    // nothing once the first impression of the run has been reported: the analytics parameters, and a revenue
    // record per format (banner, interstitial, rewarded).
    static platform::EventParameters impression;
    // Indexed by format, 0 banner, 1 interstitial, 2 rewarded, so each record is refilled with the
    // same set of parameters every time. Being static, the contents outlive the call, and each
    // field must be written anew before the record is sent.
    static std::array<platform::AdRevenueRecord, 3> revenueRecords;
    const char* format = platform::AdFormatName(ad.format);
    if (_settings->Backend) {
        platform::ParameterWriter(impression)
            .Text("ad_platform", kMediationPlatform)
            .Text("ad_unit_name", ad.adUnitId)
            .Text("ad_format", format)
            .Text("ad_source", ad.networkName)
            .Text("currency", "USD")
            .Number("value", ad.revenue);
        platform::AnalyticsBackend::Current().LogEvent("ad_impression", impression);
        platform::AnalyticsBackend::Current().LogEvent("custom_ad_impression", impression);
    }
    if (_settings->AttributionAdvanced) {
        const AdType type = banner ? AdType::Banner : interstitial ? AdType::Interstitial : AdType::RewardedVideo;
        platform::AdRevenueRecord& record = revenueRecords[banner ? 0 : interstitial ? 1 : 2];
        record.source = _adSource;
        record.revenue = ad.revenue;
        record.network = ad.networkName;
        record.adUnit = ad.adUnitId;
        record.placement = ad.placement;
        {
            // One buffer serves several numbers in turn. That works only while each Text call is
            // done with its value before the next Decimal overwrites it, so don't take two Decimal
            // views of this buffer into a single call.
            char number[16];
            platform::ParameterWriter parameters(record.callbackParameters);
            parameters.Text("waterfall_name", ad.waterfall.name)
                .Text("test_name", ad.waterfall.testName)
                .Text("ad_type", AdTypeName(type))
                .Text("level_number", Decimal(number, AdvertisementManager::LevelNubmer()));
            // Banners carry no segment type or layer; the two full-screen formats do, each
            // followed by its own pair of positions: ads shown and ads attempted in this session.
            if (!banner) {
                parameters.Text("seg_type", AdTypeName(AdvertisementManager::SegmenationAdType()))
                    .Text("seg_layer", GetSegmentationLayerName());
            }
            if (interstitial) {
                parameters
                    .Text("interstitial_real_position", Decimal(number, PlaytimeCalculator::sessionInterstitialAmount))
                    .Text("interstitial_potential_position",
                          Decimal(number, PlaytimeCalculator::sessionInterstitialAttemptsAmount));
            } else if (rewarded) {
                parameters.Text("rv_real_position", Decimal(number, PlaytimeCalculator::sessionRVAmount))
                    .Text("rv_potential_position", Decimal(number, PlaytimeCalculator::sessionRVAttemptsAmount));
            }
        }
        // Must stay below the parameters: seg_type is read from this value above, and resetting it
        // sooner would report None for the impression.
        AdvertisementManager::SetSegmenationAdType(AdType::None);
        WriteWaterfall(ad.waterfall, false);
        platform::Attribution::Current().TrackAdRevenue(record);
    }
    platform::SocialEvents::Current().LogAppEvent(format, static_cast<float>(ad.revenue));
}

// The reason and code are those the caller passes in. For a show that found no ad they come from
// an earlier failed load, and may be empty if none has failed yet. The position is text so that
// banners can send "none".
void MediationManager::SendSegmentationErrorEvent(AdType type, const std::string& adUnit, const std::string& position,
                                                  const std::string& reason, const std::string& errorCode) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    platform::AttributionEvent event{settings.segmentationEventToken, {}, {}};
    event.AddCallbackParameter("event_type", "error");
    event.AddCallbackParameter("ad_type", AdTypeName(type));
    event.AddCallbackParameter("ad_unit", adUnit);
    event.AddCallbackParameter("position", position);
    event.AddCallbackParameter("max_reason", reason);
    event.AddCallbackParameter("max_error_code", errorCode);
    event.AddCallbackParameter("layer", GetSegmentationLayerName());
    platform::Attribution::Current().TrackEvent(event);
    engine::Log::Info("Segmentation: error event was sent to the attribution service");
}

// Uses the same event token as the error report; event_type, "load" here and "error" there, is
// what tells the two apart.
void MediationManager::SendSegmentationLoadEvent(AdType type, const std::string& adUnit, const std::string& position,
                                                 double revenue) {
    const VelkSDKSettings& settings = VelkSDKSettings::Load();
    platform::AttributionEvent event{settings.segmentationEventToken, {}, {}};
    event.AddCallbackParameter("event_type", "load");
    event.AddCallbackParameter("ad_type", AdTypeName(type));
    event.AddCallbackParameter("ad_unit", adUnit);
    event.AddCallbackParameter("position", position);
    event.AddCallbackParameter("layer", GetSegmentationLayerName());
    // fmt writes the shortest text that reads back as the same double, so small revenues keep
    // their digits: 0.00000125 goes out as 1.25e-06, where std::to_string, with its six decimals,
    // would give 0.000001.
    event.AddCallbackParameter("revenue", fmt::format("{}", revenue));
    platform::Attribution::Current().TrackEvent(event);
    engine::Log::Info("Segmentation: load event was sent to the attribution service");
}

}  // namespace publisher_sdk

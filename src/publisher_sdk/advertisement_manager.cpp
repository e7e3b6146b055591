/*
 * Chooses which mediation layer shows an interstitial, rewarded ad or banner by comparing the
 * revenue held in shared ad slots, where a slot's index is also its layer's index. OnCreate
 * collects the active layers and starts a routine that initializes them one after another, and
 * OnUpdate runs the interstitial cooldown and the banner lock-out. The Show methods reach the
 * component through Instance() and cope with there being none. Slots, timers and flags are static,
 * so they outlive a component and go back to their starting values in Reset.
 */
#include "publisher_sdk/advertisement_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "platform/placeholder_ads.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/mediation_manager.h"
#include "publisher_sdk/playtime_calculator.h"
#include "publisher_sdk/velk_sdk_settings.h"

#include <fmt/format.h>

namespace publisher_sdk {
namespace {

// The revenue every search starts from. A bid has to be above it to be chosen, so 0 or -1 can
// still win but -10 cannot.
constexpr double kNoBid = -10;
constexpr double kSecondsBetweenLayers = 5;
constexpr double kBannerLockOutSeconds = 1;
// Exists for its initializer, which registers Reset with the engine's application reset.
const bool kResets = engine::OnAppReset(&AdvertisementManager::Reset);

}  // namespace

void RunAndClear(AdCallbacks& callbacks) {
    AdCallbacks running;
    // The list is emptied before the calls, so a callback that adds to it neither disturbs this
    // loop nor runs in it; the addition waits for the next call. Empty callbacks are skipped.
    running.swap(callbacks);
    for (AdCallback& callback : running)
        if (callback) callback();
}

void AdvertisementManager::Reset() {
    OnHighSegmentationInterstitialReadyEventHandler.Clear();
    OnMediumSegmentationInterstitialReadyEventHandler.Clear();
    OnHighSegmentationRewardedVideoReadyEventHandler.Clear();
    OnMediumSegmentationRewardedVideoReadyEventHandler.Clear();
    for (auto* slots : {&interstitialAdInfos, &RVAdInfos, &bannersAdInfos})
        for (AdInfoSlot& slot : *slots) slot.reset();
    adsLevelInfoModel = {};
    _instance = nullptr;
    // A timer of 0 that is running lets the next update allow interstitials at once, until a grace
    // time is received.
    _interstitialTimer = 0;
    _isBannerActive = false;
    _isCanShowInterstitial = false;
    _segmentationAdType = AdType::None;
    _levelNumber = 0;
    _isInterstitialTimer = true;
    _isBannerAuction = false;
    _bannerAuctionEnds = 0;
    // -1 stands for no layer having been put up as a banner yet.
    _lastBannerLayer = -1;
}

void AdvertisementManager::Describe(engine::Fields& fields) {
    fields.Optional("placeholderRevenue", _placeholderRevenue);
}

void AdvertisementManager::OnCreate() {
    engine::Log::Info("Segmentation: App is open");
    // BannerAuction builds its log in this buffer each time, so the room is set aside once.
    _bannerAuctionLog.reserve(1024);
    _instance = this;
    _settings = &VelkSDKSettings::Load();
    // Captures nothing and writes a static timer, so it may still run after this component is
    // gone. The cooldown starts over from the received grace time.
    BackendManager::OnRemoteConfigValuesReceived.push_back(
        [] { _interstitialTimer = RemoteConfigValues::int_grace_time; });
    if (_settings->areSegmentationListenersEnabled) {
        OnHighSegmentationInterstitialReadyEventHandler.Add(this, &AdvertisementManager::SetTimerToZero);
        OnMediumSegmentationInterstitialReadyEventHandler.Add(this, &AdvertisementManager::SetTimerToZero);
    }
    // Without mediation the object goes away before any layer is collected or updates are asked
    // for; OnDestroy then clears the instance.
    if (!_settings->Mediation) {
        engine::Lifecycle::QueueDestroy(Owner());
        return;
    }
    // The revenues from the scene apply to the placeholder network alone; with another network the
    // cast gives null and they are ignored.
    if (auto* placeholder = dynamic_cast<platform::PlaceholderAdNetwork*>(&platform::AdNetwork::Current()))
        for (const auto& [unit, revenue] : _placeholderRevenue) placeholder->SetRevenue(unit, revenue);
    std::vector<MediationManager*> layers;
    // The children come to life after this component, so they are looked at by their own flags.
    Owner().GetComponentsInChildren(layers, true);
    // The order found here fixes each layer's index, and an inactive layer takes none. With the
    // second of three inactive, the third becomes layer 1 and is matched with slot 1.
    for (MediationManager* layer : layers)
        if (layer->Owner().ActiveSelf()) _mediationInstances.emplace_back(layer);
    ReceiveFrames(engine::FrameCall::Update);
    Start(InitializeMediationInstances());
}

void AdvertisementManager::OnDestroy() {
    // A newer component may have taken over the instance already, and its pointer must not be
    // cleared by the old one.
    if (_instance == this) _instance = nullptr;
}

engine::Routine AdvertisementManager::InitializeMediationInstances() {
    engine::Log::Info("Segmentation: Session start");
    // Layer 0 starts at once, layer 1 after 5 seconds and layer 2 after 10. The size and the
    // reference are looked at again after each wait because a layer may be gone by then; a missing
    // layer still takes its 5 seconds.
    for (size_t i = 0; i < _mediationInstances.size(); ++i) {
        if (MediationManager* layer = _mediationInstances[i].TryGet()) layer->Initialize();
        co_await engine::RealSeconds(kSecondsBetweenLayers);
    }
}

void AdvertisementManager::OnUpdate(float deltaTime) {
    // Comes before the early return below, so the banner lock-out ends even while the interstitial
    // timer is stopped.
    if (_isBannerAuction && engine::Time::UnscaledNow() >= _bannerAuctionEnds) _isBannerAuction = false;
    if (!_isInterstitialTimer) return;
    // The flag turns true on the update after the one that uses up the time. With 1 second left
    // and steps of 0.4, the timer goes to 0.6, 0.2 and -0.2, and the fourth update allows the ad.
    if (_interstitialTimer <= 0) {
        _isCanShowInterstitial = true;
    } else {
        _interstitialTimer -= deltaTime;
        _isCanShowInterstitial = false;
    }
}

// Gives null for an index out of range and for a layer that is gone or being destroyed, so callers
// need a single null check.
MediationManager* AdvertisementManager::Layer(size_t index) const {
    if (index >= _mediationInstances.size()) return nullptr;
    MediationManager* layer = _mediationInstances[index].TryGet();
    return layer && !layer->IsDestroying() ? layer : nullptr;
}

void AdvertisementManager::SendNoFill(const std::string& position) {
    // The report goes out through the first layer; without one nothing is sent.
    if (MediationManager* first = Layer(0))
        first->SendSegmentationErrorEvent(_segmentationAdType, "none", position, "No fill rate", "204");
}

void AdvertisementManager::ShowInterstitial(AdCallback onStart, AdCallback onFinish, AdCallback onFailed,
                                            int32_t levelNumber) {
    _levelNumber = levelNumber;
    // Counts attempts, including those that find no ad; the count is also the position reported
    // when there is no fill.
    ++PlaytimeCalculator::sessionInterstitialAttemptsAmount;
    AdvertisementManager* self = Instance();
    platform::AdNetwork& network = platform::AdNetwork::Current();
    int best = -1;
    double bestRevenue = kNoBid;
    for (size_t i = 0; i < interstitialAdInfos.size(); ++i) {
        const auto& info = interstitialAdInfos[i];
        // Without an instance each layer is null and nothing can be chosen, which is why `self`
        // may be used unchecked once `best` is 0 or more.
        MediationManager* layer = self ? self->Layer(i) : nullptr;
        // The bid must be higher, not equal, so a tie goes to the lower layer: ready ads at 0.02,
        // 0.05 and 0.05 choose index 1, logged as AD 2. A recorded bid counts only while the
        // network still has that layer's ad ready.
        if (info && layer && info->revenue > bestRevenue &&
            network.IsInterstitialReady(layer->interstitialAdUnitId())) {
            best = static_cast<int>(i);
            bestRevenue = info->revenue;
        }
    }
    std::string log = "Segmentation: Started  \n";
    // Lists what the slots hold, so an ad that was passed over for not being ready still appears
    // with its revenue.
    for (size_t i = 0; i < interstitialAdInfos.size(); ++i) {
        const auto& info = interstitialAdInfos[i];
        log += info ? fmt::format("Segmentation: AD {}, Network: {}, AdUnit: {}, Revenue: {}  \n", i + 1,
                                  info->networkName, info->adUnitId, info->revenue)
                    : fmt::format("Segmentation: AD: {} has no fill \n", i + 1);
    }
    if (best >= 0) {
        self->Layer(best)->ShowInterstitial(std::move(onStart), std::move(onFinish), std::move(onFailed), nullptr,
                                            "Unknown");
        log += "Segmentation: Choice is... \n";
        log += fmt::format("Segmentation: Showing the choice - AD: {} \n", best + 1);
    } else {
        if (onFailed) onFailed();
        if (self) self->SendNoFill(std::to_string(PlaytimeCalculator::sessionInterstitialAttemptsAmount));
    }
    engine::Log::Info("{}", log);
    _segmentationAdType = AdType::Interstitial;
}

void AdvertisementManager::ShowRewardedAd(AdCallback onStart, AdCallback onFinish, AdCallback onFailed,
                                          AdCallback onRewarded, int32_t levelNumber, const std::string& videoName) {
    _levelNumber = levelNumber;
    ++PlaytimeCalculator::sessionRVAttemptsAmount;
    AdvertisementManager* self = Instance();
    platform::AdNetwork& network = platform::AdNetwork::Current();
    // Interstitials compete with rewarded ads for a rewarded request: indexes 0 to 2 are the
    // layers' interstitials, 3 to 5 their rewarded ads. Layer 1's rewarded ad is therefore index
    // 4, logged as AD 5. An entry stays null when its slot is empty, its layer is missing or its
    // ad is not ready.
    std::array<const platform::AdInfo*, 6> candidates{};
    for (size_t i = 0; i < 3; ++i) {
        MediationManager* layer = self ? self->Layer(i) : nullptr;
        if (!layer) continue;
        if (interstitialAdInfos[i] && network.IsInterstitialReady(layer->interstitialAdUnitId()))
            candidates[i] = &*interstitialAdInfos[i];
        if (RVAdInfos[i] && network.IsRewardedReady(layer->rewardedAdUnitId())) candidates[3 + i] = &*RVAdInfos[i];
    }
    int best = -1;
    double bestRevenue = kNoBid;
    // On equal revenue the earlier entry wins, so an interstitial is preferred to a rewarded ad of
    // the same price.
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] && candidates[i]->revenue > bestRevenue) {
            best = static_cast<int>(i);
            bestRevenue = candidates[i]->revenue;
        }
    std::string log = "Segmentation: Started  \n";
    for (size_t i = 0; i < candidates.size(); ++i)
        log += candidates[i] ? fmt::format("Segmentation: AD {}, Network: {}, AdUnit: {}, Revenue: {}  \n", i + 1,
                                           candidates[i]->networkName, candidates[i]->adUnitId, candidates[i]->revenue)
                             : fmt::format("Segmentation: AD: {} has no fill \n", i + 1);
    // Also the way out when there is no instance, as all candidates are null then.
    if (best < 0) {
        if (onFailed) onFailed();
        if (self) self->SendNoFill(std::to_string(PlaytimeCalculator::sessionRVAttemptsAmount));
    } else {
        const std::string chosen = candidates[best]->adUnitId;
        // The index in `candidates` mixes both kinds of ad, so the layer is found by ad unit, and
        // which of its two units matches decides the kind of ad to show.
        for (size_t i = 0; i < self->LayerCount(); ++i) {
            MediationManager* layer = self->Layer(i);
            if (!layer) continue;
            if (chosen == layer->interstitialAdUnitId()) {
                _isCanShowInterstitial = true;  // a rewarded request is not held back by the cooldown
                // The reward callback goes along, since here an interstitial stands in for the
                // rewarded ad.
                layer->ShowInterstitial(std::move(onStart), std::move(onFinish), std::move(onFailed),
                                        std::move(onRewarded), videoName);
                break;
            }
            if (chosen == layer->rewardedAdUnitId()) {
                layer->ShowRewardedAd(std::move(onStart), std::move(onFinish), std::move(onFailed),
                                      std::move(onRewarded), videoName);
                break;
            }
        }
        log += "Segmentation: Choice  is... \n";
        log += fmt::format("Segmentation: Showing the choice - AD: {} \n", best + 1);
    }
    _segmentationAdType = AdType::RewardedVideo;
    engine::Log::Info("{}", log);
}

void AdvertisementManager::ShowBanner() {
    // Recorded even when there is no instance or layer, because BannerAuction does nothing unless
    // this is set.
    _isBannerActive = true;
    AdvertisementManager* self = Instance();
    if (!self) return;
    MediationManager* first = self->Layer(0);
    if (!first) return;
    if (!first->isBannerLoaded()) {
        // Shown directly, so that the first auction that picks another layer takes this one down.
        first->ShowBanner();
        _lastBannerLayer = 0;
        return;
    }
    self->StartBannerAuction();
}

void AdvertisementManager::StartBannerAuction() {
    // Drops requests made during the second after an auction. BannerAuction does not look at this
    // flag itself, so a direct call is not held back.
    if (_isBannerAuction) return;
    BannerAuction();
}

void AdvertisementManager::BannerAuction() {
    if (!_isBannerActive) return;
    _isBannerAuction = true;
    // Unscaled time keeps the lock-out at one second whatever the game's time scale; OnUpdate
    // lifts it.
    _bannerAuctionEnds = engine::Time::UnscaledNow() + kBannerLockOutSeconds;
    int best = -1;
    double bestRevenue = kNoBid;
    // Goes by the recorded bids alone, without asking the network whether a banner is ready as the
    // other two kinds do.
    for (size_t i = 0; i < bannersAdInfos.size(); ++i)
        if (bannersAdInfos[i] && bannersAdInfos[i]->revenue > bestRevenue) {
            best = static_cast<int>(i);
            bestRevenue = bannersAdInfos[i]->revenue;
        }
    if (best >= 0) {
        // The old banner comes down before the new one goes up, so two layers do not show at once.
        // When the same layer wins again it is not hidden first.
        if (_lastBannerLayer >= 0 && _lastBannerLayer != best)
            if (MediationManager* previous = Layer(_lastBannerLayer)) previous->HideBanner();
        if (MediationManager* layer = Layer(best)) layer->ShowBanner();
        _lastBannerLayer = best;
    }
    std::string& log = _bannerAuctionLog;
    // Clearing keeps the buffer's memory for the next auction.
    log.clear();
    auto out = std::back_inserter(log);
    fmt::format_to(out, "Segmentation: Banner Segmentation Started  \n");
    for (size_t i = 0; i < bannersAdInfos.size(); ++i) {
        const AdInfoSlot& info = bannersAdInfos[i];
        if (info)
            fmt::format_to(out, "Segmentation: Banner Ad {}, Network: {}, AdUnit: {}, Revenue: {}  \n", i + 1,
                           info->networkName, info->adUnitId, info->revenue);
        else
            fmt::format_to(out, "Segmentation:  Banner Ad {} has no fill \n", i + 1);
    }
    // With no bids the banner already up stays, and `_lastBannerLayer` still names it for the next
    // auction.
    if (best < 0) {
        SendNoFill("none");
    } else {
        fmt::format_to(out, "Segmentation: Banner choice is... \n");
        fmt::format_to(out, "Segmentation: Showing the choice - Banner Ad: {} \n", best + 1);
    }
    engine::Log::Write(engine::LogLevel::Info, log);
    _segmentationAdType = AdType::Banner;
    // A bid is good for one auction. With 0.3 in slot 0 and 0.1 in slot 1, layer 0 wins now and,
    // if no new bid comes, layer 1 wins next. This has to follow the log, which reads the slot.
    if (best >= 0) bannersAdInfos[best].reset();
}

void AdvertisementManager::HideBanner() {
    // Stops further auctions until ShowBanner; all layers are then hidden, not just the last
    // winner.
    _isBannerActive = false;
    if (AdvertisementManager* self = Instance())
        for (size_t i = 0; i < self->LayerCount(); ++i)
            if (MediationManager* layer = self->Layer(i)) layer->HideBanner();
}

bool AdvertisementManager::IsInterstitialdAdReady() {
    AdvertisementManager* self = Instance();
    if (!self || !self->_settings->Mediation || self->_settings->monetizationSegmentation.empty()) return false;
    // Asks the first layer alone, so this can be false while ShowInterstitial would still find an
    // ad in a higher layer.
    MediationManager* first = self->Layer(0);
    return first && platform::AdNetwork::Current().IsInterstitialReady(first->interstitialAdUnitId());
}

bool AdvertisementManager::IsRewardedAdReady() {
    AdvertisementManager* self = Instance();
    if (!self || !self->_settings->Mediation || self->_settings->monetizationSegmentation.empty()) return false;
    MediationManager* first = self->Layer(0);
    return first && platform::AdNetwork::Current().IsRewardedReady(first->rewardedAdUnitId());
}

bool AdvertisementManager::IsHighSegmentationInterstitialReady() const {
    // With fewer than three layers the answer is false, even if layer 1 has an ad ready.
    if (_mediationInstances.size() < 3) return false;
    platform::AdNetwork& network = platform::AdNetwork::Current();
    for (size_t i : {size_t{1}, size_t{2}})
        if (MediationManager* layer = Layer(i))
            if (network.IsInterstitialReady(layer->interstitialAdUnitId())) return true;
    return false;
}

bool AdvertisementManager::IsHighSegmentationRerardedVideoReady() const {
    if (_mediationInstances.size() < 3) return false;
    platform::AdNetwork& network = platform::AdNetwork::Current();
    for (size_t i : {size_t{1}, size_t{2}})
        if (MediationManager* layer = Layer(i))
            if (network.IsRewardedReady(layer->rewardedAdUnitId())) return true;
    return false;
}

std::string AdvertisementManager::GenerateUserID() {
    std::string id;
    id.reserve(64);
    // Builds the id as text, one drawn number per character (7 gives '7'). It can start with zeros
    // and is far too long for a 64-bit integer.
    for (int i = 0; i < 64; ++i) id += static_cast<char>('0' + engine::Random::Range(0, 10));
    return id;
}

}  // namespace publisher_sdk

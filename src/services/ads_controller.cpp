/*
 * Turns ad requests raised on the hub into calls to AdvertisementManager, and turns its callbacks
 * into answers for the screen that asked. An interstitial request first passes the reward check
 * and the frequency counter; a refused one is answered at once as closed. The listener of an
 * accepted request is kept in a member until a callback needs it. Sound is paused before the
 * mediation is called and resumed in the closed and failed callbacks. A second component passes
 * the remote banner refresh interval to the ad network when the remote configuration arrives.
 */
#include "services/ads_controller.h"

#include "data/hub.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/audio/audio_event.h"
#include "platform/ad_network.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/velk_sdk_settings.h"
#include "services/remote_config_controller.h"

#include <limits>
#include <string>

namespace services {
namespace {

using publisher_sdk::AdvertisementManager;
using Hub = data::Hub;

/// The interstitial frequency from the remote values: every N-th request, N at least 1. A negative N counts as its
/// size; the most negative one, whose size no 64-bit number holds, as the largest.
int64_t InterstitialEvery() {
    RemoteConfigController* config = RemoteConfigController::Instance();
    // Without a configuration controller, N is 1 and every counted request plays.
    int64_t every = config ? config->show_int_every_x_level : 1;
    // Negating the most negative 64-bit number would overflow, which is undefined, so it is
    // handled apart. An ordinary negative is just flipped: -3 gives 3.
    if (every < 0) every = every == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -every;
    // The result is used as a divisor, so 0 must not get through; it becomes 1.
    return every <= 1 ? 1 : every;
}

// Gives the enumerator's name, or the number as text when the value has no name. A negative value
// turns into a huge index in the cast to size_t, so the one comparison covers both ends.
std::string PlacementName(data::RVShowReason reason) {
    constexpr auto& names = engine::EnumNames<data::RVShowReason>::kNames;
    auto index = static_cast<size_t>(reason);
    return index < std::size(names) ? std::string(names[index]) : std::to_string(static_cast<int>(reason));
}

}  // namespace

void AdsController::Describe(engine::Fields& fields) {
    fields.Optional("thankYouAudio", _thankYouAudio);
}

// Each subscription made here needs its match in OnDestroy, since the hub's events are shared and
// would otherwise keep an entry for a component that is gone.
void AdsController::OnCreate() {
    Hub::Ads::ShowBanner.Add(this, &AdsController::OnShowBanner);
    Hub::Ads::HideBanner.Add(this, &AdsController::OnHideBanner);
    Hub::Ads::ShowInterstitial.Add(this, &AdsController::OnShowInterstitial);
    Hub::Ads::ShowRewardedVideo.Add(this, &AdsController::OnShowRewardedVideo);
    Hub::LevelStarted.Add(this, &AdsController::OnLevelStarted);
    Hub::LevelComplete.Add(this, &AdsController::OnLevelComplete);
    Hub::LevelFailed.Add(this, &AdsController::OnLevelFailed);
}

void AdsController::OnStart() {
    OnShowBanner();
}

void AdsController::OnDestroy() {
    Hub::Ads::ShowBanner.RemoveAll(this);
    Hub::Ads::HideBanner.RemoveAll(this);
    Hub::Ads::ShowInterstitial.RemoveAll(this);
    Hub::Ads::ShowRewardedVideo.RemoveAll(this);
    Hub::LevelStarted.RemoveAll(this);
    Hub::LevelComplete.RemoveAll(this);
    Hub::LevelFailed.RemoveAll(this);
}

void AdsController::OnShowBanner() {
    // A repeated request reaches neither the mediation nor the analytics. The calls made after a
    // full-screen ad therefore act only if the banner was hidden in the meantime.
    if (_bannerShown) return;
    _bannerShown = true;
    AdvertisementManager::ShowBanner();
    Hub::Analytics::TrackShowBanner.Raise();
}

void AdsController::OnHideBanner() {
    if (!_bannerShown) return;
    _bannerShown = false;
    AdvertisementManager::HideBanner();
}

// Answers as if an ad had been closed, so the screen can carry on. The listener may be gone by
// now; ShownInterstitial is raised either way.
void AdsController::SkipInterstitial(engine::Ref<data::IInterstitialListener> listener) {
    if (data::IInterstitialListener* requester = listener.TryGet()) requester->InterstitialAdClosedEvent();
    Hub::Ads::ShownInterstitial.Raise();
}

void AdsController::OnShowInterstitial(engine::Ref<data::IInterstitialListener> listener) {
    // This comes before the counter, so requests refused because of a reward do not bring the next
    // interstitial closer.
    if (_hasWatchedReward) return SkipInterstitial(listener);
    ++_interstitialCnt;
    // With N at 3, requests one and two are skipped and the third plays. N is read anew each time:
    // if it drops from 5 to 3 while the count is 4, the counts 4 and 5 are skipped and 6 plays.
    if (_interstitialCnt % InterstitialEvery() != 0) return SkipInterstitial(listener);
    // Reset before the outcome is known, so a failed ad also starts a new round of counting.
    _interstitialCnt = 0;
    // The callbacks read this member when they run, so they answer the listener stored last.
    _intListener = listener;
    engine::AudioListener::SetPaused(true);
    // The callbacks hold a Ref instead of the bare pointer because the component may be destroyed
    // while the ad is open; TryGet then gives null and they return.
    engine::Ref<AdsController> self(this);
    AdvertisementManager::ShowInterstitial(
        nullptr,
        [self] {
            AdsController* ads = self.TryGet();
            if (!ads) return;
            engine::AudioListener::SetPaused(false);
            Hub::Analytics::TrackShowInsterstitial.Raise();
            // Sound is back on before the listener hears the answer, so whatever the screen plays
            // in response can be heard.
            if (auto* requester = ads->_intListener.TryGet()) requester->InterstitialAdClosedEvent();
            ads->OnShowBanner();
            Hub::Analytics::OnAdWatched.Raise();
            Hub::Ads::ShownInterstitial.Raise();
        },
        [self] {
            AdsController* ads = self.TryGet();
            if (!ads) return;
            engine::AudioListener::SetPaused(false);
            if (auto* requester = ads->_intListener.TryGet()) requester->InterstitialAdShowFailedEvent();
            ads->OnShowBanner();
            // Raised on failure too, as on a skip, so code waiting for the end of the request
            // continues. The two analytics events belong to the closed path only.
            Hub::Ads::ShownInterstitial.Raise();
        },
        -1);
}

void AdsController::OnShowRewardedVideo(engine::Ref<data::IRewardedVideoListener> listener) {
    data::IRewardedVideoListener* requester = listener.TryGet();
    // A request without a live listener is dropped before anything is paused: nobody could receive
    // the reward, and the placement name comes from the listener.
    if (!requester) return;
    _rvListener = listener;
    engine::AudioListener::SetPaused(true);
    engine::Ref<AdsController> self(this);
    // Time stops only when the first callback runs, while sound is already paused at the request.
    // The others handle closing, failure and the payout, in that order.
    AdvertisementManager::ShowRewardedAd([] { engine::Time::SetScale(0); },
                                         [self] {
                                             AdsController* ads = self.TryGet();
                                             if (!ads) return;
                                             engine::Time::SetScale(1);
                                             engine::AudioListener::SetPaused(false);
                                             ads->OnShowBanner();
                                             data::IRewardedVideoListener* current = ads->_rvListener.TryGet();
                                             // The payout callback only sets flags; the screen is
                                             // told here, once the ad has closed. A payout
                                             // reported before closing gives the rewarded answer,
                                             // and closing without one gives the plain closed
                                             // answer.
                                             if (ads->_finishedWatchingReward) {
                                                 // Cleared before the listener is called, so one
                                                 // payout cannot count for a later video.
                                                 ads->_finishedWatchingReward = false;
                                                 if (current) current->RewardedVideoAdRewardedEvent();
                                                 if (foundation::AudioEvent* thanks = ads->_thankYouAudio.TryGet())
                                                     foundation::AudioEventExt::PoolPlay(*thanks);
                                                 Hub::Analytics::OnAdWatched.Raise();
                                             } else if (current) {
                                                 current->RewardedVideoAdClosedEvent();
                                             }
                                         },
                                         [self] {
                                             AdsController* ads = self.TryGet();
                                             if (!ads) return;
                                             engine::Time::SetScale(1);
                                             engine::AudioListener::SetPaused(false);
                                             Hub::ShowNotification.Raise(std::string(REWARD_FAIL_MESSAGE));
                                             if (auto* current = ads->_rvListener.TryGet())
                                                 current->RewardedVideoAdShowFailedEvent();
                                             ads->OnShowBanner();
                                             ads->_finishedWatchingReward = false;
                                         },
                                         [self] {
                                             if (AdsController* ads = self.TryGet()) {
                                                 // The two flags live for different spans: this one
                                                 // blocks interstitials until the next level start,
                                                 // the other lasts until this ad is closed.
                                                 ads->_hasWatchedReward = true;
                                                 ads->_finishedWatchingReward = true;
                                             }
                                         },
                                         -1, PlacementName(requester->ShowReason()));
    // The mediation answers on a later frame, so nothing has paid yet.
    _finishedWatchingReward = false;
}

void AdsController::OnLevelStarted() {
    _hasWatchedReward = false;
}

void BannerRefresher::Describe(engine::Fields& fields) {
    fields.Optional("skipValue", _skipValue);
}

void BannerRefresher::OnCreate() {
    Hub::RemoteConfig::RemoteConfigFetched.Add(this, &BannerRefresher::OnRemoteConfigFetched);
}

void BannerRefresher::OnDestroy() {
    Hub::RemoteConfig::RemoteConfigFetched.RemoveAll(this);
}

void BannerRefresher::OnRemoteConfigFetched() {
    RemoteConfigController* config = RemoteConfigController::Instance();
    if (!config) return;
    int64_t seconds = config->banner_refresh_time;
    // The skip value is 0 unless the component's own data sets another, and an interval equal to
    // it leaves the network's setting untouched.
    if (seconds == _skipValue) return;
    const publisher_sdk::VelkSDKSettings& settings = publisher_sdk::VelkSDKSettings::Load();
    // Calling front() on an empty vector is undefined, so an empty list is handled first. The
    // banner unit is taken from row 0, the default layer.
    std::string unit = settings.monetizationSegmentation.empty()
                           ? std::string()
                           : settings.monetizationSegmentation.front().mediationBannerAndroidAdUnit;
    platform::AdNetwork::Current().SetExtraParameter(unit, "ad_refresh_seconds", std::to_string(seconds));
}

}  // namespace services

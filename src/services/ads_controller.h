#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/singleton.h"

#include <cstdint>
#include <string>

namespace foundation {
class AudioEvent;
}

namespace services {

/// The game's side of advertising. Screens never call the ad mediation: a screen raises
/// Hub::Ads::ShowInterstitial or Hub::Ads::ShowRewardedVideo with itself as the listener, and hears exactly one
/// answer through that listener, also when no ad plays. Interstitials play only on every N-th counted request (N
/// from the remote configuration) and never after a rewarded video paid out in the same level. While a rewarded
/// video plays the game's time scale is 0 and sound is paused. The banner is asked for once it starts and after
/// every full-screen ad.
class AdsController final : public engine::Component {
public:
    static constexpr const char* REWARD_FAIL_MESSAGE = "No video available!\r\nPlease try again later";

    void Describe(engine::Fields& fields) override;

    /// Interstitial requests counted since the last one that was shown (or tried).
    int32_t InterstitialCount() const { return _interstitialCnt; }
    /// A rewarded video has paid out since the last level start.
    bool HasWatchedReward() const { return _hasWatchedReward; }
    bool BannerShown() const { return _bannerShown; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnShowBanner();
    void OnHideBanner();
    void OnShowInterstitial(engine::Ref<data::IInterstitialListener> listener);
    void OnShowRewardedVideo(engine::Ref<data::IRewardedVideoListener> listener);
    void OnLevelStarted();
    void OnLevelComplete() {}
    void OnLevelFailed() {}
    /// Tells a listener the request is over without an ad.
    void SkipInterstitial(engine::Ref<data::IInterstitialListener> listener);

    engine::Ref<foundation::AudioEvent> _thankYouAudio;  ///< played when a rewarded video pays out
    bool _hasWatchedReward = false;
    bool _bannerShown = false;
    int32_t _interstitialCnt = 0;
    engine::Ref<data::IInterstitialListener> _intListener;
    engine::Ref<data::IRewardedVideoListener> _rvListener;
    bool _finishedWatchingReward = false;
};

/// Hands the remote banner refresh interval to the mediation, unless it equals `skipValue`.
class BannerRefresher final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnRemoteConfigFetched();

    int64_t _skipValue = 0;
};

/// Holds the answer to the tracking-authorisation request; nothing to ask on this platform.
class AttManager final : public foundation::Singleton<AttManager> {
public:
    static constexpr int32_t _notDetermindStatusCode = 0;
    static constexpr int32_t _authorizedStatusCode = 3;

    bool IOSTrackingAuthorized() const { return _iosTrackingAuthorized; }
    /// Does nothing here and never calls `completeCallback`.
    void AttRequest(void (*completeCallback)()) { (void)completeCallback; }

private:
    bool _iosTrackingAuthorized = false;
};

}  // namespace services

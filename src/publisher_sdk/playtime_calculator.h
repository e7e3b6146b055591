#pragma once

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace publisher_sdk {

/// Counts the app's sessions and keeps the timing and ad counters that the level events report and the ad
/// mediation moves. Lives on the SDK root; runs only while the attribution service is used. Dates are the zero date
/// until set; times in seconds.
class PlaytimeCalculator final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    static inline bool isCalculatingTimer = true;
    static inline int32_t sessionNumber = 0;
    static inline double currentTotalSessionTime = 0;
    static inline double currentTotalAdsTime = 0;
    static inline double totalTimeInStore = 0;
    static inline double notLevelTotalTime = 0;
    static inline int32_t sessionInterstitialAmount = 0;
    static inline int32_t sessionRVAmount = 0;
    static inline int32_t sessionInterstitialAttemptsAmount = 0;
    static inline int32_t sessionRVAttemptsAmount = 0;
    static inline engine::Date levelStartDateTime;
    static inline engine::Date levelEndDateTime;
    static inline engine::Date sessionStartDateTime;
    static inline engine::Date openStoreDateTime;
    static inline engine::Date closeStoreDateTime;
    static inline std::string savedVelkSDKVersion = "1.4.4";
    /// A full-screen ad is up.
    static inline bool isOnFocusFromAds = false;

    /// Accounts the time away in an ad when focus returns; sends nothing.
    void SendEventToAttribution();

    static void Reset();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocusChanged(bool focus);

    float _sessionEventInterval = 0;
    float _sessionEventTimer = 0;
    engine::Date _outOfFocusDateTime;
    engine::Date _inFocusDateTime;
};

}  // namespace publisher_sdk

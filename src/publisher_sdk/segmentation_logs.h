#pragma once

#include "engine/content/fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct AdInfo;
struct AdWaterfall;
}  // namespace platform

namespace publisher_sdk {

/// The kind of ad an auction or a revenue report is about; its name is sent as "ad_type" and "seg_type".
enum class AdType : int32_t { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3 };
const char* AdTypeName(AdType type);

/// The "event_type" of a segmentation event.
enum class SegmentationEventType : int32_t { error = 0, load = 1 };

/// The counts of one rewarded placement within a level.
struct RewardedVideoData {
    std::string rewardedVideoName;
    int32_t rewardedVideoCalled = 0;
    int32_t rewardedVideoShow = 0;
    int32_t rewardedVideoComplete = 0;
};

/// The ad counters of the current level, which the level-start event reports and then replaces.
struct AdsLevelInfoModel {
    int32_t interstitialCalled = 0;
    int32_t interstitialsShow = 0;
    int32_t interstitialsComplete = 0;
    std::vector<RewardedVideoData> rewardedVideoData;

    /// The first record of this placement, or null.
    RewardedVideoData* Find(std::string_view name);
    /// The first record of this placement, appended when there is none.
    RewardedVideoData& FindOrAdd(std::string_view name);
};

/// The fixed log texts of the revenue layers: 0 default, 1 medium, 2 high; any other layer or type gives "".
/// Each text is made in a buffer that its function keeps, so that it allocates nothing once warm; it stays valid
/// until the same function is called again.
struct MonetizationSegmentationLogs {
    static std::string_view PrintLoadingAdsLogs(AdType type, int layer);
    static std::string_view PrintLoadedAdsLogs(AdType type, int layer, const platform::AdInfo& ad);
    static std::string_view PrintNotLoadedAdsLogs(AdType type, int layer, std::string_view adUnit, int attempt,
                                                  double retryDelay);
    /// Logs the lines of a waterfall after a load, a failed load or a paid impression; a network's credentials are
    /// never written.
    static void WriteWaterfallLogs(const platform::AdWaterfall& waterfall, bool afterFailure);
};

}  // namespace publisher_sdk

LONGARM_ENUM(publisher_sdk::AdType, "None", "Banner", "Interstitial", "RewardedVideo");
LONGARM_ENUM(publisher_sdk::SegmentationEventType, "error", "load");

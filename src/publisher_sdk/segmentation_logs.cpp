/*
 * Builds the log lines for loading ads by layer, writes waterfall reports to the log and looks up
 * rewarded-video records by name. The three Print functions only return text and leave the logging
 * to their caller, while WriteWaterfallLogs writes directly. Their texts live in shared static
 * buffers, one per function, so a returned view must be used or copied before the same function is
 * called again.
 */
#include "publisher_sdk/segmentation_logs.h"

#include "engine/core/log.h"
#include "platform/ad_network.h"

#include <fmt/format.h>

#include <iterator>

namespace publisher_sdk {
namespace {

// Null marks a layer outside 0 to 2, which the callers turn into an empty text.
const char* LayerTitle(int layer) {
    switch (layer) {
        case 0: return "Default";
        case 1: return "Medium";
        case 2: return "High";
        default: return nullptr;
    }
}

/// Formats into the kept buffer `which`: one per text function.
template <class... Args>
std::string_view Kept(size_t which, fmt::format_string<Args...> format, Args&&... args) {
    // The buffers stay allocated between calls, so repeated logging can reuse their memory. Ad
    // types do not get buffers of their own: a loading text for a rewarded video overwrites the
    // one for an interstitial.
    static std::string buffers[3];
    std::string& text = buffers[which];
    text.clear();
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    return text;
}

}  // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::RewardedVideo: return "RewardedVideo";
        default: return "None";
    }
}

// Returns the first record of that name, or null. The pointer leads into the vector, so adding a
// record can invalidate it.
RewardedVideoData* AdsLevelInfoModel::Find(std::string_view name) {
    for (RewardedVideoData& data : rewardedVideoData)
        if (data.rewardedVideoName == name) return &data;
    return nullptr;
}

RewardedVideoData& AdsLevelInfoModel::FindOrAdd(std::string_view name) {
    if (RewardedVideoData* found = Find(name)) return *found;
    // Only the name is filled in; the other fields start at their defaults. Growing the vector may
    // move its records, so references from earlier calls must not be kept.
    rewardedVideoData.push_back({std::string(name)});
    return rewardedVideoData.back();
}

std::string_view MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType type, int layer) {
    static const char* const kLayers[] = {"default", "medium", "high"};
    // Checked before the layer is used as an index into kLayers. Types other than interstitial and
    // rewarded video also end in an empty text.
    if (layer < 0 || layer > 2) return {};
    if (type == AdType::Interstitial) return Kept(0, "Segmentation: Loading {} interstitial", kLayers[layer]);
    if (type == AdType::RewardedVideo) return Kept(0, "Segmentation: Loading {} rewarded video", kLayers[layer]);
    return {};
}

std::string_view MonetizationSegmentationLogs::PrintLoadedAdsLogs(AdType type, int layer, const platform::AdInfo& ad) {
    const char* title = LayerTitle(layer);
    if (!title) return {};
    return Kept(1, "Segmentation: {} {} was loaded, type: {}, {}, Estimated Revenue: {}", title, ad.adUnitId,
                AdTypeName(type), ad.networkName, ad.revenue);
}

std::string_view MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(AdType type, int layer, std::string_view adUnit,
                                                                     int attempt, double retryDelay) {
    const char* title = LayerTitle(layer);
    if (!title) return {};
    // The lowest layer gets one space before "no fill" and the others two. Anything that compares
    // or searches these texts has to allow for both.
    const char* gap = layer == 0 ? " " : "  ";
    // The delay is printed before the attempt, the reverse of the parameter order. Layer 0, unit
    // "u", attempt 2 and delay 4 for an interstitial end in "type: Interstitial, no fill, retrying
    // in 4, attempt #2".
    return Kept(2, "Segmentation: {} {} was not loaded, type: {},{}no fill, retrying in {}, attempt #{}", title, adUnit,
                AdTypeName(type), gap, retryDelay, attempt);
}

void MonetizationSegmentationLogs::WriteWaterfallLogs(const platform::AdWaterfall& waterfall, bool afterFailure) {
    engine::Log::Info("Waterfall Name: {} and Test Name: {}", waterfall.name, waterfall.testName);
    engine::Log::Info("Waterfall latency was: {} milliseconds", waterfall.latencyMilliseconds);
    for (const platform::AdNetworkResponse& response : waterfall.responses) {
        // After a failed load each network gets a single line without its load state. Otherwise it
        // gets several lines, with an error part only if that network reported one.
        if (afterFailure)
            engine::Log::Info("Network -> {}...latency: {}...credentials:  milliseconds...error: {}", response.network,
                              response.latencyMilliseconds, response.error);
        else if (response.error.empty())
            engine::Log::Info("Network -> {}\n...adLoadState: {}\n...latency: {} milliseconds\n...credentials: ",
                              response.network, response.loadState, response.latencyMilliseconds);
        else
            engine::Log::Info(
                "Network -> {}\n...adLoadState: {}\n...latency: {} milliseconds\n...credentials: \n...error: {}",
                response.network, response.loadState, response.latencyMilliseconds, response.error);
    }
}

}  // namespace publisher_sdk

#include "publisher_sdk/segmentation_logs.h"

#include "platform/ad_network.h"

#include <fmt/format.h>

namespace publisher_sdk {
namespace {

const char* LayerTitle(int layer) {
    switch (layer) {
        case 0: return "Default";
        case 1: return "Medium";
        case 2: return "High";
        default: return nullptr;
    }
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

RewardedVideoData* AdsLevelInfoModel::Find(std::string_view name) {
    for (RewardedVideoData& data : rewardedVideoData)
        if (data.rewardedVideoName == name) return &data;
    return nullptr;
}

RewardedVideoData& AdsLevelInfoModel::FindOrAdd(std::string_view name) {
    if (RewardedVideoData* found = Find(name)) return *found;
    rewardedVideoData.push_back({std::string(name)});
    return rewardedVideoData.back();
}

std::string MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType type, int layer) {
    static const char* const kLayers[] = {"default", "medium", "high"};
    if (layer < 0 || layer > 2) return {};
    if (type == AdType::Interstitial) return fmt::format("Segmentation: Loading {} interstitial", kLayers[layer]);
    if (type == AdType::RewardedVideo) return fmt::format("Segmentation: Loading {} rewarded video", kLayers[layer]);
    return {};
}

std::string MonetizationSegmentationLogs::PrintLoadedAdsLogs(AdType type, int layer, const platform::AdInfo& ad) {
    const char* title = LayerTitle(layer);
    if (!title) return {};
    return fmt::format("Segmentation: {} {} was loaded, type: {}, {}, Estimated Revenue: {}", title, ad.adUnitId,
                       AdTypeName(type), ad.networkName, ad.revenue);
}

std::string MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(AdType type, int layer, std::string_view adUnit,
                                                                int attempt, double retryDelay) {
    const char* title = LayerTitle(layer);
    if (!title) return {};
    const char* gap = layer == 0 ? " " : "  ";
    return fmt::format("Segmentation: {} {} was not loaded, type: {},{}no fill, retrying in {}, attempt #{}", title,
                       adUnit, AdTypeName(type), gap, retryDelay, attempt);
}

std::vector<std::string> MonetizationSegmentationLogs::WaterfallLines(const platform::AdWaterfall& waterfall,
                                                                      bool afterFailure) {
    std::vector<std::string> lines;
    lines.push_back("Waterfall Name: " + waterfall.name + " and Test Name: " + waterfall.testName);
    lines.push_back(fmt::format("Waterfall latency was: {} milliseconds", waterfall.latencyMilliseconds));
    for (const platform::AdNetworkResponse& response : waterfall.responses) {
        if (afterFailure) {
            lines.push_back(fmt::format("Network -> {}...latency: {}...credentials:  milliseconds...error: {}",
                                        response.network, response.latencyMilliseconds, response.error));
            continue;
        }
        std::string line = fmt::format(
            "Network -> {}\n...adLoadState: {}\n...latency: {} milliseconds\n...credentials: ", response.network,
            response.loadState, response.latencyMilliseconds);
        if (!response.error.empty()) line += "\n...error: " + response.error;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace publisher_sdk

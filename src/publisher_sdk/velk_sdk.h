#pragma once

#include "engine/content/fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace publisher_sdk {

struct RewardedVideoData;
class TCData;

/// Which analytics service a custom event goes to.
enum class AnalyticsProvider : int32_t { Backend = 0, GameStats = 1 };

/// How a level went; sent by name.
enum class LevelResult : int32_t { start = 0, win = 1, fail = 2 };
const char* LevelResultName(LevelResult result);

/// Extra event parameters, sent in this order.
using TextParameters = std::vector<std::pair<std::string, std::string>>;

/// The game's one way into the publisher SDK's analytics: custom events, the level data events to the attribution
/// service (with a progression event to the game statistics beside each), generic attribution events, the remote
/// configuration's error event, the consent event, the SDK's own rate-us popup and in-store time.
class VelkSDK final {
public:
    static constexpr const char* Version = "1.4.4";

    /// Provider values outside the enumeration send nothing.
    static void TrackCustomEvent(std::string_view eventName, AnalyticsProvider analyticsProviders);
    /// "level" and the index with at least four digits: start, complete or fail.
    static void TrackLevelEventsToGameStats(LevelResult eventType, int32_t levelIndex);
    static void SendLevelDataStartEvent(int32_t leveNumberStart, int32_t coinsAmount, int32_t producedCoinsAmount,
                                        int32_t consumedCoinsAmount, const TextParameters* customParameters = nullptr);
    /// `moves` below 0 leaves "moves" out.
    static void SendLevelDataCompleteEvent(int32_t levelNumber, LevelResult result, bool isContinueLevel,
                                           int32_t coinsAmount, int32_t producedCoinsAmount,
                                           int32_t consumedCoinsAmount, int32_t moves,
                                           const TextParameters* customParameters = nullptr);
    /// "none" for an empty list, else each placement's counts in braces, without separators, in brackets.
    static std::string StringLineFromList(const std::vector<RewardedVideoData>& data);
    /// An empty token sends nothing and warns.
    static void SendAttributionEvent(std::string_view eventToken, const TextParameters* callbackParameters = nullptr);
    static void SendBackendErrorEvent(std::string_view fetchStatus);
    /// The consent strings and the last decision's date, under the consent token.
    static void SendConsentEventToAttribution(const TCData& data);
    static void OpenRateUsScreen();
    static void OpenInGameStore();
    static void CloseInGameStore();
    /// Seconds as a whole number, rounded half to even and saturated to 32 bits.
    static int32_t WholeSeconds(double seconds);
};

enum class TessikLogLevel : int32_t { ERROR = 0, WARNING = 1, DEBUG = 2 };

/// The SDK's own log lines: "{date} - Velk SDK/{a}: {b}".
class TessikLog final {
public:
    static constexpr const char* TAG = "Velk SDK";
    static void Initialize(TessikLogLevel level);
    static void EnableLogs() { _enabled = true; }
    static void DisableLogs() { _enabled = false; }
    static bool IsLogsEnabled() { return _enabled; }
    static void Log(std::string_view a, std::string_view b);
    static void LogW(std::string_view a, std::string_view b);
    static void LogE(std::string_view a, std::string_view b);
    static std::string Format(std::string_view a, std::string_view b);

private:
    static inline TessikLogLevel _logLevel = TessikLogLevel::DEBUG;
    static inline bool _enabled = true;
};

}  // namespace publisher_sdk

LONGARM_ENUM(publisher_sdk::AnalyticsProvider, "Backend", "GameStats");
LONGARM_ENUM(publisher_sdk::LevelResult, "start", "win", "fail");

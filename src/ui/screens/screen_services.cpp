#include "ui/screens/screen_services.h"

#if __has_include("levels/stats_tracker.h")
#include "levels/stats_tracker.h"
#define LONGARM_HAS_STATS_TRACKER 1
#else
#include "data/hub.h"
#include "engine/core/reset.h"
#endif

#if __has_include("services/remote_config_controller.h")
#include "services/remote_config_controller.h"
#define LONGARM_HAS_REMOTE_CONFIG 1
#else
#include "data/player_profile.h"
#endif

namespace ui {

#if LONGARM_HAS_STATS_TRACKER
void ScreenServices::Init() {}

int64_t ScreenServices::CollectedCoins() {
    auto* stats = levels::StatsTracker::Instance();
    return stats ? stats->CollectedCoins() : 0;
}

int64_t ScreenServices::CollectedMetaCoins() {
    auto* stats = levels::StatsTracker::Instance();
    return stats ? stats->CollectedMetaCoins() : 0;
}
#else
namespace {

/// The coins the level has reported since it started.
struct LevelCoins {
    static inline int64_t coins = 0, metaCoins = 0;
    static inline bool listening = false;

    static void Listen() {
        if (listening) return;
        listening = true;
        data::Hub::LevelStarted.Add(+[] { coins = metaCoins = 0; });
        data::Hub::CollectedCoins.Add(+[](int32_t amount) { coins += amount; });
        data::Hub::CollectedMetaCoins.Add(+[](int32_t amount) { metaCoins += amount; });
    }
};

const bool kResetRegistered = engine::OnAppReset([] {
    LevelCoins::coins = LevelCoins::metaCoins = 0;
    LevelCoins::listening = false;
});

}  // namespace

void ScreenServices::Init() {
    LevelCoins::Listen();
}

int64_t ScreenServices::CollectedCoins() {
    return LevelCoins::coins;
}

int64_t ScreenServices::CollectedMetaCoins() {
    return LevelCoins::metaCoins;
}
#endif

#if LONGARM_HAS_REMOTE_CONFIG
bool ScreenServices::MetaEnabled() {
    auto* config = services::RemoteConfigController::Instance();
    return config ? config->Meta_enabled() : data::PlayerProfile::MetaEnabled();
}
#else
bool ScreenServices::MetaEnabled() {
    return data::PlayerProfile::MetaEnabled();
}
#endif

}  // namespace ui

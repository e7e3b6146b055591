#include "ui/screens/screen_services.h"

#include "data/player_profile.h"
#include "levels/stats_tracker.h"

// The remote switch's controller is read once its implementation is part of the build; until then the switch
// latched in the profile stands for it.
#if __has_include("services/remote_config_controller.cpp")
#include "services/remote_config_controller.h"
#define LONGARM_REMOTE_META_SWITCH 1
#endif

namespace ui {

int64_t ScreenServices::CollectedCoins() {
    levels::StatsTracker* stats = levels::StatsTracker::Instance();
    return stats ? stats->CollectedCoins() : 0;
}

int64_t ScreenServices::CollectedMetaCoins() {
    levels::StatsTracker* stats = levels::StatsTracker::Instance();
    return stats ? stats->CollectedMetaCoins() : 0;
}

bool ScreenServices::MetaEnabled() {
#if LONGARM_REMOTE_META_SWITCH
    if (auto* config = services::RemoteConfigController::Instance()) return config->Meta_enabled();
#endif
    return data::PlayerProfile::MetaEnabled();
}

}  // namespace ui

#include "ui/screens/screen_services.h"

#include "data/player_profile.h"
#include "levels/stats_tracker.h"
#include "services/remote_config_controller.h"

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
    // Without a controller in the scene, the switch as it was last latched.
    if (auto* config = services::RemoteConfigController::Instance()) return config->Meta_enabled();
    return data::PlayerProfile::MetaEnabled();
}

}  // namespace ui

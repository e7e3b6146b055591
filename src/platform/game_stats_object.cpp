/*
 * On creation, has its owner kept across scene loads unless it has a parent.
 */
#include "platform/game_stats_object.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace platform {

void GameStatsObject::OnCreate() {
    if (!Owner().Parent()) engine::Scenes::Keep(Owner());
}

}  // namespace platform

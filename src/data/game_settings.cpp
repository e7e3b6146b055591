/*
 * Passes the config's target frame rate to the application in OnCreate, after a duplicate
 * component has already returned.
 */
#include "data/game_settings.h"

#include "engine/core/application.h"
#include "engine/scene/scene_object.h"

namespace data {

void GameSettings::OnCreate() {
    if (GameSettings* existing = Instance(); existing && existing != this) {
        engine::Destroy(&Owner());
        return;
    }
    _instance = this;
    engine::Application::SetTargetFrameRate(_config->TargetFPS());
}

}  // namespace data

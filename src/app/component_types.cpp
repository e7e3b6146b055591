#include "app/program.h"
#include "engine/content/types.h"
#include "engine/tween/tween_animation.h"

namespace app {

void RegisterTypes() {
    // Components, then configuration assets, then operations, one line each.
    engine::ComponentTypes::Add<engine::TweenAnimation>("TweenAnimation");
}

}  // namespace app

#include "app/program.h"
#include "engine/content/types.h"

namespace app {

void RegisterTypes() {
    // Components, then configuration assets, then operations, one line each.
}

}  // namespace app

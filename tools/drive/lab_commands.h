#pragma once

#include "driver.h"

namespace drive {

/// In the lobby, when the laboratory tutorial waits for the player: opens the laboratory and follows the tutorial's
/// pointing hand to its end, by taps. False when there is nothing to do.
bool FollowLaboratoryTutorial(Driver& driver);

}  // namespace drive

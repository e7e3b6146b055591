#pragma once

#include "hands/finish_hand.h"

namespace levels {

/// The colour of a finish character, and of the finish hand that lifts it.
using EPlayerBossType = hands::EPlayerBossType;

}  // namespace levels

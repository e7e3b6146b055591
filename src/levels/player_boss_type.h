#pragma once

#include "engine/content/fields.h"

#include <cstdint>

namespace levels {

/// The colour of a finish character, and of the finish hand that lifts it.
enum class EPlayerBossType : int32_t {
    None = 0,
    Green = 1,
    Orange = 2,
    Blue = 3,
    BlueGreen = 4,
    Red = 5,
    Yellow = 6,
    YellowRed = 7,
    Purple = 8,
    Ice = 9,
};

}  // namespace levels

LONGARM_ENUM(levels::EPlayerBossType, "None", "Green", "Orange", "Blue", "BlueGreen", "Red", "Yellow", "YellowRed",
             "Purple", "Ice");

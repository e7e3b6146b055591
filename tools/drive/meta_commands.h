#pragma once

#include "driver.h"

/// The screens between levels that the meta game adds, met as a player would: at a guard's price the scripted
/// player pays when it can and otherwise watches a video for coins. True when it tapped something.
namespace drive {

bool TapMetaOnwards(Driver& driver);

}  // namespace drive

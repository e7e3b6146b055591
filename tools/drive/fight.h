#pragma once

#include "driver.h"

#include <string>

namespace drive {

/// How a fight ended.
enum class FightResult { Won, Lost };

/// Plays the loaded level with two fingers, the way a person would: it reads the scene to choose and follow its
/// targets, and acts only by pressing, dragging and lifting fingers on the two halves of the screen. A rope side
/// reaches for the nearest enemy, carries it home and throws it on a tap; an aimed side holds its finger down and
/// drags the beam onto its target. Ends when the level is won or lost; throws CommandError after `timeoutSeconds`.
FightResult Fight(Driver& driver, double timeoutSeconds = 240);

const char* FightResultName(FightResult result);

}  // namespace drive

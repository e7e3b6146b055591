#pragma once

#include "engine/core/math.h"

namespace drive {

/// Where a rope hand reaching from `from` for `target` should steer: onto a standing glass pane of the fight that
/// lies across its way, which the touch shatters, so that the next reach gets through; else the target itself.
engine::Vec3 ReachPoint(const engine::Vec3& from, const engine::Vec3& target);

}  // namespace drive

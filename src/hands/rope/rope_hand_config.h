#pragma once

#include "data/elements.h"
#include "data/hands.h"

#include <cstdint>

namespace hands {

/// Tuning of a rope hand. Speeds are multiplied by the physics step once more when they become a velocity (a
/// growth speed of 100 at 0.02 s is 2 m/s). Twelve of the values are replaced by the debug options' rope values
/// while those are switched on; the raw fields stay readable for copying them there.
class RopeHandConfig : public data::HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float GrowthSpeed() const;
    float GrowthBackSpeed() const;
    float GrowthBackFinishSpeed() const;
    float HandGrowthSpeedPercent() const;
    float MoveSpeed() const;
    float MoveSpeedCoef() const;
    float RopeDecreaseCoef() const;
    float DistanceToUseRopeCoef() const;
    float StickModifier() const;
    float ForwardSpeedStickModifier() const;
    float DistanceToUseGrowthSpeedModifier() const;
    float GrowthSpeedModifier() const;

    // Never replaced.
    float GrowthBackFastSpeed() const { return growthBackFastSpeed; }
    /// Metres from home beyond which the rope stops growing.
    float MaxLength() const { return maxLength; }
    float RopeHitForce() const { return ropeHitForce; }
    float ThrowForce() const { return throwForce; }
    float ThrowBoosterPickupForce() const { return throwBoosterPickupForce; }
    bool UseCondition() const { return useCondition; }
    const data::Condition& GetCondition() const { return condition; }
    bool UseObstacleCondition() const { return useObstacleCondition; }
    const data::Condition& ObstCondition() const { return obstCondition; }

    /// Writes the raw values of the twelve replaceable fields into the debug options.
    void CopyToDebugOptions() const;

protected:
    float growthSpeed = 0;
    float growthBackSpeed = 0;
    float growthBackFinishSpeed = 0;
    float growthBackFastSpeed = 0;
    float handGrowthSpeedPercent = 0;
    float moveSpeed = 0;
    float maxLength = 0;
    float moveSpeedCoef = 0;
    float ropeDecreaseCoef = 0;
    float distanceToUseRopeCoef = 0;
    float ropeHitForce = 0;
    float stickModifier = 0;
    float forwardSpeedStickModifier = 0;
    float throwForce = 0;
    float throwBoosterPickupForce = 0;
    float distanceToUseGrowthSpeedModifier = 0;
    float growthSpeedModifier = 1;
    bool useCondition = false;
    data::Condition condition;
    bool useObstacleCondition = false;
    data::Condition obstCondition;
};

class GrabRopeHandConfig final : public RopeHandConfig {};

}  // namespace hands

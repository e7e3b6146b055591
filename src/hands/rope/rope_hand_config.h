#pragma once

#include "data/elements.h"
#include "data/hands.h"

#include "engine/physics/physics_types.h"

#include <cstdint>

namespace hands {

/// Tuning of a rope hand. Speeds are multiplied by the physics step once more when they become a velocity (a
/// growth speed of 100 at 0.02 s is 2 m/s). Twelve of the values are replaced by the debug options' rope values
/// while those are switched on; the raw fields stay readable for copying them there.
class RopeHandConfig : public data::HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float GrowthSpeed() const { return Replaced(Replaceable::GrowthSpeed); }
    float GrowthBackSpeed() const { return Replaced(Replaceable::GrowthBackSpeed); }
    float GrowthBackFinishSpeed() const { return Replaced(Replaceable::GrowthBackFinishSpeed); }
    float HandGrowthSpeedPercent() const { return Replaced(Replaceable::HandGrowthSpeedPercent); }
    float MoveSpeed() const { return Replaced(Replaceable::MoveSpeed); }
    float MoveSpeedCoef() const { return Replaced(Replaceable::MoveSpeedCoef); }
    float RopeDecreaseCoef() const { return Replaced(Replaceable::RopeDecreaseCoef); }
    float DistanceToUseRopeCoef() const { return Replaced(Replaceable::DistanceToUseRopeCoef); }
    float StickModifier() const { return Replaced(Replaceable::StickModifier); }
    float ForwardSpeedStickModifier() const { return Replaced(Replaceable::ForwardSpeedStickModifier); }
    float DistanceToUseGrowthSpeedModifier() const { return Replaced(Replaceable::DistanceToUseGrowthSpeedModifier); }
    float GrowthSpeedModifier() const { return Replaced(Replaceable::GrowthSpeedModifier); }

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
    /// The twelve values that the debug options can replace.
    enum class Replaceable {
        GrowthSpeed,
        GrowthBackSpeed,
        GrowthBackFinishSpeed,
        HandGrowthSpeedPercent,
        MoveSpeed,
        MoveSpeedCoef,
        RopeDecreaseCoef,
        DistanceToUseRopeCoef,
        StickModifier,
        ForwardSpeedStickModifier,
        DistanceToUseGrowthSpeedModifier,
        GrowthSpeedModifier,
    };
    /// The debug options' value while they replace the rope settings, else the asset's.
    float Replaced(Replaceable value) const;
    /// Key, field and debug option of each replaceable value, in the order of `Replaceable`.
    static const auto& ReplaceableFields();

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

/// The smash of the ice and sucker hands: a slam on the ground that throws what stands around up into the air.
class SmashRopeHandConfig : public RopeHandConfig {
public:
    void Describe(engine::Fields& fields) override;

    /// Percent of taps on a held enemy that smash it in place of a throw; the ice hand ignores it.
    int32_t smashProbability = 0;
    int32_t smashDamage = 0;      ///< Health taken from each enemy the smash throws.
    int32_t smashForce = 0;       ///< Upward force on an obstacle in the radius.
    int32_t smashEnemyForce = 0;  ///< Upward force on an enemy in the radius.
    float smashAffectRadius = 0;  ///< Metres around the hand.
    engine::LayerMask affectedLayers = engine::kAllLayers;
};

class IceRopeHandConfig final : public SmashRopeHandConfig {};
class SuckerHandConfig final : public SmashRopeHandConfig {};

/// The skewer: how many enemies ride on the rope and how far apart.
class PierceRopeHandConfig final : public RopeHandConfig {
public:
    void Describe(engine::Fields& fields) override;

    int32_t maxEnemiesToCollect = 0;
    float distanceBetweenEnemies = 0;  ///< Metres along the rope between two skewered enemies.
    float distanceShiftBigEnemy = 0;   ///< Metres more after a big enemy.
    float basicShiftFromAnchor = 0;    ///< Metres from the hand to the first enemy.
    float piercedEnemyMassScale = 0;
    float topHandShiftBigEnemies = 0;  ///< Metres the pierced-hand model rises with a big enemy on the skewer.
    float topHandScaleBigEnemies = 0;  ///< Its width then.
};

/// The ride around a wrapped enemy along its squeeze spline.
class WrapRopeHandConfig final : public RopeHandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float splineMoveSpeed = 0;     ///< Rope growth along the spline, times the step (see the speed note above).
    float splineWrapDuration = 0;  ///< Seconds for one pass along the spline.
    engine::Vec3 shieldPushForce{0.0f};
    int32_t smashProbability = 0;  ///< Percent of wraps that end in slams in place of a squeeze.
};

}  // namespace hands

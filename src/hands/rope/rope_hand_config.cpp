#include "hands/rope/rope_hand_config.h"

#include "data/debug_options.h"

namespace hands {

namespace {

/// The debug options' value while they replace the rope settings, else the asset's.
float Tuned(float asset, float data::DebugOptions::*option) {
    const data::DebugOptions& options = data::DebugOptions::Current();
    return options.ApplyRopeSettings ? options.*option : asset;
}

}  // namespace

void RopeHandConfig::Describe(engine::Fields& fields) {
    HandConfig::Describe(fields);
    fields.Optional("growthSpeed", growthSpeed);
    fields.Optional("growthBackSpeed", growthBackSpeed);
    fields.Optional("growthBackFinishSpeed", growthBackFinishSpeed);
    fields.Optional("growthBackFastSpeed", growthBackFastSpeed);
    fields.Optional("handGrowthSpeedPercent", handGrowthSpeedPercent);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("maxLength", maxLength);
    fields.Optional("moveSpeedCoef", moveSpeedCoef);
    fields.Optional("ropeDecreaseCoef", ropeDecreaseCoef);
    fields.Optional("distanceToUseRopeCoef", distanceToUseRopeCoef);
    fields.Optional("ropeHitForce", ropeHitForce);
    fields.Optional("stickModifier", stickModifier);
    fields.Optional("forwardSpeedStickModifier", forwardSpeedStickModifier);
    fields.Optional("throwForce", throwForce);
    fields.Optional("throwBoosterPickupForce", throwBoosterPickupForce);
    fields.Optional("distanceToUseGrowthSpeedModifier", distanceToUseGrowthSpeedModifier);
    fields.Optional("growthSpeedModifier", growthSpeedModifier);
    fields.Optional("useCondition", useCondition);
    fields.Optional("condition", condition);
    fields.Optional("useObstacleCondition", useObstacleCondition);
    fields.Optional("obstCondition", obstCondition);
}

float RopeHandConfig::GrowthSpeed() const {
    return Tuned(growthSpeed, &data::DebugOptions::GrowthSpeed);
}
float RopeHandConfig::GrowthBackSpeed() const {
    return Tuned(growthBackSpeed, &data::DebugOptions::GrowthBackSpeed);
}
float RopeHandConfig::GrowthBackFinishSpeed() const {
    return Tuned(growthBackFinishSpeed, &data::DebugOptions::GrowthBackFinishSpeed);
}
float RopeHandConfig::HandGrowthSpeedPercent() const {
    return Tuned(handGrowthSpeedPercent, &data::DebugOptions::HandGrowthSpeedPercent);
}
float RopeHandConfig::MoveSpeed() const {
    return Tuned(moveSpeed, &data::DebugOptions::MoveSpeed);
}
float RopeHandConfig::MoveSpeedCoef() const {
    return Tuned(moveSpeedCoef, &data::DebugOptions::MoveSpeedCoef);
}
float RopeHandConfig::RopeDecreaseCoef() const {
    return Tuned(ropeDecreaseCoef, &data::DebugOptions::RopeDecreaseCoef);
}
float RopeHandConfig::DistanceToUseRopeCoef() const {
    return Tuned(distanceToUseRopeCoef, &data::DebugOptions::DistanceToUseRopeCoef);
}
float RopeHandConfig::StickModifier() const {
    return Tuned(stickModifier, &data::DebugOptions::StickModifier);
}
float RopeHandConfig::ForwardSpeedStickModifier() const {
    return Tuned(forwardSpeedStickModifier, &data::DebugOptions::ForwardSpeedStickModifier);
}
float RopeHandConfig::DistanceToUseGrowthSpeedModifier() const {
    return Tuned(distanceToUseGrowthSpeedModifier, &data::DebugOptions::DistanceToUseGrowthSpeedModifier);
}
float RopeHandConfig::GrowthSpeedModifier() const {
    return Tuned(growthSpeedModifier, &data::DebugOptions::GrowthSpeedModifier);
}

void SmashRopeHandConfig::Describe(engine::Fields& fields) {
    RopeHandConfig::Describe(fields);
    fields.Optional("smashProbability", smashProbability);
    fields.Optional("smashDamage", smashDamage);
    fields.Optional("smashForce", smashForce);
    fields.Optional("smashEnemyForce", smashEnemyForce);
    fields.Optional("smashAffectRadius", smashAffectRadius);
    fields.Optional("affectedLayers", affectedLayers);
}

void PierceRopeHandConfig::Describe(engine::Fields& fields) {
    RopeHandConfig::Describe(fields);
    fields.Optional("maxEnemiesToCollect", maxEnemiesToCollect);
    fields.Optional("distanceBetweenEnemies", distanceBetweenEnemies);
    fields.Optional("distanceShiftBigEnemy", distanceShiftBigEnemy);
    fields.Optional("basicShiftFromAnchor", basicShiftFromAnchor);
    fields.Optional("piercedEnemyMassScale", piercedEnemyMassScale);
    fields.Optional("topHandShiftBigEnemies", topHandShiftBigEnemies);
    fields.Optional("topHandScaleBigEnemies", topHandScaleBigEnemies);
}

void WrapRopeHandConfig::Describe(engine::Fields& fields) {
    RopeHandConfig::Describe(fields);
    fields.Optional("splineMoveSpeed", splineMoveSpeed);
    fields.Optional("splineWrapDuration", splineWrapDuration);
    fields.Optional("shieldPushForce", shieldPushForce);
    fields.Optional("smashProbability", smashProbability);
}

void RopeHandConfig::CopyToDebugOptions() const {
    data::DebugOptions& options = data::DebugOptions::Current();
    options.StickModifier = stickModifier;
    options.ForwardSpeedStickModifier = forwardSpeedStickModifier;
    options.GrowthSpeed = growthSpeed;
    options.GrowthBackSpeed = growthBackSpeed;
    options.GrowthBackFinishSpeed = growthBackFinishSpeed;
    options.HandGrowthSpeedPercent = handGrowthSpeedPercent;
    options.MoveSpeed = moveSpeed;
    options.MoveSpeedCoef = moveSpeedCoef;
    options.RopeDecreaseCoef = ropeDecreaseCoef;
    options.DistanceToUseRopeCoef = distanceToUseRopeCoef;
    options.DistanceToUseGrowthSpeedModifier = distanceToUseGrowthSpeedModifier;
    options.GrowthSpeedModifier = growthSpeedModifier;
}

}  // namespace hands

/*
 * Loads the tuning of the rope hands and picks, at each read, between the asset's value and a
 * debug override. One table ties a key to a config field and a debug option; loading, reading and
 * copying all go through it, so a new replaceable value needs a row and an enumerator at the same
 * position. Derived configs load the shared rope fields first and then their own.
 */
#include "hands/rope/rope_hand_config.h"

#include "data/debug_options.h"

#include <array>

namespace hands {

namespace {

/// One replaceable value: its key in the asset, the asset's field and the debug option of the same name.
struct ReplaceableField {
    const char* key;
    float RopeHandConfig::*field;
    float data::DebugOptions::*option;
};

}  // namespace

// A member, so that the table may name the protected fields.
const auto& RopeHandConfig::ReplaceableFields() {
    // Replaced uses the enumerator as the index into these rows: StickModifier is 8 and must be
    // the ninth row. The size is fixed at 12, so a missing row would still compile and leave null
    // pointers at the end. The deduced return type requires this definition to stand above the
    // methods that call it.
    static constexpr std::array<ReplaceableField, 12> table = {{
        {"growthSpeed", &RopeHandConfig::growthSpeed, &data::DebugOptions::GrowthSpeed},
        {"growthBackSpeed", &RopeHandConfig::growthBackSpeed, &data::DebugOptions::GrowthBackSpeed},
        {"growthBackFinishSpeed", &RopeHandConfig::growthBackFinishSpeed, &data::DebugOptions::GrowthBackFinishSpeed},
        {"handGrowthSpeedPercent", &RopeHandConfig::handGrowthSpeedPercent,
         &data::DebugOptions::HandGrowthSpeedPercent},
        {"moveSpeed", &RopeHandConfig::moveSpeed, &data::DebugOptions::MoveSpeed},
        {"moveSpeedCoef", &RopeHandConfig::moveSpeedCoef, &data::DebugOptions::MoveSpeedCoef},
        {"ropeDecreaseCoef", &RopeHandConfig::ropeDecreaseCoef, &data::DebugOptions::RopeDecreaseCoef},
        {"distanceToUseRopeCoef", &RopeHandConfig::distanceToUseRopeCoef, &data::DebugOptions::DistanceToUseRopeCoef},
        {"stickModifier", &RopeHandConfig::stickModifier, &data::DebugOptions::StickModifier},
        {"forwardSpeedStickModifier", &RopeHandConfig::forwardSpeedStickModifier,
         &data::DebugOptions::ForwardSpeedStickModifier},
        {"distanceToUseGrowthSpeedModifier", &RopeHandConfig::distanceToUseGrowthSpeedModifier,
         &data::DebugOptions::DistanceToUseGrowthSpeedModifier},
        {"growthSpeedModifier", &RopeHandConfig::growthSpeedModifier, &data::DebugOptions::GrowthSpeedModifier},
    }};
    return table;
}

void RopeHandConfig::Describe(engine::Fields& fields) {
    HandConfig::Describe(fields);
    // The member pointer is applied to this object, so each key fills the raw field even while the
    // debug options are replacing it.
    for (const auto& replaceable : ReplaceableFields()) fields.Optional(replaceable.key, this->*replaceable.field);
    fields.Optional("growthBackFastSpeed", growthBackFastSpeed);
    fields.Optional("maxLength", maxLength);
    fields.Optional("ropeHitForce", ropeHitForce);
    fields.Optional("throwForce", throwForce);
    fields.Optional("throwBoosterPickupForce", throwBoosterPickupForce);
    fields.Optional("useCondition", useCondition);
    fields.Optional("condition", condition);
    fields.Optional("useObstacleCondition", useObstacleCondition);
    fields.Optional("obstCondition", obstCondition);
}

float RopeHandConfig::Replaced(Replaceable value) const {
    const auto& replaceable = ReplaceableFields()[static_cast<size_t>(value)];
    const data::DebugOptions& options = data::DebugOptions::Current();
    // Decided at every call, so switching the option shows at the next getter call without loading
    // the asset again.
    return options.ApplyRopeSettings ? options.*replaceable.option : this->*replaceable.field;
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
    // Reads the fields directly. The getters would return the debug value while the override is
    // on, and the copy would then write each option back onto itself.
    for (const auto& replaceable : ReplaceableFields()) options.*replaceable.option = this->*replaceable.field;
}

}  // namespace hands

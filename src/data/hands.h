#pragma once

#include "data/elements.h"
#include "data/service_types.h"
#include "engine/content/asset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

/// One hand the player can hold. Read-only at run time. Sprite and sound fields hold content paths.
class HandConfig : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Stored in the profile and compared exactly.
    const std::string& Id() const { return _id; }
    const std::string& AnalyticsId() const { return analytics_id; }
    const std::string& Name() const { return _name; }
    /// The hand's glyph in the text font's sprite set.
    const std::string& FontIconId() const { return _fontIconId; }
    data::HandProperty HandProperty() const { return _handProperty; }
    /// The hand has an additional form.
    bool IsAdditionalHand() const { return _isAdditionalHand; }
    const std::string& Icon() const { return _icon; }
    const std::string& EmptyIcon() const { return emptyIcon; }
    const std::string& SmallIcon() const { return smallIcon; }
    int64_t SoftCurrencyCostToUnlock() const { return _softCurrencyCostToUnlock; }
    const engine::Ref<Symbol>& Element() const { return _element; }
    const std::string& FirstSound() const { return _firstSound; }
    const std::string& SecondSound() const { return _secondSound; }

    /// AnalyticsId up to its first underscore; without one, a warning and an empty text.
    std::string GetAnalyticsAdditionalId() const;

protected:
    std::string _id;
    std::string analytics_id;
    std::string _name;
    std::string _fontIconId;
    data::HandProperty _handProperty = data::HandProperty::Stretch;
    bool _isAdditionalHand = false;
    std::string _icon;
    std::string emptyIcon;
    std::string smallIcon;
    int64_t _softCurrencyCostToUnlock = 0;
    engine::Ref<Symbol> _element;
    std::string _firstSound;
    std::string _secondSound;
};

/// Tuning shared by every aimed hand: its damage, conditions and the forces it pushes and throws with.
class AimedHandConfig : public HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float CreatureDamage() const { return _creatureDamage; }
    float ProtectionDamage() const { return _protectionDamage; }
    float ObstacleDamage() const { return _obstacleDamage; }
    float AdditionalMechDamage() const { return additionalMechDamage; }
    /// Seconds the hand keeps acting after aiming ends.
    float EndAimDelay() const { return endAimDelay; }
    const data::Condition& Condition() const { return _condition; }
    const data::Condition& AddMechCondition() const { return _addMechCondition; }
    float PushForce() const { return _pushForce; }
    float RagdollPushForce() const { return _ragdollPushForce; }
    /// Push-back per second on a big enemy.
    float BigEnemyPushForce() const { return bigEnemyPushForce; }
    float ThrowForce() const { return throwForce; }
    float ImpulseForce() const { return impulseForce; }
    float ThrowBoosterPickupForce() const { return throwBoosterPickupForce; }

protected:
    explicit AimedHandConfig(float ragdollPushForce) : _ragdollPushForce(ragdollPushForce) {}

    float _creatureDamage = 0;
    float _protectionDamage = 0;
    float _obstacleDamage = 0;
    float additionalMechDamage = 0;
    float endAimDelay = 0;
    data::Condition _condition;
    data::Condition _addMechCondition;
    float _pushForce = 25;
    float _ragdollPushForce;
    float bigEnemyPushForce = 0;
    float throwForce = 0;
    float impulseForce = 0;
    float throwBoosterPickupForce = 0;
};

/// Tuning of the aimed hands that act on an area.
class AreaHandConfig : public AimedHandConfig {
public:
    AreaHandConfig() : AimedHandConfig(0) {}
    void Describe(engine::Fields& fields) override;

    float FlyForce() const { return _flyForce; }
    float Torque() const { return _torque; }
    float RagdollFlyForce() const { return _ragdollFlyForce; }

protected:
    float _flyForce = 0;
    float _torque = 0;
    float _ragdollFlyForce = 0;
};

class AirHandConfig final : public AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;

    /// Health share (current over maximum) at or below which an enemy is bubbled.
    float HealthToBubble() const { return _healthToBubble; }
    float AscentSpeed() const { return _ascentSpeed; }
    float RotationSpeed() const { return _rotationSpeed; }
    /// Seconds before a bubbled enemy dies.
    float DelayBeforeKill() const { return _delayBeforeKill; }
    float RagdollPushForceMech2() const { return ragdollPushForceMech2; }
    float RagdollFlyForceMech2() const { return ragdollFlyForceMech2; }
    /// Above this many enemies at the current point only the second mechanic is used.
    int32_t EnemiesToUseOnlySecondMech() const { return enemiesToUseOnlySecondMech; }
    /// Seconds before a big enemy is affected.
    float TimeToAffectBigEnemy() const { return timeToAffectBigEnemy; }

private:
    float _healthToBubble = 0;
    float _ascentSpeed = 0;
    float _rotationSpeed = 0;
    float _delayBeforeKill = 0;
    float ragdollPushForceMech2 = 0;
    float ragdollFlyForceMech2 = 0;
    int32_t enemiesToUseOnlySecondMech = 0;
    float timeToAffectBigEnemy = 0;
};

/// Tuning of the aimed hands that fire a beam.
class BeamHandConfig : public AimedHandConfig {
public:
    BeamHandConfig() : AimedHandConfig(1500) {}
    void Describe(engine::Fields& fields) override;

    const std::vector<data::Condition>& Conditions() const { return _conditions; }

protected:
    std::vector<data::Condition> _conditions;
};

class DarkHandConfig final : public BeamHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    /// Health share at or below which an enemy dissolves.
    float HealthToDissolve() const { return _healthToDissolve; }

private:
    float _healthToDissolve = 0.25f;
};

class GlassHandConfig final : public BeamHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    /// Glass power added per second.
    float GlassPerSecond() const { return _glassPerSecond; }
    float GlassPerSecondAddMech() const { return _glassPerSecondAddMech; }

private:
    float _glassPerSecond = 0.3f;
    float _glassPerSecondAddMech = 0.3f;
};

class IceHandConfig final : public BeamHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    /// Ice power added per second.
    float IcePerSecond() const { return _icePerSecond; }

private:
    float _icePerSecond = 0.3f;
};

/// One playable character. Sprite fields hold content paths.
class CharacterConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const { return _id; }
    const std::string& AnalyticsId() const { return analytics_id; }
    const std::string& Name() const { return _name; }
    const std::string& Icon() const { return _icon; }
    /// The character's marker on the world map.
    const std::string& MarkerIcon() const { return _markerIcon; }
    const std::string& LockedIcon() const { return _lockedIcon; }
    /// The character's own hand; may be empty.
    const engine::Ref<data::HandConfig>& HandConfig() const { return _handConfig; }
    int64_t SoftCurrencyCostToUnlock() const { return _softCurrencyCostToUnlock; }

private:
    std::string _id;
    std::string analytics_id;
    std::string _name;
    std::string _icon;
    std::string _markerIcon;
    std::string _lockedIcon;
    engine::Ref<data::HandConfig> _handConfig;
    int64_t _softCurrencyCostToUnlock = 0;
};

/// The hand's id; empty for no hand.
const std::string& HandId(const engine::Ref<HandConfig>& hand);

/// Fixed values that the game shares.
struct Constants {
    /// The aimed hand of a rope hand's element; the key is matched without regard to case.
    static std::optional<std::string_view> STRETCH_TO_RIRIR_HAND_MAP(std::string_view ropeHandId);
    /// The rope hand of an aimed hand's element; the key is matched without regard to case.
    static std::optional<std::string_view> RIRIR_TO_STRETCH_HAND_MAP(std::string_view aimedHandId);

    /// Scene tag of the border colliders that rope contacts ignore.
    static constexpr std::string_view ROPE_BORDERS_TAG = "RopeBorder";
    static constexpr int MINUTES_IN_HOUR = 60;
    static constexpr int SECONDS_IN_HOUR = 3600;
    static constexpr int HOURS_IN_DAY = 24;
    static constexpr int TUTORIAL_LEVELS_COUNT = 2;
};

}  // namespace data

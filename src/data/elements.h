#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace enemies {
class Enemy;
}

// Elements, conditions and the small records that several parts of the game exchange.

namespace data {

/// An element (fire, ice, glass...). Identified by its id, not by the asset: two assets with one id are one element.
class Symbol final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("id", _id); }
    const std::string& Id() const { return _id; }
    bool operator==(const Symbol& other) const { return _id == other._id; }

private:
    std::string _id;
};

/// Element equality as the game compares them: an absent element equals only another absent one.
bool SameElement(const Symbol* a, const Symbol* b);
inline bool SameElement(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) {
    return SameElement(a.TryGet(), b.TryGet());
}
/// Hashes an element by its id, so that elements can key maps; an absent element hashes to 0.
struct SymbolHash {
    size_t operator()(const engine::Ref<Symbol>& symbol) const {
        const Symbol* found = symbol.TryGet();
        return found ? std::hash<std::string>()(found->Id()) : 0;
    }
};
struct SymbolEqual {
    bool operator()(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) const { return SameElement(a, b); }
};

/// Two elements, for the tables of fatal and incompatible combinations.
struct SymbolPair {
    engine::Ref<Symbol> First;
    engine::Ref<Symbol> Second;

    void Describe(engine::Fields& fields) {
        fields.Required("First", First);
        fields.Required("Second", Second);
    }
};

/// A table of element pairs: the combinations that kill, or the ones that cancel each other.
class ElementPairs final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("pairs", _pairs); }
    const std::vector<SymbolPair>& Pairs() const { return _pairs; }
    /// Whether the table holds the two elements, in either order.
    bool Contains(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) const;

private:
    std::vector<SymbolPair> _pairs;
};

/// A timed element condition on a target.
struct Condition {
    engine::Ref<Symbol> Element;
    float Duration = 0;  ///< Seconds.
    float fxPower = 0;   ///< Strength of its visual effect.
    float DamagePerSecond = 0;
    bool IsImmobilizing = false;  ///< Holds the target still.
    bool isPersistent = false;    ///< Never runs out.

    void Describe(engine::Fields& fields) {
        fields.Optional("Element", Element);
        fields.Optional("Duration", Duration);
        fields.Optional("fxPower", fxPower);
        fields.Optional("DamagePerSecond", DamagePerSecond);
        fields.Optional("IsImmobilizing", IsImmobilizing);
        fields.Optional("isPersistent", isPersistent);
    }
};

/// A condition that began or ended on an enemy.
struct ConditonMessage {
    ConditonMessage() = default;
    ConditonMessage(engine::Ref<enemies::Enemy> target, data::Condition condition)
        : Target(target), Condition(std::move(condition)) {}

    engine::Ref<enemies::Enemy> Target;
    data::Condition Condition;

    /// Written for tools only: the enemy as its path.
    void Describe(engine::Fields& fields);
};

struct DamageMultiplier {
    engine::Ref<Symbol> Element;
    float Value = 1;

    void Describe(engine::Fields& fields) {
        fields.Optional("Element", Element);
        fields.Optional("Value", Value);
    }
};

/// Per-element damage multipliers of a damageable object.
struct DamageSettings {
    float DefaultMultiplier = 1;
    std::vector<DamageMultiplier> DamageMultipliers;

    /// The value of the first entry for `element`, else DefaultMultiplier.
    float GetMultiplier(const engine::Ref<Symbol>& element) const;

    void Describe(engine::Fields& fields) {
        fields.Optional("DefaultMultiplier", DefaultMultiplier);
        fields.Optional("DamageMultipliers", DamageMultipliers);
    }
};

/// The hash by which animators name their states; animation code compares state hashes with it.
int32_t AnimationStateHash(std::string_view stateName);

/// An animation state named in content; Init turns the names into the hashes that animators report.
struct AnimationState {
    std::string stateName;
    std::string stateEnterName;
    int32_t stateHash = 0;
    int32_t stateEnterHash = 0;

    void Init() {
        stateHash = AnimationStateHash(stateName);
        stateEnterHash = AnimationStateHash(stateEnterName);
    }
    void Describe(engine::Fields& fields) {
        fields.Optional("stateName", stateName);
        fields.Optional("stateEnterName", stateEnterName);
    }
};

/// A placement: position, Euler angles in degrees, scale.
struct TranslationData {
    engine::Vec3 pos{0.0f};
    engine::Vec3 rot{0.0f};
    engine::Vec3 scale{1.0f};

    void Describe(engine::Fields& fields) {
        fields.Optional("pos", pos);
        fields.Optional("rot", rot);
        fields.Optional("scale", scale);
    }
};

/// What the world map's mission popup shows and starts.
struct MissionPopupData {
    int32_t level = 0;  ///< The level number shown: level index + 1.
    std::string description;
    int32_t levelIndex = 0;
    int32_t locationIndex = 0;
    int32_t levelShiftIndex = 0;  ///< The location's level offset inside its world.

    void Describe(engine::Fields& fields) {
        fields.Optional("level", level);
        fields.Optional("description", description);
        fields.Optional("levelIndex", levelIndex);
        fields.Optional("locationIndex", locationIndex);
        fields.Optional("levelShiftIndex", levelShiftIndex);
    }
};

/// Camera placements and fields of view of the guard scene.
struct SigmaGuardLevelData {
    TranslationData sigmaGuardCamera;
    TranslationData playerCameraData;
    TranslationData payupCamera;
    float playerFOV = 60;  ///< Degrees.
    float guardFOV = 60;   ///< Degrees.

    void Describe(engine::Fields& fields) {
        fields.Optional("sigmaGuardCamera", sigmaGuardCamera);
        fields.Optional("playerCameraData", playerCameraData);
        fields.Optional("payupCamera", payupCamera);
        fields.Optional("playerFOV", playerFOV);
        fields.Optional("guardFOV", guardFOV);
    }
};

/// The look of a lobby button that unlocks at a level.
class LockableButtonSettings final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Optional("lockedImg", lockedImg);
        fields.Optional("unlockedImg", unlockedImg);
        fields.Optional("lockedAlpha", lockedAlpha);
        fields.Optional("unlockedAlpha", unlockedAlpha);
        fields.Optional("unlockAtLevel", unlockAtLevel);
        fields.Optional("flipLockedByY", flipLockedByY);
    }

    std::string lockedImg;    ///< Sprite path.
    std::string unlockedImg;  ///< Sprite path.
    float lockedAlpha = 1;
    float unlockedAlpha = 1;
    int32_t unlockAtLevel = 0;
    bool flipLockedByY = false;
};

}  // namespace data

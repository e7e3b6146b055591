#pragma once

#include "data/elements.h"
#include "engine/core/math.h"

#include <cstdint>
#include <span>

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace enemies {

/// An element as hits and conditions carry it; empty for a hit of no element.
using Element = engine::Ref<data::Symbol>;

/// What a hitter struck, so that it can pick its damage amount.
enum class TargetType : int32_t { Creature = 0, Obstacle = 1, ProtectiveElement = 2 };

/// Whatever has health of its own.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual bool IsAlive() const = 0;
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    /// The object that stands for the target; callers search under it, for a body to push for instance.
    virtual engine::SceneObject& Root() const = 0;
};

/// The damage contract that hands, traps and conditions find on a collider they touched. Several receivers may
/// share one Target (every bone of an enemy reports the enemy), so a hitter uses Target as the identity of what it
/// hurt within one hit window.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    /// The health a hit on this object lowers.
    virtual IHealth* Target() = 0;
    virtual TargetType Type() const = 0;
    /// Whether an instant kill is allowed now; ordinary damage kills regardless.
    virtual bool CanDie() const = 0;
    virtual void TakeDamage(float damage) = 0;
    /// A hit of an element; receivers that weigh elements apply their multipliers.
    virtual void TakeDamage(float damage, const Element& element) = 0;
    /// As above; `fxPower` is what the element's look and power gain from this hit.
    virtual void TakeDamage(float damage, const Element& element, float fxPower) = 0;
    virtual void Kill() = 0;
    virtual void Heal(float healValue) = 0;
    virtual void ApplyCondition(const data::Condition& condition) = 0;
    /// In order.
    virtual void ApplyConditions(std::span<const data::Condition> conditions) = 0;
};

/// The grab contract of loose objects that a rope hand picks up and throws.
class ISticky {
public:
    virtual ~ISticky() = default;
    virtual bool isPicked() const = 0;
    virtual void SetIsPicked(bool picked) = 0;
    /// Joins the object to the hand's body.
    virtual void Stick(engine::RigidBody& stickToRb) = 0;
    /// Releases it with an impulse in newton seconds; a smash throws it at the ground.
    virtual void Throw(const engine::Vec3& force, bool thrownBySmash) = 0;
    /// Releases it without a throw.
    virtual void FreeUp() = 0;
};

}  // namespace enemies

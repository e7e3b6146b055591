#pragma once

#include "data/elements.h"
#include "enemies/damage_contracts.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class AnimatorController;
class Collider;
class RigidBody;
}  // namespace engine

namespace foundation {
class AudioEvent;
}

namespace enemies {

class EnemyBody;
class EnemyBone;

/// A piece of an element that flies off as the element loses health.
class ProtectiveElementShard final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Off: kinematic. On: the collider is enabled too.
    void TogglePhysics(bool state);
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);

private:
    /// Held still, touching nothing, until it flies off.
    void OnCreate() override { TogglePhysics(false); }

    engine::Ref<engine::RigidBody> _rigidody;
    engine::Ref<engine::Collider> _collider;
};

/// Armour on a bone (a direct child of it). While it stands it takes every hit on the bone, blocks the bone's
/// conditions and muscle hits, and sheds shards as its health drops; at 0 it breaks and its shards fade away.
class ProtectiveElement : public engine::Component, public IHealth, public IDamagable, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool IsAlive() const override { return _isAlive; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }

    IHealth* Target() override { return this; }
    TargetType Type() const override { return TargetType::ProtectiveElement; }
    bool CanDie() const override { return true; }
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const Element& element) override;
    void TakeDamage(float damage, const Element& element, float fxPower) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void Heal(float healValue) override { _currentHealth += healValue; }
    void ApplyCondition(const data::Condition&) override {}
    void ApplyConditions(std::span<const data::Condition>) override {}

    EnemyBone* Bone() const;
    void SetBone(EnemyBone* owner);
    /// Knocks it off whole: it no longer covers its bone, but does not break.
    virtual void PushInDirection(const engine::Vec3& force);

    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    virtual void Break();

    engine::Ref<engine::RigidBody> elemRb;
    engine::Ref<engine::Collider> elemCollider;

private:
    void DropDueShards();
    void FlyOff(ProtectiveElementShard& shard);
    void StartShardFade();
    void PlayBreakSound();

    float _maxHealth = 50.0f;
    data::DamageSettings _damageSettings;
    std::vector<engine::Ref<ProtectiveElementShard>> _shards;
    bool _gradualBreaking = true;
    float _pushForce = 5.0f;        ///< Newton seconds up on each shard that flies.
    float _fadeoutDelay = 0.8f;     ///< Seconds.
    float _fadeoutDuration = 0.5f;  ///< Seconds.
    engine::Ref<foundation::AudioEvent> _breakSound;
    bool _isAlive = true;
    engine::Ref<EnemyBone> _bone;
    float _currentHealth = 0;
    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    engine::Vec3 _startScale{1.0f};
    int32_t _nextShard = 0;
    bool _hasSound = false;
};

/// A protective element that also gives its enemy a shield-carrying animator controller while it stands.
class Shield final : public ProtectiveElement {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void Break() override;

private:
    engine::Ref<engine::AnimatorController> _animatorController;
    engine::Ref<EnemyBody> _enemyBody;
};

}  // namespace enemies

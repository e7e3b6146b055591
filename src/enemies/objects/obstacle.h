#pragma once

#include "data/elements.h"
#include "data/world_type.h"
#include "enemies/conditions_processor.h"
#include "enemies/damage_contracts.h"
#include "enemies/enemy_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace foundation {
class AudioEvent;
}

namespace data {
class BoxReward;
}

namespace enemies {

/// How a box or a barrel hangs on a rope hand and leaves it: a locked joint to the hand's body, the object's collider
/// off until the sixth physics step so that it does not knock the hand about, and an impulse throw. While flying from
/// a throw the object counts as stuck.
class StickyHold final : public foundation::IFixedUpdatable {
public:
    /// `self` turns to identity local rotation and is jointed to `stickToRb` through `body`.
    void Stick(engine::Transform& self, engine::RigidBody& body, engine::Collider& collider,
               engine::RigidBody& stickToRb);
    void Throw(engine::RigidBody& body, const engine::Vec3& force, bool thrownBySmash);
    /// Destroys the joint, when there is one.
    void FreeUp();
    /// Forgets the wait for the collider: it stays as it is.
    void StopColliderWait();
    void OnSystemFixedUpdate(float deltaTime) override;

    bool isStuck = false;
    bool isPicked = false;
    bool isThrownBySmash = false;

private:
    static constexpr int32_t skipFrames = 6;
    engine::Ref<engine::Collider> collider;
    engine::JointId stickJoint;
    bool enableCollider = false;
    int32_t skippedFrames = 0;
};

/// A loose breakable object on a platform that rope hands grab, throw and smash. It breaks when its health runs out
/// and tells the hub.
class Obstacle : public engine::Component, public IHealth, public IDamagable, public ISticky {
public:
    void Describe(engine::Fields& fields) override;

    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }

    IHealth* Target() override { return this; }
    TargetType Type() const override { return TargetType::Obstacle; }
    bool CanDie() const override { return true; }
    /// Ignored once broken; at 0 or below it breaks and the hub hears of it.
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const Element& element) override;
    void TakeDamage(float damage, const Element& element, float fxPower) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void Heal(float healValue) override { _currentHealth += healValue; }
    void ApplyCondition(const data::Condition&) override {}
    void ApplyConditions(std::span<const data::Condition>) override {}
    virtual void RemoveCondition(const data::Condition&) {}
    virtual void SwitchPersistentCondition(const data::Condition&, bool /*isPersistent*/) {}
    virtual void SwitchToKinematicState(bool state, bool switchRopePhysics) = 0;

    bool IsBroken() const { return _isBroken; }
    engine::Transform* CPParent() const;
    void SetCPParent(engine::Transform* parent);

protected:
    void OnCreate() override { _currentHealth = _maxHealth; }
    virtual void Break() = 0;

    float _maxHealth = 1.0f;
    data::DamageSettings _damageSettings;
    float _currentHealth = 0;

private:
    bool _isBroken = false;
    engine::Ref<engine::SceneObject> _cpParent;
};

/// Marks a solid level piece that breaks a thrown box.
class BoxObstacle final : public engine::Component {};

/// The short coin animation that a broken box leaves.
class Coin final : public foundation::PooledObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;
    /// Adds to the player's soft currency.
    void AddCurrencyAmount(int amountToAdd);

private:
    void OnDisable() override;
    void PlayAnimation();

    float _lifetime = 2.0f;  ///< Seconds.
    engine::Vec3 _startPos{0.0f};
    engine::Vec3 _upPos{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::SceneObject> _coinModel;
    engine::Ref<foundation::AudioEvent> _sound;
    float _timer = 0;
};

/// A wooden crate: takes element conditions while held, hurts the enemies it is thrown at, breaks on hard contact
/// and then pops a coin worth the world's box reward.
class Box final : public Obstacle, public foundation::IUpdatable, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;

    bool isPicked() const override { return hold.isPicked; }
    void SetIsPicked(bool picked) override { hold.isPicked = picked; }
    void Stick(engine::RigidBody& stickToRb) override;
    void Throw(const engine::Vec3& force, bool thrownBySmash) override;
    void FreeUp() override;
    /// Only while held.
    void ApplyCondition(const data::Condition& condition) override;
    void RemoveCondition(const data::Condition& condition) override;
    void SwitchPersistentCondition(const data::Condition& condition, bool isPersistent) override;
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;

    /// Flying from a throw.
    bool IsStuck() const { return hold.isStuck; }
    bool IsThrownBySmash() const { return hold.isThrownBySmash; }
    int32_t BoxRewardCoins() const { return boxReward; }
    ConditionsProcessor& Conditions() { return conditionsProcessor; }

    void OnSystemUpdate(float deltaTime) override;
    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Break() override;
    void OnLevelStarted();
    void OnWorldLevelStarted(data::EWorldType world);
    void PlayEffects(data::Condition condition);
    void UpdateEffects(data::Condition condition);
    void StopEffects(data::Condition condition);

    engine::Ref<engine::Template> _coinPrefab;
    engine::Ref<engine::Template> boxBreakPrefab;
    engine::Ref<foundation::AudioEvent> _breakSound;
    engine::Ref<foundation::AudioEvent> woodHitAudio;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<engine::RigidBody> _mainRigidbody;
    float damage = 0;
    ConditionsProcessor conditionsProcessor;
    std::vector<ConditionFX> _conditionsFX;
    hands::RopeWorldObject ropeWorldObject;
    engine::Ref<data::BoxReward> rewardConfig;
    StickyHold hold;
    int32_t boxReward = 0;
};

}  // namespace enemies

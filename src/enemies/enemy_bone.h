#pragma once

#include "data/elements.h"
#include "enemies/damage_contracts.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Collider;
class Ragdoll;
class RigidBody;
class RopeCollider;
}  // namespace engine

namespace enemies {

class Enemy;
class ProtectiveElement;

/// A piece that breaks off a bone and flies away.
class EnemyShard final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Off: kinematic. On: the collider is enabled too.
    void TogglePhysics(bool state);
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);
    void AddTorque(const engine::Vec3& torque, engine::ForceMode mode);

private:
    void OnCreate() override { TogglePhysics(false); }

    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
};

/// Sits on one bone of an enemy's ragdoll: what hands and traps touch. It weighs element hits by its own
/// multipliers, routes them to the protective element that covers it or else to its enemy, hands hits to the
/// ragdoll's muscle, locks and frees its joint for the body, and carries the contact rules of a thrown enemy.
class EnemyBone final : public engine::Component, public IDamagable, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;

    // Damage.
    IHealth* Target() override;
    TargetType Type() const override { return _hasProtection ? TargetType::ProtectiveElement : TargetType::Creature; }
    bool CanDie() const override;
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const Element& element) override;
    void TakeDamage(float damage, const Element& element, float fxPower) override;
    void Kill() override;
    void Heal(float healValue) override;
    void ApplyCondition(const data::Condition& condition) override;
    void ApplyConditions(std::span<const data::Condition> conditions) override;

    // Forwarded to the enemy.
    void StickTo(engine::RigidBody& stickToRb);
    void FreeUp(bool zerofyBody);
    void ThrewInDirection(const engine::Vec3& force);
    void PushBack(float pushForce);

    // Muscles and forces. Newtons (or as the mode says), world axes unless told.
    void HitMuscle(const engine::Vec3& force);
    void HitMuscle(const engine::Vec3& force, const engine::Vec3& position);
    void ForceHitMuscle(const engine::Vec3& force);
    void ForceHitMuscle(const engine::Vec3& force, const engine::Vec3& position);
    /// In the bone's own axes.
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);
    void AddTorque(const engine::Vec3& torque, engine::ForceMode mode);

    // The ragdoll's joint of this bone to its parent.
    void LockJoint();
    void LimitJoint();
    void FreeJoint();
    void ZerofyBone();

    // Switches.
    void SwitchCollider(bool state);
    void ToggleCollider(bool state);
    void ToggleGravity(bool state);
    void SetTrigger(bool state);
    void SwitchRopePhysics(bool state);
    /// Whether the rope collider collides with ropes of one layer (taken modulo 32; the rope filter has 16).
    void SwitchCollisionWithRope(bool shouldCollide, int ropeLayer);

    // Shards and protection.
    void BreakShards();
    void BreakProtectiveElement();
    void PushProtectiveElement(const engine::Vec3& force);
    /// Pins the bone to a spike tree.
    void PierceToTree(engine::RigidBody& connectToRb, const engine::Vec3& anchor, float massScale);

    Enemy* enemy() const;
    engine::Collider* collider() const;
    engine::RopeCollider* RopeCollider() const;
    /// The ragdoll body of this bone; invalid while the ragdoll is not built.
    engine::BodyId Rigidbody() const;
    bool IsPierced() const { return _isPierced; }
    bool HasShield() const;
    ProtectiveElement* Protection() const;
    /// Covered by a standing protective element.
    bool IsCovered() const;

    engine::Vec3 Position() const;
    void SetPosition(const engine::Vec3& position);
    engine::Vec3 Up() const;
    void SetUp(const engine::Vec3& up);
    engine::Vec3 EulerAngles() const;
    void SetEulerAngles(const engine::Vec3& degrees);
    engine::Vec3 Velocity() const;
    void SetVelocity(const engine::Vec3& velocity);

    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;
    void OnCollisionExit(engine::Collider& own, const engine::Collision& other) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void FindProtection();
    engine::Ragdoll* GetRagdoll() const;
    engine::PhysicsWorld* World() const;
    void SetJointAngular(engine::JointMotion motion);
    float SquaredSpeed() const;
    void ThrownContact(engine::SceneObject& other, const engine::Collision& collision);

    engine::Ref<Enemy> _enemy;
    data::DamageSettings _damageSettings;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<EnemyShard>> _shards;
    engine::Ref<engine::RopeCollider> ropeCollider;
    engine::Bone _bone = engine::Bone::Hips;
    bool _isPierced = false;
    bool _hasProtection = false;
    engine::Ref<ProtectiveElement> _protectiveElement;
    static constexpr float _unPin = 5.0f;
    bool _shardsBroken = false;
    engine::JointId stickJoint;
};

}  // namespace enemies

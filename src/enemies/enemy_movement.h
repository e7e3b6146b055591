#pragma once

#include "engine/core/math.h"
#include "engine/core/timers.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

namespace engine {
class Collider;
class NavMeshAgent;
class Ragdoll;
class RigidBody;
}  // namespace engine

namespace enemies {

/// How an enemy runs at the player: it chases a destination, stops and resumes, slows under glass and ice, and
/// tells when it has arrived (which allows its attack).
class EnemyMovement : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Whether the mover is moving; the enemy mirrors it into its animator.
    const engine::ReactiveProperty<bool>& IsMoving() const { return _isMoving; }
    engine::ReactiveProperty<bool>& IsMoving() { return _isMoving; }
    bool HasDestination() const { return _hasDestination; }

    virtual bool DestReached() const = 0;
    virtual float SpeedModifier() const { return _speedModifier; }
    virtual void SetSpeedModifier(float value) { _speedModifier = value; }
    /// Metres a second.
    virtual float CurrentSpeed() const { return _maxSpeed * SpeedModifier(); }
    /// The transform that moves.
    virtual engine::Transform& Transform() const = 0;
    /// Near its arrival: within a multiple of its arrival distance.
    virtual bool IsDoubleDistanceThresh() const { return false; }
    virtual void SetDestination(const engine::Vec3& dest) = 0;
    virtual void Move() = 0;
    virtual void Stop() = 0;
    virtual void DisablePhysics() = 0;
    virtual void TeleportToStartPoint() = 0;

protected:
    void SetMoving(bool moving) { _isMoving.SetValue(moving); }
    void SetHasDestination(bool has) { _hasDestination = has; }

    float _maxSpeed = 3.0f;          ///< Metres a second.
    float _stoppingDistance = 1.0f;  ///< Metres.
    float _rotationSpeed = 15.0f;

private:
    engine::ReactiveProperty<bool> _isMoving{false};
    bool _hasDestination = false;
    float _speedModifier = 1.0f;
};

/// Walks the enemy over the level's navigation mesh with an agent on its object.
class NavMeshMovement final : public EnemyMovement, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool DestReached() const override { return _destReached; }
    float SpeedModifier() const override { return _speedModifier; }
    void SetSpeedModifier(float value) override;
    engine::Transform& Transform() const override;
    bool IsDoubleDistanceThresh() const override { return distanceLeft <= distanceThresh * multiplier; }
    void SetDestination(const engine::Vec3& dest) override;
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;
    void TeleportToStartPoint() override;

    /// Metres: the arrival distance measured last.
    float DistanceThresh() const { return distanceThresh; }
    float DistanceLeft() const { return distanceLeft; }

    void OnSystemFixedUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    bool AgentUsable() const;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Collider> _collider;
    float multiplier = 3.0f;
    bool _destReached = false;
    float _speedModifier = 1.0f;
    engine::Vec3 _dest{0.0f};
    static constexpr float _distanceError = 0.08f;
    engine::Vec3 startPos{0.0f};
    engine::Quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    float distanceThresh = 0.0f;
    float distanceLeft = 0.0f;
};

/// Moves the enemy by giving its rigid body a velocity toward the destination. The body stands on a solid collider
/// around the enemy's own ragdoll, so it shares the ragdoll's collision group and never pushes its own bones.
class PhysicsMovement final : public EnemyMovement {
public:
    void Describe(engine::Fields& fields) override;

    bool DestReached() const override { return _destReached; }
    engine::Transform& Transform() const override;
    void SetDestination(const engine::Vec3& dest) override;
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;
    void TeleportToStartPoint() override {}

private:
    void OnCreate() override;
    void OnFixedUpdate(float deltaTime) override;
    /// Joins the body to the collision group of the ragdoll under it, which a rebuilt ragdoll renews.
    void ShareRagdollGroup();

    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool _destReached = false;
    engine::Vec3 _dest{0.0f};
    engine::Ref<engine::Ragdoll> _ragdoll;
};

}  // namespace enemies

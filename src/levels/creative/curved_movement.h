#pragma once

#include "enemies/enemy_movement.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"

#include <vector>

namespace engine {
class NavMeshAgent;
class SplineFollower;
class Transform;
}  // namespace engine

namespace levels {

/// Walks an enemy from point to point of a fixed row with its navigation agent, once started; at the last point it
/// keeps that point as its destination.
class CurvedMovement final : public enemies::EnemyMovement {
public:
    void Describe(engine::Fields& fields) override;

    bool DestReached() const override { return _destReached; }
    engine::Transform& Transform() const override;
    /// Ignored while the agent is inactive or disabled, as are Move and Stop.
    void SetDestination(const engine::Vec3& dest) override;
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;
    void TeleportToStartPoint() override {}

    /// Starts the walk along the points.
    void StartAction() { isStarted = true; }
    /// Ends the walk; the next start heads for the first point again.
    void ResetState();

    bool IsStarted() const { return isStarted; }
    int32_t PathIndex() const { return pathIndex; }
    const engine::Vec3& Destination() const { return _dest; }

private:
    void OnCreate() override;
    void OnFixedUpdate(float deltaTime) override;
    bool AgentUsable() const;

    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    bool _destReached = false;
    engine::Vec3 _dest{0.0f};
    engine::Transform* _transform = nullptr;
    bool isStarted = false;
    int32_t pathIndex = 0;
    float _distanceError = 0.08f;  ///< Metres of extra tolerance in the arrival test.
};

/// Runs an enemy along a spline with a follower: moving plays it, stopping pauses it. It never reports an
/// arrival, so the enemy keeps running to the spline's end.
class CurvedMovement_2 final : public enemies::EnemyMovement {
public:
    void Describe(engine::Fields& fields) override;

    bool DestReached() const override { return _destReached; }
    /// The follower's transform: the object that the spline moves.
    engine::Transform& Transform() const override;
    void SetDestination(const engine::Vec3& /*dest*/) override {}
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;
    void TeleportToStartPoint() override {}
    void StartAction() {}
    /// Stops the follower and puts it back at the spline's start.
    void ResetState();

private:
    /// The follower waits until the enemy moves.
    void OnCreate() override;

    engine::Ref<engine::SplineFollower> splineController;
    bool _destReached = false;
};

}  // namespace levels

/*
 * Moves enemies in two ways: one drives a navigation agent through a row of points, the other
 * plays and pauses a spline follower. The agent version advances in OnFixedUpdate, which measures
 * arrival against the destination last accepted by SetDestination and then sends the agent to the
 * next point. Most orders to the agent pass AgentUsable first.
 */
#include "levels/creative/curved_movement.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline_follower.h"

#include <algorithm>

namespace levels {

void CurvedMovement::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("agent", agent);
    fields.Optional("pathPoints", pathPoints);
    fields.Optional("_distanceError", _distanceError);
}

void CurvedMovement::OnCreate() {
    engine::NavMeshAgent& walker = *agent;
    walker.SetSpeed(CurrentSpeed());
    walker.SetAngularSpeed(_rotationSpeed);
    walker.SetStoppingDistance(_stoppingDistance);
    _transform = &walker.Transform();
    ReceiveFrames(engine::FrameCall::FixedUpdate);
}

bool CurvedMovement::AgentUsable() const {
    const engine::NavMeshAgent* walker = agent.TryGet();
    return walker && walker->IsActiveAndEnabled();
}

engine::Transform& CurvedMovement::Transform() const {
    return _transform ? *_transform : Owner().Transform();
}

void CurvedMovement::SetDestination(const engine::Vec3& dest) {
    // A refused call leaves the old destination and arrival flag untouched, so both still belong
    // to the last order the agent got.
    if (!AgentUsable()) return;
    _destReached = false;
    SetHasDestination(true);
    _dest = dest;
    agent->SetDestination(dest);
}

void CurvedMovement::Move() {
    if (!AgentUsable()) return;
    agent->Resume();
}

void CurvedMovement::Stop() {
    if (!AgentUsable()) return;
    SetMoving(false);
    agent->Stop();
    agent->SetVelocity(engine::Vec3(0.0f));
}

void CurvedMovement::DisablePhysics() {
    // Stop has to come before the disabling below, because it does nothing once the agent is
    // disabled.
    Stop();
    if (!agent) return;
    agent->ResetPath();
    agent->SetEnabled(false);
}

void CurvedMovement::ResetState() {
    // The advance adds one before it reads a point, so -1 makes index 0 the next one.
    pathIndex = -1;
    isStarted = false;
    if (AgentUsable()) agent->Stop();
}

void CurvedMovement::OnFixedUpdate(float /*deltaTime*/) {
    if (!isStarted) return;
    const float distance = glm::distance(Transform().Position(), _dest);
    const float radius = agent ? agent->Radius() : 0.0f;
    // A stopping distance of 0.5, a radius of 0.3 and an error of 0.08 count as arrived within
    // 0.88.
    _destReached = distance <= _stoppingDistance + radius + _distanceError;
    if (!_destReached || pathPoints.empty()) return;
    // With three points, index 2 becomes 3 and is cut back to 2, so the last point is sent again.
    pathIndex = std::clamp(pathIndex + 1, 0, static_cast<int32_t>(pathPoints.size()) - 1);
    SetDestination(pathPoints[static_cast<size_t>(pathIndex)]->Transform().Position());
    Move();
}

void CurvedMovement_2::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("splineController", splineController);
}

void CurvedMovement_2::OnCreate() {
    if (splineController) splineController->Pause();
}

engine::Transform& CurvedMovement_2::Transform() const {
    return splineController ? splineController->Owner().Transform() : Owner().Transform();
}

void CurvedMovement_2::Move() {
    if (splineController) splineController->Play();
}

void CurvedMovement_2::Stop() {
    if (splineController) splineController->Pause();
}

void CurvedMovement_2::DisablePhysics() {
    Stop();
}

void CurvedMovement_2::ResetState() {
    if (splineController) splineController->Stop();
}

}  // namespace levels

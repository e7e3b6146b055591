/*
 * Drives an enemy toward a destination, either through a navigation agent or by setting a rigid
 * body's velocity. SetDestination stores the target, Move turns the moving state on, and a fixed
 * step measures the remaining distance and calls Stop on arrival. The agent mover needs a Move
 * call after SetDestination and registers for fixed updates there, while the body mover starts at
 * once. Both keep the destination after Stop, so a later Move can resume.
 */
#include "enemies/enemy_movement.h"

#include "engine/content/fields.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/scene/scene_object.h"

namespace enemies {

void EnemyMovement::Describe(engine::Fields& fields) {
    fields.Optional("_maxSpeed", _maxSpeed);
    fields.Optional("_stoppingDistance", _stoppingDistance);
    fields.Optional("_rotationSpeed", _rotationSpeed);
}

// Navigation mesh ----------------------------------------------------------------------------------------------------

void NavMeshMovement::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("agent", agent);
    fields.Optional("_collider", _collider);
    fields.Optional("multiplier", multiplier);
}

void NavMeshMovement::OnCreate() {
    engine::NavMeshAgent& walker = *agent;
    walker.SetSpeed(CurrentSpeed());
    walker.SetAngularSpeed(_rotationSpeed);
    walker.SetStoppingDistance(_stoppingDistance);
    startPos = walker.Transform().Position();
    startRot = walker.Transform().Rotation();
}

void NavMeshMovement::OnDestroy() {
    // Unregisters directly, since Stop does nothing once the agent is unusable.
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

bool NavMeshMovement::AgentUsable() const {
    const engine::NavMeshAgent* walker = agent.TryGet();
    return walker && walker->IsActiveAndEnabled();
}

engine::Transform& NavMeshMovement::Transform() const {
    return agent ? agent->Transform() : Owner().Transform();
}

// Writes this class's own _speedModifier, which the SpeedModifier override reads, so CurrentSpeed
// agrees with the agent. A maximum of 3 with a value of 0.5 gives 1.5.
void NavMeshMovement::SetSpeedModifier(float value) {
    _speedModifier = value;
    if (agent) agent->SetSpeed(_maxSpeed * value);
}

void NavMeshMovement::SetDestination(const engine::Vec3& dest) {
    // With an unusable agent the request is dropped, not kept for later.
    if (!AgentUsable()) return;
    _destReached = false;
    SetHasDestination(true);
    _dest = dest;
    agent->SetDestination(dest);
}

void NavMeshMovement::Move() {
    if (!AgentUsable() || !HasDestination()) return;
    foundation::UpdateSystem::StartFixedUpdate(*this);
    SetMoving(true);
    agent->Resume();
}

void NavMeshMovement::Stop() {
    if (!AgentUsable()) return;
    SetMoving(false);
    agent->Stop();
    agent->SetVelocity(engine::Vec3(0.0f));
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

void NavMeshMovement::DisablePhysics() {
    if (!agent || !agent->Enabled()) return;
    // Must come before the agent is disabled, because Stop returns early on a disabled one and the
    // moving state would stay on.
    Stop();
    agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    // Needed when the agent is enabled but its object is inactive: Stop then returns before
    // unregistering.
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

// Undoes DisablePhysics at the pose recorded in OnCreate. The agent is left stopped and without a
// path, so it needs a new SetDestination before it walks.
void NavMeshMovement::TeleportToStartPoint() {
    Transform().SetPose(startPos, startRot);
    if (!agent) return;
    agent->SetEnabled(true);
    agent->Stop();
    agent->SetVelocity(engine::Vec3(0.0f));
    agent->ResetPath();
    if (_collider) _collider->SetEnabled(true);
}

void NavMeshMovement::OnSystemFixedUpdate(float /*deltaTime*/) {
    if (!IsMoving().Value()) return;
    distanceLeft = glm::distance(Transform().Position(), _dest);
    // A stopping distance of 1.0 and an agent radius of 0.5 give 1.58. With a multiplier of 3,
    // IsDoubleDistanceThresh then holds up to 4.74.
    distanceThresh = _stoppingDistance + (agent ? agent->Radius() : 0.0f) + _distanceError;
    _destReached = distanceLeft <= distanceThresh;
    if (_destReached) Stop();
}

// Rigid body ---------------------------------------------------------------------------------------------------------

void PhysicsMovement::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("_rigidbody", _rigidbody);
    fields.Optional("_collider", _collider);
}

void PhysicsMovement::OnCreate() {
    ReceiveFrames(engine::FrameCall::FixedUpdate);
    // Only the body moves this enemy: a walking agent that its template also carries would write its transform
    // back onto the navigation mesh every frame.
    if (engine::NavMeshAgent* agent = Owner().GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
}

engine::Transform& PhysicsMovement::Transform() const {
    return Owner().Transform();
}

void PhysicsMovement::SetDestination(const engine::Vec3& dest) {
    _dest = dest;
    SetHasDestination(true);
    _destReached = false;
    Move();
}

void PhysicsMovement::Move() {
    if (!HasDestination()) return;
    SetMoving(true);
    _destReached = false;
}

void PhysicsMovement::Stop() {
    // Clears the vertical speed too, not just the walking part.
    if (_rigidbody) _rigidbody->SetVelocity(engine::Vec3(0.0f));
    SetMoving(false);
}

void PhysicsMovement::DisablePhysics() {
    if (_rigidbody) _rigidbody->SetKinematic(true);
    if (_collider) _collider->SetEnabled(false);
}

// The ragdoll is looked up once, but its group is read on each call. Nothing happens until the
// ragdoll has an active body.
void PhysicsMovement::ShareRagdollGroup() {
    if (!_ragdoll) _ragdoll = Owner().GetComponentInChildren<engine::Ragdoll>();
    const engine::Ragdoll* ragdoll = _ragdoll.TryGet();
    const engine::ActiveRagdoll* bones = ragdoll ? ragdoll->Active() : nullptr;
    if (bones && _rigidbody) _rigidbody->SetIgnoreGroup(bones->IgnoreGroup());
}

void PhysicsMovement::OnFixedUpdate(float deltaTime) {
    // Runs before the moving test, so a standing enemy shares the group as well.
    ShareRagdollGroup();
    if (!IsMoving().Value() || !_rigidbody) return;
    engine::RigidBody& body = *_rigidbody;
    const engine::Vec3 p = body.Transform().Position();
    // Height counts in this distance, although the heading below ignores it.
    if (glm::distance(p, _dest) <= _stoppingDistance) {
        _destReached = true;
        Stop();
        return;
    }
    engine::Vec3 d = _dest - p;
    d.y = 0.0f;
    const float length = glm::length(d);
    // A destination straight above or below leaves no horizontal length; the zero heading avoids a
    // division by zero.
    d = length > 0.00001f ? d / length : engine::Vec3(0.0f);
    const float speed = CurrentSpeed();
    // The body's own vertical speed is kept, so walking does not cancel a fall.
    body.SetVelocity({d.x * speed, body.Velocity().y, d.z * speed});

    // The facing steps toward the heading, a straight move of at most the turn rate.
    const engine::Vec3 forward = body.Transform().Forward();
    const engine::Vec3 difference = d - forward;
    const float step = _rotationSpeed * deltaTime;
    const float gap = glm::length(difference);
    // At a rate of 15 and a 0.02 s step, the facing moves 0.3: from (0, 0, 1) toward (1, 0, 0) it
    // becomes about (0.21, 0, 0.79).
    const engine::Vec3 turned = gap <= step || gap == 0.0f ? d : forward + difference / gap * step;
    // A vector near zero has no direction, so the old facing stays.
    if (glm::length(turned) > 0.00001f) body.Transform().SetForward(turned);
}

}  // namespace enemies

/*
 * Ties a scene object to a body in the physics world and keeps their placements in step. Body()
 * makes the body on demand from settings held in fields. Several setters store a value first and
 * forward it only if a body exists, so what is set early is picked up when the body is made.
 * PullTransform carries outside transform changes into the body and PushTransform carries
 * simulated motion back; the _revision they share tells one kind of change from the other.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

/// Every collider at or below the object, whichever body they belong to now: they find their body again.
void ColliderTreeChanged(SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->MarkDirty();
    }
    for (const auto& child : object.Children()) ColliderTreeChanged(*child);
}

}  // namespace

void RigidBody::Describe(Fields& fields) {
    fields.Optional("mass", _mass);
    fields.Optional("drag", _drag);
    fields.Optional("angularDrag", _angularDrag);
    fields.Optional("useGravity", _gravity);
    fields.Optional("isKinematic", _kinematic);
    fields.Optional("continuous", _continuous);
    fields.Optional("freezePositionX", _freezePosition.x);
    fields.Optional("freezePositionY", _freezePosition.y);
    fields.Optional("freezePositionZ", _freezePosition.z);
    fields.Optional("freezeRotationX", _freezeRotation.x);
    fields.Optional("freezeRotationY", _freezeRotation.y);
    fields.Optional("freezeRotationZ", _freezeRotation.z);
}

// Frozen axes are not part of the description; Body() sets them separately once it has an id.
BodyDesc RigidBody::MakeDesc() const {
    BodyDesc desc;
    desc.type = _kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.pose = {Transform().Position(), Transform().Rotation()};
    desc.mass = _mass;
    desc.linearDamping = _drag;
    desc.angularDamping = _angularDrag;
    desc.gravity = _gravity;
    desc.continuous = _continuous;
    desc.ignoreGroup = _ignoreGroup;
    return desc;
}

BodyId RigidBody::Body() {
    // A body is made at most once until Release or ForgetWorld clears the id. A disabled or dying
    // component hands back an empty id, which callers must test.
    if (!_body && IsActiveAndEnabled() && !IsDestroying()) {
        PhysicsWorld& world = Physics::World();
        _body = world.CreateBody(MakeDesc());
        world.SetFrozenAxes(_body, _freezePosition, _freezeRotation);
        Physics::Register(_body, this);
        Physics::Add(*this);
        // Records the transform the body was built from, so the next PullTransform sees no change
        // and does not move it again.
        _revision = Transform().Revision();
        _scale = Transform().LossyScale();
    }
    return _body;
}

void RigidBody::OnEnable() {
    Body();
    // Comes after Body(), so that colliders looking for their body again can find this one.
    ColliderTreeChanged(Owner());
}

void RigidBody::OnDisable() {
    Release();
    ColliderTreeChanged(Owner());
}

void RigidBody::OnDestroy() {
    Release();
}

void RigidBody::Release() {
    Physics::Remove(*this);
    // With no world left there is no body to destroy, and clearing the id is enough.
    if (PhysicsWorld* world = Physics::Existing()) world->DestroyBody(_body);
    _body = {};
}

// Only drops the id: unlike Release, it neither destroys the body nor removes this component from
// Physics.
void RigidBody::ForgetWorld() {
    _body = {};
}

void RigidBody::SetMass(float mass) {
    _mass = mass;
    if (_body) Physics::World().SetMass(_body, mass);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (_body) Physics::World().SetType(_body, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void RigidBody::SetUseGravity(bool gravity) {
    _gravity = gravity;
    if (_body) Physics::World().SetGravityEnabled(_body, gravity);
}

void RigidBody::SetFrozen(glm::bvec3 position, glm::bvec3 rotation) {
    _freezePosition = position;
    _freezeRotation = rotation;
    if (_body) Physics::World().SetFrozenAxes(_body, position, rotation);
}

void RigidBody::SetIgnoreGroup(uint32_t group) {
    _ignoreGroup = group;
    if (_body) Physics::World().SetIgnoreGroup(_body, group);
}

// Goes through Body(), so even a read can create the body; without one the answer is zero.
Vec3 RigidBody::Velocity() {
    return Body() ? Physics::World().Velocity(_body) : Vec3(0.0f);
}
void RigidBody::SetVelocity(const Vec3& velocity) {
    if (Body()) Physics::World().SetVelocity(_body, velocity);
}
Vec3 RigidBody::AngularVelocity() {
    return Body() ? Physics::World().AngularVelocity(_body) : Vec3(0.0f);
}
void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    if (Body()) Physics::World().SetAngularVelocity(_body, velocity);
}
void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (Body()) Physics::World().AddForce(_body, force, mode);
}
void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    // Turns the force from the body's own axes into world axes, using the simulated rotation
    // rather than the transform's.
    if (Body()) Physics::World().AddForce(_body, Physics::World().GetPose(_body).rotation * force, mode);
}
void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (Body()) Physics::World().AddForceAtPosition(_body, force, position, mode);
}
void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (Body()) Physics::World().AddTorque(_body, torque, mode);
}
bool RigidBody::IsSleeping() {
    return Body() && Physics::World().IsSleeping(_body);
}
void RigidBody::Sleep() {
    if (Body()) Physics::World().Sleep(_body);
}
void RigidBody::WakeUp() {
    if (Body()) Physics::World().WakeUp(_body);
}

void RigidBody::MovePosition(const Vec3& position) {
    if (!Body()) return;
    // Starts from the body's current pose, so the rotation is kept and only the position changes.
    Pose pose = Physics::World().GetPose(_body);
    pose.position = position;
    Physics::World().MoveKinematic(_body, pose);
}

void RigidBody::MoveRotation(const Quat& rotation) {
    if (!Body()) return;
    Pose pose = Physics::World().GetPose(_body);
    pose.rotation = rotation;
    Physics::World().MoveKinematic(_body, pose);
}

Pose RigidBody::InterpolatedPose() const {
    PhysicsWorld* world = Physics::Existing();
    // Being const, this cannot make a body, so without a valid one it answers with the transform.
    if (!world || !world->IsValid(_body)) return {Transform().Position(), Transform().Rotation()};
    return world->InterpolatedPose(_body, Time::FixedAlpha());
}

void RigidBody::PullTransform() {
    if (!_body) return;
    const uint64_t revision = Transform().Revision();
    if (revision == _revision) return;
    _revision = revision;
    const Pose pose{Transform().Position(), Transform().Rotation()};
    PhysicsWorld& world = Physics::World();
    if (_kinematic) {
        world.MoveKinematic(_body, pose);
    } else {
        world.SetPose(_body, pose);
    }
    const Vec3 scale = Transform().LossyScale();
    // Plain movement leaves the colliders alone; only a changed world scale marks them and reports
    // the rescale.
    if (scale != _scale) {
        _scale = scale;
        ColliderTreeChanged(Owner());
        Physics::Rescaled(*this);
    }
}

void RigidBody::PushTransform() {
    // A kinematic body follows the transform, so there is nothing to bring back.
    if (!_body || _kinematic) return;
    const Pose pose = Physics::World().GetPose(_body);
    if (pose.position == Transform().Position() && pose.rotation == Transform().Rotation()) return;
    Transform().SetPose(pose.position, pose.rotation);
    // Takes note of this method's own write; otherwise the next PullTransform would take it for an
    // outside change and set the pose again.
    _revision = Transform().Revision();
}

}  // namespace engine

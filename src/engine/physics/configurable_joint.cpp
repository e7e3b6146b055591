/*
 * Keeps one joint in the physics world for the component's settings. _desc holds the anchors
 * unscaled, and each hand-over to the world scales a copy by the bodies' present scale. A new
 * connected body makes the joint anew through Resolve, while changed settings are written into the
 * living joint. Physics::Rescaled sends the same settings again when a body's scale changes.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ConfigurableJoint::Describe(Fields& fields) {
    fields.Optional("connectedBody", _connected);
    fields.Optional("anchor", _desc.anchor);
    fields.Optional("connectedAnchor", _desc.connectedAnchor);
    fields.Optional("xMotion", _desc.linear[0]);
    fields.Optional("yMotion", _desc.linear[1]);
    fields.Optional("zMotion", _desc.linear[2]);
    fields.Optional("angularXMotion", _desc.angular[0]);
    fields.Optional("angularYMotion", _desc.angular[1]);
    fields.Optional("angularZMotion", _desc.angular[2]);
    fields.Optional("linearLimit", _desc.linearLimit);
    fields.Optional("lowAngularXLimit", _desc.lowAngularX);
    fields.Optional("highAngularXLimit", _desc.highAngularX);
    fields.Optional("angularYLimit", _desc.angularYLimit);
    fields.Optional("angularZLimit", _desc.angularZLimit);
    fields.Optional("massScale", _desc.massScale);
    fields.Optional("connectedMassScale", _desc.connectedMassScale);
    fields.Optional("maxCorrectionSpeed", _desc.maxCorrectionSpeed);
    fields.Optional("enableCollision", _desc.collideConnected);
}

void ConfigurableJoint::SetConnectedBody(RigidBody* body) {
    // Null joins to the world instead.
    _connected = body;
    _dirty = true;
    Physics::Refresh();
}

void ConfigurableJoint::SetSettings(const JointDesc& desc) {
    _desc = desc;
    PhysicsWorld* world = Physics::Existing();
    // With no living joint the settings are only stored, and Resolve reads them when it makes one.
    if (!world || !world->IsValid(_joint)) return;
    // Scaling _desc itself would multiply the scale in again at every call: an anchor of (0, 1, 0)
    // at scale 2 goes out as (0, 2, 0) while _desc keeps (0, 1, 0).
    JointDesc scaled = desc;
    if (RigidBody* own = GetComponent<RigidBody>()) scaled.anchor *= own->Transform().LossyScale();
    if (RigidBody* connected = _connected.TryGet()) scaled.connectedAnchor *= connected->Transform().LossyScale();
    world->SetJointDesc(_joint, scaled);
}

void ConfigurableJoint::SetConnectedAnchor(const Vec3& anchor) {
    JointDesc desc = _desc;
    // Goes through SetSettings on a copy, so that the anchor is scaled on its way to the world.
    desc.connectedAnchor = anchor;
    SetSettings(desc);
}

void ConfigurableJoint::SetMassScale(float massScale) {
    JointDesc desc = _desc;
    desc.massScale = massScale;
    SetSettings(desc);
}

void ConfigurableJoint::OnEnable() {
    Physics::World();
    Physics::Add(*this);
    // Physics::Add does not mark joints dirty as it does colliders, and Refresh passes over those
    // that are not.
    _dirty = true;
    Physics::Refresh();
}

void ConfigurableJoint::OnDisable() {
    Release();
    Physics::Remove(*this);
}

void ConfigurableJoint::OnDestroy() {
    Release();
    Physics::Remove(*this);
}

void ConfigurableJoint::Release() {
    // Existing rather than World, so that taking a joint down never creates a world.
    if (PhysicsWorld* world = Physics::Existing()) world->DestroyJoint(_joint);
    _joint = {};
}

void ConfigurableJoint::ForgetWorld() {
    _joint = {};
}

void ConfigurableJoint::Resolve() {
    Release();
    // Cleared before the checks, so a joint that cannot be made logs its error once and not at
    // every Refresh; enabling it again or setting a connected body tries anew.
    _dirty = false;
    if (!IsActiveAndEnabled() || IsDestroying()) return;
    RigidBody* own = GetComponent<RigidBody>();
    if (!own || !own->Body()) {
        Log::Error("configurable_joint.cpp: Resolve: {} has no enabled RigidBody to join", Owner().Path());
        return;
    }
    RigidBody* connected = _connected.TryGet();
    // A connected body that is gone or was never set gives the empty id, and its anchor then goes
    // unscaled.
    const BodyId other = connected ? connected->Body() : BodyId{};
    // Anchors are in the bodies' scaled spaces.
    JointDesc scaled = _desc;
    scaled.anchor *= own->Transform().LossyScale();
    if (connected) scaled.connectedAnchor *= connected->Transform().LossyScale();
    _joint = Physics::World().CreateJoint(own->Body(), other, scaled);
}

}  // namespace engine

#include "hands/rope/rope_grabbable.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/scene/scene_object.h"

namespace hands {

namespace {

/// A muscle hit acts for one physics step; a throw's momentum is its force over that step, times this.
constexpr float kThrowHitScale = 100.0f;

/// The joint that holds what a hand carries: every motion locked, corrections capped so a grab made far from its
/// rest pulls in, and the hand weighted so the held thing follows it.
engine::JointDesc HoldJoint(const engine::Vec3& connectedAnchor, float handMassScale) {
    engine::JointDesc joint;
    joint.connectedAnchor = connectedAnchor;
    joint.angular = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
    joint.connectedMassScale = handMassScale;
    joint.maxCorrectionSpeed = 8.0f;
    return joint;
}

void DropJoint(engine::JointId& joint) {
    if (engine::PhysicsWorld* world = engine::Physics::Existing(); world && joint) world->DestroyJoint(joint);
    joint = {};
}

}  // namespace

RopeGrabbable* RopeGrabbable::Of(const engine::Collider& collider) {
    return collider.Owner().GetComponentInParent<RopeGrabbable>();
}

// A loose body
// ---------------------------------------------------------------------------------------------------------

void GrabbableBody::Describe(engine::Fields& fields) {
    fields.Optional("body", body);
    fields.Optional("handAnchor", handAnchor);
}

bool GrabbableBody::CanBeGrabbed() const {
    return !_held && IsActiveAndEnabled() && (body || GetComponent<engine::RigidBody>());
}

void GrabbableBody::Stick(engine::RigidBody& hand) {
    engine::RigidBody* own = body ? body.TryGet() : GetComponent<engine::RigidBody>();
    if (!own || !own->Body() || !hand.Body()) return;
    FreeUp();
    own->SetKinematic(false);
    _joint = engine::Physics::World().CreateJoint(own->Body(), hand.Body(), HoldJoint(handAnchor, 0.1f));
    _held = true;
}

void GrabbableBody::FreeUp() {
    DropJoint(_joint);
    _held = false;
}

void GrabbableBody::Throw(const engine::Vec3& impulse) {
    engine::RigidBody* own = body ? body.TryGet() : GetComponent<engine::RigidBody>();
    if (own) own->AddForce(impulse, engine::ForceMode::Impulse);
}

void GrabbableBody::OnDisable() {
    FreeUp();
}

// A ragdoll
// ------------------------------------------------------------------------------------------------------------

void GrabbableRagdoll::Describe(engine::Fields& fields) {
    fields.Optional("ragdoll", ragdoll);
    fields.Optional("handMassScale", handMassScale);
}

bool GrabbableRagdoll::CanBeGrabbed() const {
    const engine::Ragdoll* own = ragdoll ? ragdoll.TryGet() : GetComponent<engine::Ragdoll>();
    return !_held && IsActiveAndEnabled() && own && own->Active() && own->State() == engine::RagdollState::Alive;
}

void GrabbableRagdoll::SetTouched(const engine::Collider& collider) {
    const engine::Ragdoll* own = ragdoll ? ragdoll.TryGet() : GetComponent<engine::Ragdoll>();
    if (!own) return;
    for (int bone = 0; bone < engine::kBoneCount; ++bone) {
        if (own->BoneObject(engine::Bone(bone)) == &collider.Owner()) _bone = bone;
    }
}

void GrabbableRagdoll::Stick(engine::RigidBody& hand) {
    engine::Ragdoll* own = ragdoll ? ragdoll.TryGet() : GetComponent<engine::Ragdoll>();
    if (!own || !own->Active() || !hand.Body()) return;
    FreeUp();
    const engine::BodyId bone = own->Active()->BodyOf(engine::Bone(_bone));
    engine::PhysicsWorld& world = engine::Physics::World();
    // Held where it was touched, so the grab does not snap the figure; the hand leads.
    const engine::Vec3 anchor = world.GetPose(hand.Body()).Inverse() * world.GetPose(bone).position;
    engine::JointDesc joint = HoldJoint(anchor, handMassScale);
    joint.angular = {engine::JointMotion::Free, engine::JointMotion::Free, engine::JointMotion::Free};
    _joint = world.CreateJoint(bone, hand.Body(), joint);
    _held = true;
}

void GrabbableRagdoll::FreeUp() {
    DropJoint(_joint);
    _held = false;
}

void GrabbableRagdoll::Throw(const engine::Vec3& force) {
    engine::Ragdoll* own = ragdoll ? ragdoll.TryGet() : GetComponent<engine::Ragdoll>();
    if (!own || !own->Active()) return;
    // Limp, with the momentum of a one-step hit of the force shared by every bone, so the figure flies whole.
    own->SetState(engine::RagdollState::Dead);
    const engine::Vec3 impulse = force * kThrowHitScale * engine::PhysicsWorld::kStep / float(engine::kBoneCount);
    engine::PhysicsWorld& world = engine::Physics::World();
    for (int bone = 0; bone < engine::kBoneCount; ++bone)
        world.AddForce(own->Active()->BodyOf(engine::Bone(bone)), impulse, engine::ForceMode::Impulse);
}

void GrabbableRagdoll::Hit(const engine::Vec3& force, const engine::Vec3& point) {
    engine::Ragdoll* own = ragdoll ? ragdoll.TryGet() : GetComponent<engine::Ragdoll>();
    if (own) own->HitMuscle(engine::Bone(_bone), force, point, 5.0f);
}

void GrabbableRagdoll::OnDisable() {
    FreeUp();
}

}  // namespace hands

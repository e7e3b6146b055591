/*
 * Carries out an enemy's physical and visible changes on its ragdoll, bones, joints, animator and
 * effects. Bone switches fan one call out over _allBones, while the root, spine and head are also
 * addressed directly. The stick methods go through StickBone, which leaves one joint handle in
 * stickJoint; Pierce and ShiftPierced adjust that joint, and FreeUp destroys it and lets the
 * ragdoll's own joints move again. Glass and ice power meet in CheckFreezeState, the one place
 * that changes _isFrozen, and it makes the ragdoll kinematic or active to match.
 */
#include "enemies/enemy_body.h"

#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/enemy_fx.h"
#include "enemies/fx/feedback.h"
#include "enemies/protective_element.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <limits>

namespace enemies {

using engine::Vec3;

void ConditionFX::Describe(engine::Fields& fields) {
    fields.Required("Element", Element);
    fields.Required("FX", FX);
}

void EnemyBody::Describe(engine::Fields& fields) {
    fields.Optional("moveToRagdollTarget", moveToRagdollTarget);
    fields.Optional("_freezingGlassPower", _freezingGlassPower);
    fields.Optional("_freezingIcePower", _freezingIcePower);
    fields.Optional("getUpDelay", getUpDelay);
    fields.Optional("getUpDelayWaterBigEnemy", getUpDelayWaterBigEnemy);
    fields.Required("_self", _self);
    fields.Optional("_defaultController", _defaultController);
    fields.Optional("_animator", _animator);
    fields.Optional("_renderer", _renderer);
    fields.Optional("extraRenderers", extraRenderers);
    fields.Optional("_deadMaterial", _deadMaterial);
    fields.Required("_ragdoll", _ragdoll);
    // The root, spine and head bones are required: RootBone(), MiddleSpine(), Head() and the joint
    // methods dereference them without a null check.
    fields.Required("_rootBone", _rootBone);
    fields.Required("_middleSpine", _middleSpine);
    fields.Required("_head", _head);
    fields.Optional("lHand", lHand);
    fields.Optional("rHand", rHand);
    fields.Optional("_allBones", _allBones);
    fields.Optional("_conditionsFX", _conditionsFX);
    fields.Optional("_glassFX", _glassFX);
    fields.Optional("_dissolveFX", _dissolveFX);
    fields.Optional("_iceFX", _iceFX);
    fields.Optional("_fireFX", _fireFX);
    fields.Optional("_fireRopeFX", _fireRopeFX);
    fields.Optional("_inkFX", _inkFX);
    fields.Optional("fadeoutFX", fadeoutFX);
    fields.Optional("bloodPrefab", bloodPrefab);
    fields.Optional("stickAnchor", stickAnchor);
    fields.Optional("pierceAnchor", pierceAnchor);
    fields.Optional("treeLegAnchor", treeLegAnchor);
    fields.Optional("enablePreprocessing", enablePreprocessing);
    fields.Optional("iceCrackFx", iceCrackFx);
    fields.Optional("contactCollider", contactCollider);
}

void EnemyBody::OnCreate() {
    if (_ragdoll) {
        _ragdoll->SetGetUpDelay(getUpDelay);
        // OnDestroy removes this same pair of object and method, so the two calls must stay
        // matched.
        _ragdoll->GettingUp.Add(this, &EnemyBody::OnGettingUp);
    }
    // A configured default wins. Otherwise the controller the animator starts with is remembered,
    // so that SetDefaultAnimatorController can bring it back after a swap.
    if (_animator && !_defaultController) _defaultController = _animator->Controller();
    if (contactCollider) contactCollider->SetEnabled(false);
    // Every sign of a condition starts off.
    StopAllFxs();
}

void EnemyBody::OnDestroy() {
    // TryGet covers a ragdoll that is gone before this component; one that still exists must not
    // keep a destroyed listener.
    if (engine::Ragdoll* ragdoll = _ragdoll.TryGet()) ragdoll->GettingUp.Remove(this, &EnemyBody::OnGettingUp);
}

void EnemyBody::OnGettingUp() {
    // The mover is brought to the ragdoll before the get-up animation is triggered, so the enemy
    // rises where it lies. This step does not need an animator, hence its place ahead of the
    // check.
    FollowWithMover();
    if (!_animator) return;
    _animator->SetBool("IsFalling", false);
    _animator->SetTrigger("GetUp");
}

void EnemyBody::FollowWithMover() {
    // The ragdoll stands up where it lies; the enemy's mover, above it, goes there too and the ragdoll's root sits
    // on the mover again.
    engine::Ragdoll* ragdoll = _ragdoll.TryGet();
    engine::Transform* mover = ragdoll ? ragdoll->Transform().Parent() : nullptr;
    if (!mover) return;
    // The ragdoll is a child of the mover, so its world pose has to be read before the mover is
    // moved; read afterwards, it would already be shifted. With the mover at that pose, a zero
    // local position and identity rotation put the ragdoll back where it was.
    const Vec3 position = ragdoll->Transform().Position();
    const engine::Quat rotation = ragdoll->Transform().Rotation();
    mover->SetPose(position, rotation);
    ragdoll->Transform().SetLocalPose(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

EnemyBone& EnemyBody::RootBone() const {
    return *_rootBone;
}
EnemyBone& EnemyBody::Head() const {
    return *_head;
}
EnemyBone& EnemyBody::MiddleSpine() const {
    return *_middleSpine;
}
engine::Ragdoll* EnemyBody::GetRagdoll() const {
    return _ragdoll.TryGet();
}
engine::Transform* EnemyBody::ModelRoot() const {
    // Without an animator there is no figure to place, even if the hips exist. With one, the
    // animator's own transform stands in for missing hips.
    if (!_animator) return nullptr;
    EnemyBone* hips = _rootBone.TryGet();
    return hips ? &hips->Transform() : &_animator->Transform();
}
engine::PhysicsWorld* EnemyBody::World() const {
    // May be null when no physics world exists, so callers test the result before use.
    return engine::Physics::Existing();
}

// Ragdoll state and mode ---------------------------------------------------------------------------------------------

void EnemyBody::Stun() {
    // A stun is the ragdoll's Dead state plus rope physics off on the bones. BreakStun changes
    // only the ragdoll state, so rope physics has to be switched on separately.
    SwitchBodyState(engine::RagdollState::Dead);
    SwitchRopePhysics(false);
}
void EnemyBody::BreakStun() {
    SwitchBodyState(engine::RagdollState::Alive);
}
void EnemyBody::Freeze() {
    SwitchBodyState(engine::RagdollState::Frozen);
}
void EnemyBody::SwitchBodyState(engine::RagdollState state) {
    if (_ragdoll) _ragdoll->SetState(state);
}

void EnemyBody::SetKinematic(bool state) {
    // The flag starts true, so a first call with true sends nothing to the ragdoll. It records
    // calls made here only: DisablePhysics, EnablePhysics and DisableBody set the mode without
    // touching it.
    if (state == _isKinematic) return;
    _isKinematic = state;
    if (_ragdoll) _ragdoll->SetMode(state ? engine::RagdollMode::Kinematic : engine::RagdollMode::Active);
}

void EnemyBody::DisablePhysics() {
    // Kinematic mode stops the simulation from driving the bones, and switching the colliders off
    // as well keeps other bodies from hitting them.
    if (_ragdoll) _ragdoll->SetMode(engine::RagdollMode::Kinematic);
    SwitchColliders(false);
}
void EnemyBody::EnablePhysics() {
    if (_ragdoll) _ragdoll->SetMode(engine::RagdollMode::Active);
    SwitchColliders(true);
}
void EnemyBody::DisableBody() {
    if (_ragdoll) _ragdoll->SetMode(engine::RagdollMode::Disabled);
}

void EnemyBody::PushBack(const Vec3& newPos, const engine::Quat& newRot) {
    if (!_ragdoll) return;
    // With moveToRagdollTarget set, the mover must follow the teleport, or the ragdoll would end
    // up away from its parent. Without it the mover stays where it is.
    _ragdoll->Teleport(newPos, newRot, moveToRagdollTarget);
    if (moveToRagdollTarget) FollowWithMover();
}

void EnemyBody::StandAt(const Vec3& position, const engine::Quat& rotation) {
    if (!_ragdoll) return;
    _ragdoll->StandAt(position, rotation);
    // Unlike in PushBack, the mover follows whatever moveToRagdollTarget says.
    FollowWithMover();
}

void EnemyBody::ForceLoseBalanceEvent() {
    engine::Ragdoll* ragdoll = _ragdoll.TryGet();
    if (!ragdoll) return;
    // Raises the regain-balance event, despite the method's name. If the ragdoll has an active
    // part, the event goes out through that part; otherwise it is raised on the ragdoll directly.
    if (ragdoll->Active())
        ragdoll->Active()->RaiseRegainBalance();
    else
        ragdoll->RegainBalance.Raise();
}

void EnemyBody::WaterBigEnemyGetUpDelay() {
    // With the default values this doubles the delay from 1.5 to 3 seconds, until
    // DefaultGetUpDelay restores it. The flag lets others ask which delay is in force.
    _appliedWaterGetUpDelay = true;
    if (_ragdoll) _ragdoll->SetGetUpDelay(getUpDelayWaterBigEnemy);
}
void EnemyBody::DefaultGetUpDelay() {
    _appliedWaterGetUpDelay = false;
    if (_ragdoll) _ragdoll->SetGetUpDelay(getUpDelay);
}

void EnemyBody::Revive() {
    ForceLoseBalanceEvent();
    StopAllFxs();
}

// Bones --------------------------------------------------------------------------------------------------------------

void EnemyBody::ToggleGravity(bool state) {
    // As in the other loops here, empty entries are skipped, and a bone missing from _allBones is
    // not switched, even if it is the root, spine or head.
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->ToggleGravity(state);
}
void EnemyBody::SetTrigger(bool state) {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->SetTrigger(state);
}
void EnemyBody::SwitchColliders(bool state) {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->SwitchCollider(state);
}
void EnemyBody::SwitchRopePhysics(bool state) {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->SwitchRopePhysics(state);
}
void EnemyBody::SwitchCollisionWithRope(bool shouldCollide, int ropeLayer) {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->SwitchCollisionWithRope(shouldCollide, ropeLayer);
}
void EnemyBody::ResetVelocity() {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->ZerofyBone();
}
void EnemyBody::ZerofyBody(bool /*isDead*/) {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->ZerofyBone();
}
void EnemyBody::BreakShards() {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->BreakShards();
}
void EnemyBody::BreakProtectiveElements() {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->BreakProtectiveElement();
}

void EnemyBody::PushShield(const Vec3& pushForce) {
    // At most one shield is pushed: the left hand's if it has one, else the right hand's.
    if (lHand && lHand->HasShield())
        lHand->PushProtectiveElement(pushForce);
    else if (rHand && rHand->HasShield())
        rHand->PushProtectiveElement(pushForce);
}

// Joints -------------------------------------------------------------------------------------------------------------

void EnemyBody::StickBone(EnemyBone& bone, engine::RigidBody& connectToRb, bool noRotation, const Vec3& anchor) {
    engine::PhysicsWorld* world = World();
    if (!world) return;
    engine::JointDesc desc;
    desc.connectedAnchor = anchor;
    // This limit matters only when noRotation is false, since the X axis is then Limited; with
    // noRotation all three angular axes are Locked.
    desc.highAngularX = 30.0f;
    desc.linear = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
    desc.angular = {noRotation ? engine::JointMotion::Locked : engine::JointMotion::Limited,
                    engine::JointMotion::Locked, engine::JointMotion::Locked};
    // Made far from satisfied, the joint draws the bone in rather than snapping it.
    desc.maxCorrectionSpeed = enablePreprocessing ? 20.0f : 10.0f;
    // stickJoint holds a single handle, and it is the only joint that Pierce, ShiftPierced and
    // FreeUp can reach. Call FreeUp before sticking the body to something else.
    stickJoint = world->CreateJoint(bone.Rigidbody(), connectToRb.Body(), desc);
}

void EnemyBody::StickHips(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll) {
    StickBone(*_rootBone, connectToRb, noRotation, stickAnchor);
    if (freezeRagdoll) FreezeRagdoll();
}
void EnemyBody::StickToChest(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll) {
    StickBone(*_middleSpine, connectToRb, noRotation, stickAnchor);
    if (freezeRagdoll) FreezeRagdoll();
}
void EnemyBody::Stick(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll) {
    StickBone(*_head, connectToRb, noRotation, stickAnchor);
    if (freezeRagdoll) FreezeRagdoll();
}
void EnemyBody::StickTree(engine::RigidBody& connectToRb, bool noRotation) {
    StickBone(*_rootBone, connectToRb, noRotation, treeLegAnchor);
}

void EnemyBody::Pierce(engine::RigidBody& connectToRb, bool noRotation, float anchorOffset, float massScale,
                       bool freezeRagdoll) {
    // The pierced head stops colliding with ropes while it hangs on the joint; ThrewInDirection
    // turns this back on for a living enemy.
    _head->SwitchRopePhysics(false);
    StickBone(*_head, connectToRb, noRotation, pierceAnchor);
    if (freezeRagdoll) FreezeRagdoll();
    engine::PhysicsWorld* world = World();
    if (!world || !world->IsValid(stickJoint)) return;
    engine::JointDesc desc = world->GetJointDesc(stickJoint);
    // Moves the anchor further along its own direction: an anchor of (0, 0, 0.5) with an offset of
    // 0.2 becomes (0, 0, 0.7). The length test is needed because normalizing a zero vector gives
    // NaN, which would spoil the joint.
    if (glm::length(pierceAnchor) > 0.00001f) desc.connectedAnchor += glm::normalize(pierceAnchor) * anchorOffset;
    desc.massScale = massScale;
    world->SetJointDesc(stickJoint, desc);
}

void EnemyBody::ShiftPierced(float anchorOffset) {
    engine::PhysicsWorld* world = World();
    if (!world || !world->IsValid(stickJoint)) return;
    engine::JointDesc desc = world->GetJointDesc(stickJoint);
    // Counted from pierceAnchor and not from the current anchor, so shifts do not add up: with the
    // default anchor, 0.2 and then 0.3 end at z 0.8, not 1.0.
    desc.connectedAnchor = pierceAnchor + Vec3(0.0f, 0.0f, 1.0f) * anchorOffset;
    world->SetJointDesc(stickJoint, desc);
}

void EnemyBody::FreeUp() {
    engine::PhysicsWorld* world = World();
    // Without a valid joint this does nothing, which makes a repeated call harmless;
    // UnfreezeRagdoll then does not run from here either.
    if (!world || !world->IsValid(stickJoint)) return;
    world->DestroyJoint(stickJoint);
    stickJoint = {};
    UnfreezeRagdoll();
}

void EnemyBody::FreezeRagdoll() {
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->LockJoint();
    ragdollFrozen = true;
}

void EnemyBody::UnfreezeRagdoll() {
    // The flag keeps joints that FreezeRagdoll never locked from being rewritten.
    if (!ragdollFrozen) return;
    for (const engine::Ref<EnemyBone>& bone : _allBones)
        if (bone) bone->LimitJoint();
    // Must come after the loop, which would otherwise leave a root bone listed in _allBones
    // Limited instead of Free.
    _rootBone->FreeJoint();
    ragdollFrozen = false;
}

void EnemyBody::ThrewInDirection(const Vec3& force, bool isDead) {
    if (isDead) {
        _rootBone->AddForce(force, engine::ForceMode::Impulse);
        return;
    }
    // A living enemy is hit through its muscles, and EnemyBone::HitMuscle ignores the blow while
    // the root bone is covered by a living protective element.
    _rootBone->HitMuscle(force * 100.0f);
    if (_head->RopeCollider() && !_head->RopeCollider()->Enabled()) _head->SwitchRopePhysics(true);
}

// Powers and effects -------------------------------------------------------------------------------------------------

void EnemyBody::SetAnimatorSpeed(float speed) {
    if (_animator) _animator->SetSpeed(speed);
}

void EnemyBody::SetGlassPower(float power) {
    // Power and animation speed run opposite ways: a power of 0.25 leaves the animator at 0.75.
    // The clamped value has to be stored before CheckFreezeState, which reads it.
    _glassPower = std::clamp(power, 0.0f, 1.0f);
    SetAnimatorSpeed(1.0f - power);
    if (_glassFX) _glassFX->SetPower(power);
    CheckFreezeState();
}

void EnemyBody::SetIcePower(float power) {
    _icePower = std::clamp(power, 0.0f, 1.0f);
    SetAnimatorSpeed(1.0f - power);
    if (_iceFX) _iceFX->SetPower(power);
    CheckFreezeState();
}

void EnemyBody::CheckFreezeState() {
    // Either power is enough by itself and they are not summed. With thresholds of 0.95, ice at
    // 0.96 freezes the body, while ice and glass at 0.5 each do not.
    const bool frozen = _freezingIcePower <= _icePower || _freezingGlassPower <= _glassPower;
    if (frozen == _isFrozen) return;
    _isFrozen = frozen;
    SetKinematic(frozen);
    OnFrozen.Raise();
    // At a power of 0.95 the setter has just asked for a speed of 0.05, so a body entering the
    // frozen state is stopped completely here. On thawing, the setter's speed stands.
    if (frozen) SetAnimatorSpeed(0);
}

void EnemyBody::SetFirePower(float power) {
    _firePower = std::clamp(power, 0.0f, 1.0f);
    if (_fireFX) _fireFX->SetPower(_firePower);
}
void EnemyBody::SetRopeFirePower(float power) {
    // Shares _firePower with SetFirePower, so the later of the two calls decides what FirePower()
    // returns; only the effect that shows it differs.
    _firePower = std::clamp(power, 0.0f, 1.0f);
    if (_fireRopeFX) _fireRopeFX->SetPower(_firePower);
}
void EnemyBody::SetInkPower(float power) {
    _inkPower = std::clamp(power, 0.0f, 1.0f);
    if (_inkFX) _inkFX->SetPower(_inkPower);
}

void EnemyBody::ResetState() {
    constexpr float tiny = std::numeric_limits<float>::min();
    // Going through the setters also restores the animator speed and rechecks freezing. A body
    // frozen by both powers stays frozen after the glass reset and thaws on the ice reset, so
    // OnFrozen is raised once.
    if (_glassPower > tiny) SetGlassPower(0);
    if (_icePower > tiny) SetIcePower(0);
    if (_firePower > 0) {
        _firePower = 0;
        if (_fireFX) _fireFX->SetPower(0);
    }
}

void EnemyBody::ToggleEffect(const Element& element, bool state, bool forceStop) {
    for (const ConditionFX& entry : _conditionsFX) {
        EnemyFX* fx = entry.FX.TryGet();
        // Every entry of the element is switched, so one element may have several effects; entries
        // without an effect are passed over. forceStop counts only when state is false.
        if (!fx || !data::SameElement(entry.Element, element)) continue;
        if (state)
            fx->Play();
        else if (forceStop)
            fx->ForceStop();
        else
            fx->Stop();
    }
}

void EnemyBody::UpdateEffect(const Element& element) {
    for (const ConditionFX& entry : _conditionsFX) {
        if (!data::SameElement(entry.Element, element)) continue;
        if (EnemyFX* fx = entry.FX.TryGet()) fx->OnUpdate();
        // Only the first entry of the element is updated, and the search ends there even if that
        // entry has no effect.
        return;
    }
}

void EnemyBody::StopAllFxs() {
    for (const ConditionFX& entry : _conditionsFX)
        if (EnemyFX* fx = entry.FX.TryGet()) fx->ForceStop();
}

void EnemyBody::ApplyConditionFxPower(const Element& element, float fxPower) {
    for (const ConditionFX& entry : _conditionsFX) {
        if (!data::SameElement(entry.Element, element)) continue;
        // Both sides are compared as EnemyFX pointers, so the test asks whether this entry's
        // effect is the very object in _fireFX.
        const bool fire = _fireFX && entry.FX.TryGet() == static_cast<EnemyFX*>(_fireFX.TryGet());
        // The power is added through the enemy, not set on this body: 0.3 plus an fxPower of 0.2
        // asks for 0.5. A dissolved enemy takes no more fire.
        if (fire && _self && !_self->IsDissolved()) _self->SetFirePower(_self->FirePower() + fxPower);
        return;
    }
}

void EnemyBody::RemoveFireFX() {
    if (_fireFX) _fireFX->Stop();
}

void EnemyBody::ToggleMovement(bool state) {
    if (_animator) _animator->SetBool("IsMoving", state);
}

void EnemyBody::ToggleFalling(bool state) {
    if (_animator) _animator->SetBool("IsFalling", state);
}

void EnemyBody::ToggleAttack(bool state) {
    if (_animator) _animator->SetBool("IsAttacking", state);
}

void EnemyBody::Dissolve() {
    DisablePhysics();
    // Protection goes before the shards, because a bone still covered by a living element refuses
    // to break its shards.
    BreakProtectiveElements();
    BreakShards();
    SetAnimatorSpeed(0);
    if (_dissolveFX) _dissolveFX->Play();
}

void EnemyBody::AlphaDissolve() {
    DisablePhysics();
    BreakProtectiveElements();
    BreakShards();
    SetAnimatorSpeed(0);
    if (fadeoutFX) fadeoutFX->Play();
}

void EnemyBody::ApplyDeadAppearance() {
    const engine::MaterialAsset* dead = _deadMaterial.TryGet();
    if (!dead) return;
    auto swap = [&](engine::ModelRenderer* renderer) {
        if (!renderer) return;
        // A renderer that reports no materials still gets one slot. All its slots share the one
        // dead material, so a change to that material shows on each of them.
        const size_t count = std::max<size_t>(1, renderer->MaterialCount());
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(count, dead->Shared()));
    };
    swap(_renderer.TryGet());
    for (const engine::Ref<engine::ModelRenderer>& renderer : extraRenderers) swap(renderer.TryGet());
}

void EnemyBody::SetAnimatorController(const engine::Ref<engine::AnimatorController>& controller) {
    // A missing controller is ignored and the current one stays, so SetDefaultAnimatorController
    // has no effect when no default was configured or found.
    if (_animator && controller) _animator->SetController(controller);
}

void EnemyBody::SetDefaultAnimatorController() {
    SetAnimatorController(_defaultController);
}

void EnemyBody::PlayBloodHit(const Vec3& pos, const engine::Quat& rot) {
    PlayEffectAt(bloodPrefab, pos, rot);
}

void EnemyBody::IceCrackFx() {
    PlayEffectAt(iceCrackFx, _rootBone->Position());
}

}  // namespace enemies

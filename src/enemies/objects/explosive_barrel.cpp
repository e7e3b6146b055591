/*
 * A barrel that can be carried, thrown and blown up, with the model that falls to pieces when it
 * does. Collisions decide whether to call Explode, which takes the barrel's whole remaining
 * health; Activate then carries out the blast. Explosion breaks the model, shuts off the barrel's
 * physics and damages what lies in the radius. The model fades its shards over several updates and
 * raises OnShardsDisappeared at the end, on which the barrel deactivates its object. The reset
 * puts shards, collider, renderer and body back, ready for another break.
 */
#include "enemies/objects/explosive_barrel.h"

#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/render/renderable.h"
#include "foundation/audio/audio_event.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/fx/beam_fx.h"
#include "hands/fx/particle_fx.h"

#include "data/platform.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/feedback.h"
#include "enemies/objects/obstacle.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"
#include "levels/control_point.h"

#include <algorithm>

namespace enemies {

using engine::Vec3;
using foundation::ReferencingUtility;

// Shards -------------------------------------------------------------------------------------------------------------

void ShardData::Describe(engine::Fields& fields) {
    fields.Required("shard", shard);
    fields.Optional("rigidbody", rigidbody);
    fields.Optional("StartParent", StartParent);
    fields.Optional("StartPosition", StartPosition);
    fields.Optional("StartRotation", StartRotation);
}

// Fills just what content left empty. If content names a StartParent, the pose from content is
// kept along with it, since position and rotation are local to that parent. The shard must still
// stand in its unbroken place when this runs.
void ShardData::Capture() {
    engine::SceneObject* object = shard.TryGet();
    if (!object) return;
    if (!rigidbody) rigidbody = object->GetComponent<engine::RigidBody>();
    if (!StartParent) {
        StartParent = object->Parent();
        StartPosition = object->Transform().LocalPosition();
        StartRotation = object->Transform().LocalRotation();
    }
    captured = true;
}

// The parent comes first because the pose is local to it. The scale has to be set back as well,
// since the fade-out leaves it near zero, and the body turns kinematic so that the shard stays in
// place.
void ShardData::Restore() {
    engine::SceneObject* object = shard.TryGet();
    if (!object) return;
    if (engine::SceneObject* parent = StartParent.TryGet()) object->Transform().SetParent(&parent->Transform(), false);
    object->Transform().SetLocalPosition(StartPosition);
    object->Transform().SetLocalRotation(StartRotation);
    object->Transform().SetLocalScale(Vec3(1.0f));
    SetKinematic(true);
}

// Leaving the parent frees the shard from the barrel's movement and lets it fall by its own body.
void ShardData::Release() {
    engine::SceneObject* object = shard.TryGet();
    if (!object) return;
    object->Transform().SetParent(nullptr, true);
    SetKinematic(false);
}

void ShardData::SetKinematic(bool kinematic) const {
    if (engine::RigidBody* body = rigidbody.TryGet()) body->SetKinematic(kinematic);
}

// Breakable model ----------------------------------------------------------------------------------------------------

void BreakableModel::Describe(engine::Fields& fields) {
    fields.Optional("_mainRigidbody", _mainRigidbody);
    fields.Optional("_alwaysKinematic", _alwaysKinematic);
    fields.Optional("_mainCollider", _mainCollider);
    fields.Optional("_mainRenderer", _mainRenderer);
    fields.Optional("_shards", _shards);
    fields.Optional("_fadeoutDelay", _fadeoutDelay);
    fields.Optional("_fadeoutDuration", _fadeoutDuration);
}

void BreakableModel::OnCreate() {
    for (ShardData& shard : _shards) shard.Capture();
}

void BreakableModel::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

// The whole model gives way to the shards: its collider and renderer go off, and its body is
// frozen unless it is kinematic throughout. The shards are activated before they are released, as
// the reset leaves them inactive.
void BreakableModel::Break() {
    if (engine::Collider* collider = _mainCollider.TryGet()) collider->SetEnabled(false);
    if (engine::Renderable* renderer = _mainRenderer.TryGet()) renderer->SetEnabled(false);
    if (!_alwaysKinematic)
        if (engine::RigidBody* body = _mainRigidbody.TryGet()) body->SetKinematic(true);
    _fadeoutTimer = _fadeoutDelay;
    _startScale = Vec3(1.0f);
    // Start of the shrinking on the update system's clock; the countdown in _fadeoutTimer just
    // holds the shrinking back until then.
    _fadeoutStartTime = foundation::UpdateSystem::TimeTotal() + _fadeoutDelay;
    for (ShardData& shard : _shards) {
        if (engine::SceneObject* object = shard.shard.TryGet()) object->SetActive(true);
        shard.Release();
    }
    foundation::UpdateSystem::StartUpdate(*this);
}

// Two phases: the delay is counted down first, then the scale follows the clock. With the default
// 0.8 s delay and 0.5 s duration, 1.05 s after the break t is (1.05 - 0.8) / 0.5 = 0.5 and the
// shards are at half size. A duration of 0 or less skips the shrinking and ends the fade at once.
void BreakableModel::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    const float t =
        _fadeoutDuration > 0 ? (foundation::UpdateSystem::TimeTotal() - _fadeoutStartTime) / _fadeoutDuration : 1.0f;
    if (t >= 1.0f) {
        for (ShardData& shard : _shards)
            if (engine::SceneObject* object = shard.shard.TryGet()) object->SetActive(false);
        // The updates stop before the event goes out, so the listeners hear of each break's end
        // once.
        foundation::UpdateSystem::StopUpdate(*this);
        OnShardsDisappeared.Raise();
        return;
    }
    const Vec3 scale = glm::mix(_startScale, Vec3(0.0f), std::clamp(t, 0.0f, 1.0f));
    for (ShardData& shard : _shards)
        if (engine::SceneObject* object = shard.shard.TryGet()) object->Transform().SetLocalScale(scale);
}

// Can also be called in the middle of a fade, hence the stop first.
void BreakableModel::ResetToInitialState() {
    foundation::UpdateSystem::StopUpdate(*this);
    if (engine::Collider* collider = _mainCollider.TryGet()) collider->SetEnabled(true);
    if (engine::Renderable* renderer = _mainRenderer.TryGet()) renderer->SetEnabled(true);
    if (!_alwaysKinematic)
        if (engine::RigidBody* body = _mainRigidbody.TryGet()) body->SetKinematic(false);
    for (ShardData& shard : _shards) {
        // A reset may come before OnCreate has captured the poses; restoring without a capture
        // would move the shard to the default pose.
        if (!shard.captured) shard.Capture();
        shard.Restore();
        if (engine::SceneObject* object = shard.shard.TryGet()) object->SetActive(false);
    }
}

// Barrel -------------------------------------------------------------------------------------------------------------

namespace {

/// The platform the player fights on.
bool IsActivePlatform(const data::Platform& platform) {
    // A platform with no control point counts as inactive, so a thrown barrel explodes on it.
    const levels::ControlPoint* point = platform.cp.TryGet();
    return point && point->IsActivated();
}

}  // namespace

void ExplosiveBarrel::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("_element", _element);
    fields.Optional("_damage", _damage);
    fields.Optional("explosionRadius", explosionRadius);
    fields.Optional("targetsMask", targetsMask);
    fields.Optional("_condition", _condition);
    fields.Optional("_ragdollPushForce", _ragdollPushForce);
    fields.Required("_mainCollider", _mainCollider);
    fields.Required("_mainRigidbody", _mainRigidbody);
    fields.Required("_model", _model);
    fields.Optional("_particles", _particles);
    fields.Optional("_isHanging", _isHanging);
    fields.Optional("ropeWorldObject", ropeWorldObject);
    fields.Optional("barrellExplosionAudio", barrellExplosionAudio);
}

// _model is required content and is used without a check, here and in Explosion.
void ExplosiveBarrel::OnCreate() {
    InteractableObject::OnCreate();
    _model->OnShardsDisappeared.Add(this, &ExplosiveBarrel::OnShardsDisappeared);
}

// A grab can leave a wait pending that turns the collider back on; it is dropped along with the
// barrel's activity.
void ExplosiveBarrel::OnDisable() {
    hold.StopColliderWait();
}

void ExplosiveBarrel::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    if (BreakableModel* model = _model.TryGet()) model->ResetToInitialState();
    if (engine::ParticleSystem* particles = _particles.TryGet()) particles->Owner().SetActive(false);
}

void ExplosiveBarrel::Stick(engine::RigidBody& stickToRb) {
    hold.Stick(Transform(), *_mainRigidbody, *_mainCollider, stickToRb);
}

void ExplosiveBarrel::Throw(const Vec3& force, bool thrownBySmash) {
    hold.Throw(*_mainRigidbody, force, thrownBySmash);
}

void ExplosiveBarrel::FreeUp() {
    hold.FreeUp();
}

// The rope takes the opposite state: a kinematic barrel has its rope physics off. With
// switchRopePhysics false the rope is left as it is.
void ExplosiveBarrel::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    _mainRigidbody->SetKinematic(state);
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void ExplosiveBarrel::Activate() {
    Explosion();
    FreeUp();
    // Otherwise OnCollisionEnter would go on treating the barrel as carried.
    hold.isPicked = false;
}

void ExplosiveBarrel::Explosion() {
    _model->Break();
    // A grab just before the blast must not bring the collider back.
    hold.StopColliderWait();
    _mainCollider->SetEnabled(false);
    _mainRigidbody->SetKinematic(true);
    ropeWorldObject.Deactivate();
    if (engine::ParticleSystem* particles = _particles.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    PlayOnce(barrellExplosionAudio);

    _damagedTargets.clear();
    // The visible part of the blast is done by now; without a physics world it simply harms
    // nobody.
    engine::PhysicsWorld* world = engine::Physics::Existing();
    if (!world) return;
    const Vec3 centre = Transform().Position();
    engine::QueryFilter filter;
    filter.layers = targetsMask;
    // The buffer has room for 250 hits, and found counts colliders, not targets.
    const int found = world->OverlapSphere(centre, explosionRadius, affectedCollidersBuffer, filter);
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider =
            engine::Physics::ColliderOf(affectedCollidersBuffer[static_cast<size_t>(i)].collider);
        if (!collider) continue;
        IDamagable* damagable = collider->Owner().GetComponent<IDamagable>();
        if (!damagable) continue;
        IHealth* target = damagable->Target();
        // One target can own several colliders in the sphere. Damage is keyed by its IHealth, so
        // three colliders with the same target cost it _damage once, not three times.
        if (!target || std::find(_damagedTargets.begin(), _damagedTargets.end(), target) != _damagedTargets.end())
            continue;
        _damagedTargets.push_back(target);
        damagable->TakeDamage(_damage, _element);
        damagable->ApplyCondition(_condition);
        if (auto* enemy = dynamic_cast<Enemy*>(damagable)) {
            EnemyBone& spine = enemy->Body().MiddleSpine();
            spine.HitMuscle((spine.Position() - centre) * _ragdollPushForce);
        }
    }
}

// Decides by what was touched and how the barrel is moving. A hanging barrel that nobody has
// picked explodes on any platform. A living enemy is handled next, as it also reacts to a barrel
// that is merely carried. The remaining cases need a barrel that is flying or was thrown by a
// smash, so one that is pushed around or set down does not go off.
void ExplosiveBarrel::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    engine::Collider* otherCollider = other.collider.TryGet();
    if (!otherCollider) return;
    engine::SceneObject& g = otherCollider->Owner();
    data::Platform* platform = ReferencingUtility::GetPhysRef<data::Platform>(g);
    const bool picked = hold.isPicked;
    if (_isHanging && !picked && platform) Explode();
    const bool flying = hold.isStuck;
    const bool smashed = hold.isThrownBySmash;
    // A flying barrel, or a carried one flagged as smashed, hits hard and explodes. One that is
    // merely carried gives a weaker knock and stays whole. Bones of dead enemies fall through to
    // the checks below.
    if (EnemyBone* bone = ReferencingUtility::GetPhysRef<EnemyBone>(g);
        bone && bone->enemy() && bone->enemy()->IsAlive()) {
        if (flying || (picked && smashed)) {
            bone->HitMuscle(Vec3(4000.0f));
            Explode();
            return;
        }
        if (picked) {
            bone->HitMuscle(Vec3(300.0f));
            return;
        }
    }
    if (!flying && !smashed) return;
    if (Box* box = ReferencingUtility::GetPhysRef<Box>(g)) {
        // Damage equal to the current health uses up the box whatever it has left; the
        // interactable below is treated the same way.
        box->TakeDamage(box->CurrentHealth());
        Explode();
    } else if (platform) {
        // Landing on an activated point's platform does not set the barrel off, so it can be
        // thrown there and used again.
        if (!IsActivePlatform(*platform)) Explode();
    } else if (InteractableObject* interactable = ReferencingUtility::GetPhysRef<InteractableObject>(g);
               interactable && interactable != this && !interactable->IsActivated()) {
        interactable->TakeDamage(interactable->CurrentHealth());
        Explode();
    } else if (ReferencingUtility::GetPhysRef<Obstacle>(g)) {
        Explode();
    } else if (ReferencingUtility::GetPhysRef<BoxObstacle>(g)) {
        Explode();
    }
}

}  // namespace enemies

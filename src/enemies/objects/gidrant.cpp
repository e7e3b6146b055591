/*
 * Bursts a hydrant and casts two damaging rays from it for a set time. Activation sets a timer,
 * starts the break animation with the same duration and subscribes to the frame update, which
 * fires both jets until the time is up. The animation counts down on its own and has two phases:
 * the first update spins the object, then hands over to the second update, which thins the water
 * lines and slows the spin for one second. Resetting or disabling either component ends its
 * updates in whatever phase they are.
 */
#include "enemies/objects/gidrant.h"

#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "foundation/singleton.h"
#include "levels/control_point.h"

#include <algorithm>

namespace enemies {

using engine::Vec3;
using foundation::ReferencingUtility;
using foundation::UpdateSystem;

// Break animation ----------------------------------------------------------------------------------------------------

void GidrantBreakAnimation::Describe(engine::Fields& fields) {
    fields.Optional("_shards", _shards);
    fields.Optional("_gayserVFX", _gayserVFX);
    fields.Optional("_leftRay", _leftRay);
    fields.Optional("_rightRay", _rightRay);
    fields.Optional("_linesWidth", _linesWidth);
    fields.Optional("_rotationSpeed", _rotationSpeed);
    fields.Optional("_breakForce", _breakForce);
    fields.Optional("_scale", _scale);
    fields.Optional("_scaleDuration", _scaleDuration);
    fields.Optional("_scaleTrm", _scaleTrm);
    fields.Optional("_sound", _sound);
}

void GidrantBreakAnimation::OnCreate() {
    for (ShardData& shard : _shards) shard.Capture();
}

void GidrantBreakAnimation::OnDisable() {
    UpdateSystem::StopUpdate(*this);
    UpdateSystem::StopSecondUpdate(*this);
}

// The timer is set before StartAnimation subscribes the update, because OnSystemUpdate moves on to
// the ending phase as soon as it finds `_timer` at or below zero.
void GidrantBreakAnimation::Play(float duration) {
    _timer = duration;
    StartAnimation();
    PushShards();
}

void GidrantBreakAnimation::StartAnimation() {
    if (engine::SceneObject* bulge = _scaleTrm.TryGet()) {
        engine::Transform& transform = bulge->Transform();
        // The resting height is read before the tween starts, so the second half can return to it.
        // `_scale` is the height itself and not a factor: with the defaults y goes to 1.5 in 0.15
        // s and back in another 0.15 s.
        const float restY = transform.LocalScale().y;
        const float half = _scaleDuration * 0.5f;
        engine::Tween sequence = engine::Tweens::NewSequence(this);
        sequence.Append(engine::Tweens::To(
            this, [&transform] { return transform.LocalScale().y; },
            [&transform](float y) {
                // Reads the whole scale again at each step, so only y is driven and x and z keep
                // their current values.
                Vec3 scale = transform.LocalScale();
                scale.y = y;
                transform.SetLocalScale(scale);
            },
            _scale, half));
        sequence.Append(engine::Tweens::To(
            this, [&transform] { return transform.LocalScale().y; },
            [&transform](float y) {
                Vec3 scale = transform.LocalScale();
                scale.y = y;
                transform.SetLocalScale(scale);
            },
            restY, half));
        sequence.Play();
    }
    if (engine::SceneObject* geyser = _gayserVFX.TryGet()) geyser->SetActive(true);
    SetLinesWidth(_linesWidth);
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Play();
    UpdateSystem::StartUpdate(*this);
}

// Each shard gets the same force whatever its distance, as the offset from the centre is
// normalised: an offset of (3, 0, 4) has length 5 and, with a `_breakForce` of 5, gives the force
// (3, 0, 4). A shard lying on the centre has no direction and gets no push, which also avoids a
// division by zero.
void GidrantBreakAnimation::PushShards() {
    const Vec3 centre = Transform().Position();
    for (ShardData& shard : _shards) {
        shard.Release();
        engine::RigidBody* body = shard.rigidbody.TryGet();
        if (!body) continue;
        const Vec3 away = body->Transform().Position() - centre;
        const float length = glm::length(away);
        if (length > 0.00001f) body->AddForce(away / length * _breakForce);
    }
}

void GidrantBreakAnimation::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0) {
        StopAnimation();
        return;
    }
    Transform().SetLocalEulerAngles(Transform().LocalEulerAngles() + _rotationSpeed * deltaTime);
}

// Hands over from the first update to the second. The start time and speed are set before the
// second update is subscribed, since it computes its progress from them. The geyser stays on until
// that phase ends.
void GidrantBreakAnimation::StopAnimation() {
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Stop();
    UpdateSystem::StopUpdate(*this);
    _endingDuration = 1.0f;
    _endingStart = UpdateSystem::TimeTotal();
    _currentRotationSpeed = _rotationSpeed;
    UpdateSystem::StartSecondUpdate(*this);
}

void GidrantBreakAnimation::OnSystemSecondUpdate(float deltaTime) {
    const float now = UpdateSystem::TimeTotal();
    if (now >= _endingStart + _endingDuration) {
        if (engine::SceneObject* geyser = _gayserVFX.TryGet()) geyser->SetActive(false);
        UpdateSystem::StopSecondUpdate(*this);
        return;
    }
    const float t = std::clamp((now - _endingStart) / _endingDuration, 0.0f, 1.0f);
    SetLinesWidth(_linesWidth * (1.0f - t));
    Transform().SetLocalEulerAngles(Transform().LocalEulerAngles() + _currentRotationSpeed * deltaTime);
    // Only y slows down, and the new speed takes effect at the next update, as this one has
    // already turned the object.
    _currentRotationSpeed.y = _rotationSpeed.y * (1.0f - t);
}

void GidrantBreakAnimation::SetLinesWidth(float width) {
    for (engine::LineRenderer* line : {_leftRay.TryGet(), _rightRay.TryGet()})
        if (line) line->SetWidth(width, width);
}

// A shard is captured here only if it has not been before; capturing again after a burst would
// record the scattered state as the one to restore.
void GidrantBreakAnimation::ResetShards() {
    for (ShardData& shard : _shards) {
        if (!shard.captured) shard.Capture();
        shard.Restore();
    }
}

void GidrantBreakAnimation::ResetToInitialState() {
    ResetShards();
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Stop();
    if (engine::SceneObject* geyser = _gayserVFX.TryGet()) geyser->SetActive(false);
    // The ending phase leaves the lines thinned, so the full width is put back for the next burst.
    SetLinesWidth(_linesWidth);
    UpdateSystem::StopUpdate(*this);
    UpdateSystem::StopSecondUpdate(*this);
}

// Hydrant ------------------------------------------------------------------------------------------------------------

void Gidrant::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("_layers", _layers);
    fields.Optional("_maxDistance", _maxDistance);
    fields.Optional("_damagePerSecond", _damagePerSecond);
    fields.Optional("_condition", _condition);
    fields.Optional("_pushForce", _pushForce);
    fields.Optional("_ragdollPushForce", _ragdollPushForce);
    fields.Optional("_duration", _duration);
    // Activate and OnSystemUpdate dereference these three without a check, so they have to be set.
    fields.Required("_rayOrigin1", _rayOrigin1);
    fields.Required("_rayOrigin2", _rayOrigin2);
    fields.Required("_breakAnimation", _breakAnimation);
    fields.Optional("_startVfx", _startVfx);
    fields.Optional("_startVfxDuration", _startVfxDuration);
    fields.Optional("ropeWorldObject", ropeWorldObject);
}

void Gidrant::OnDisable() {
    UpdateSystem::StopUpdate(*this);
}

// The rope takes the opposite flag: a kinematic state of true switches it to false.
void Gidrant::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void Gidrant::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    _timer = 0;
    if (GidrantBreakAnimation* animation = _breakAnimation.TryGet()) animation->ResetToInitialState();
    UpdateSystem::StopUpdate(*this);
}

void Gidrant::StartEffect() {
    engine::SceneObject* effect = _startVfx.TryGet();
    if (!effect || !Owner().ActiveInHierarchy()) return;
    Start(DoWaitDo(
        _startVfxDuration, [effect] { effect->SetActive(true); }, [effect] { effect->SetActive(false); }));
}

void Gidrant::OnVisibilityChangedTo(bool /*isVisible*/) {
    StartEffect();
}

void Gidrant::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) {
    if (const levels::ControlPoint* point = controlPoint.TryGet(); point && point->HasGidrant()) StartEffect();
}

// With the default `_duration` of 0 the first update stops at once and no jet is cast.
void Gidrant::Activate() {
    _timer = _duration;
    _breakAnimation->Play(_duration);
    UpdateSystem::StartUpdate(*this);
}

void Gidrant::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0) {
        UpdateSystem::StopUpdate(*this);
        return;
    }
    Jet(*_rayOrigin1, deltaTime);
    Jet(*_rayOrigin2, deltaTime);
}

// Acts only on the first collider within `_maxDistance`. Damage is scaled by the frame time, so
// the total does not depend on the frame rate: 60 a second over a 0.02 s frame takes 1.2. The
// condition is applied whole at each hit.
void Gidrant::Jet(const engine::SceneObject& origin, float dt) {
    engine::PhysicsWorld* world = engine::Physics::Existing();
    if (!world) return;
    const Vec3 forward = origin.Transform().Forward();
    engine::QueryFilter filter;
    filter.layers = _layers;
    engine::RaycastHit hit;
    if (!world->Raycast(origin.Transform().Position(), forward, _maxDistance, hit, filter)) return;
    engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
    if (!collider) return;
    if (IDamagable* target = ReferencingUtility::GetPhysRef<IDamagable>(*collider)) {
        target->TakeDamage(_damagePerSecond * dt, _condition.Element);
        target->ApplyCondition(_condition);
    }
    // A bone is shoved through its muscle and the method returns, so its body is not pushed a
    // second time below. That holds with a `_ragdollPushForce` of 0 too. Bones of a smashing enemy
    // go on to the plain rigid body push.
    if (EnemyBone* bone = ReferencingUtility::GetPhysRef<EnemyBone>(*collider);
        bone && bone->enemy() && !bone->enemy()->IsSmashing()) {
        if (_ragdollPushForce != 0) bone->HitMuscle(forward * _ragdollPushForce, hit.point);
        return;
    }
    // The body may sit on a parent of the collider. Pushing at the hit point also turns a body
    // that is struck off its centre.
    if (engine::RigidBody* body = collider->Owner().GetComponentInParent<engine::RigidBody>())
        if (!body->IsKinematic()) body->AddForceAtPosition(forward * _pushForce, hit.point);
}

}  // namespace enemies

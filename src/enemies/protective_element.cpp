/*
 * Armour with its own health that sheds shards, breaks and fades. Hits of every kind end in the
 * one-argument TakeDamage, elemental ones after their multiplier; it drops the shards that are due
 * and calls Break at 0. Break hides the element's own object, while the detached shards shrink
 * through the update system until they are hidden too. PushInDirection is the other way out: the
 * piece comes off whole and no fade starts. The shield also swaps its enemy's animator controller
 * on creation and restores the default on breaking.
 */
#include "enemies/protective_element.h"

#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/feedback.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"

#include <algorithm>
#include <cmath>

namespace enemies {

using engine::Vec3;

void ProtectiveElementShard::Describe(engine::Fields& fields) {
    fields.Required("_rigidody", _rigidody);
    fields.Optional("_collider", _collider);
}

void ProtectiveElementShard::TogglePhysics(bool state) {
    if (_rigidody) _rigidody->SetKinematic(!state);
    if (_collider) _collider->SetEnabled(state);
}

void ProtectiveElementShard::AddForce(const Vec3& force, engine::ForceMode mode) {
    if (_rigidody) _rigidody->AddForce(force, mode);
}

void ProtectiveElement::Describe(engine::Fields& fields) {
    fields.Optional("_maxHealth", _maxHealth);
    fields.Optional("_damageSettings", _damageSettings);
    fields.Optional("_shards", _shards);
    fields.Optional("_gradualBreaking", _gradualBreaking);
    fields.Optional("_pushForce", _pushForce);
    fields.Optional("_fadeoutDelay", _fadeoutDelay);
    fields.Optional("_fadeoutDuration", _fadeoutDuration);
    fields.Optional("_breakSound", _breakSound);
    fields.Optional("elemRb", elemRb);
    fields.Optional("elemCollider", elemCollider);
}

void ProtectiveElement::OnCreate() {
    _currentHealth = _maxHealth;
    _hasSound = _breakSound.IsValid();
    // While it stands its bone's collider takes its hits; its own one would only shove its ragdoll.
    if (elemCollider) elemCollider->SetEnabled(false);
}

EnemyBone* ProtectiveElement::Bone() const {
    return _bone.TryGet();
}

void ProtectiveElement::SetBone(EnemyBone* owner) {
    _bone = owner;
}

void ProtectiveElement::TakeDamage(float damage) {
    // Break has no check of its own; this one keeps it from running twice, and from running after
    // the element was knocked off.
    if (!_isAlive) return;
    _currentHealth = std::clamp(_currentHealth - damage, 0.0f, _maxHealth);
    // Shards go before Break: at health 0 none may stay, so this call releases all that are left,
    // which is why Break throws shards just when breaking is not gradual.
    if (_gradualBreaking) DropDueShards();
    if (_currentHealth <= 0) {
        _isAlive = false;
        Break();
    }
}

void ProtectiveElement::TakeDamage(float damage, const Element& element) {
    TakeDamage(damage * _damageSettings.GetMultiplier(element));
}

void ProtectiveElement::TakeDamage(float damage, const Element& element, float /*fxPower*/) {
    TakeDamage(damage, element);
}

void ProtectiveElement::DropDueShards() {
    const int count = int(_shards.size());
    if (count == 0 || _maxHealth <= 0) return;
    // The shards that stay: the share of health left, rounded up to whole shards.
    const int staying = int(std::ceil(_currentHealth / _maxHealth / (1.0f / float(count))));
    // Shards below this index must be gone. With 5 shards and a maximum of 50, health 33 gives
    // 3.3, so 4 stay and shard 0 flies; at health 18 it is 1.8, so 2 stay and shards 1 and 2
    // follow.
    const int last = count - staying;
    // _nextShard does not go back, so after healing no shard is dropped a second time.
    if (_nextShard >= last) return;
    VibrateMedium();
    for (; _nextShard < last; ++_nextShard) {
        PlayBreakSound();
        if (ProtectiveElementShard* shard = _shards[size_t(_nextShard)].TryGet()) FlyOff(*shard);
    }
}

void ProtectiveElement::FlyOff(ProtectiveElementShard& shard) {
    // Detached first, or the shard would vanish with the element when Break switches its object
    // off.
    shard.Transform().SetParent(nullptr, true);
    // Physics has to be on before the push, since a kinematic body does not react to forces.
    shard.TogglePhysics(true);
    shard.AddForce(Vec3(0.0f, 1.0f, 0.0f) * _pushForce, engine::ForceMode::Impulse);
}

void ProtectiveElement::PlayBreakSound() {
    if (_hasSound) PlayOnce(_breakSound);
}

void ProtectiveElement::PushInDirection(const Vec3& force) {
    if (engine::RigidBody* body = elemRb.TryGet()) {
        body->Transform().SetParent(nullptr, true);
        body->SetKinematic(false);
        body->SetUseGravity(true);
        if (elemCollider) elemCollider->SetEnabled(true);
        // The force is taken along the body's own axes, unlike the world-up push on shards.
        body->AddRelativeForce(force, engine::ForceMode::Impulse);
    }
    _isAlive = false;
}

void ProtectiveElement::Break() {
    if (elemCollider) elemCollider->SetEnabled(false);
    if (engine::RigidBody* body = elemRb.TryGet()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    if (!_gradualBreaking) {
        PlayBreakSound();
        for (const engine::Ref<ProtectiveElementShard>& shard : _shards)
            if (shard) FlyOff(*shard);
        VibrateMedium();
    }
    StartShardFade();
    Owner().SetActive(false);
}

// The delay is kept twice: the timer holds back the scaling, and the start time already includes
// the delay, so t begins near 0 when the timer runs out.
void ProtectiveElement::StartShardFade() {
    _fadeoutTimer = _fadeoutDelay;
    _startScale = Vec3(1.0f);
    _fadeoutStartTime = foundation::UpdateSystem::TimeTotal() + _fadeoutDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void ProtectiveElement::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    // With the defaults, 0.8 s delay and 0.5 s duration, t is 0.5 about 1.05 s after the break,
    // which halves the scale, and the shards are hidden at about 1.3 s. The lower bound avoids
    // dividing by a duration of 0.
    const float t = (foundation::UpdateSystem::TimeTotal() - _fadeoutStartTime) / std::max(_fadeoutDuration, 1e-6f);
    if (t >= 1.0f) {
        // The whole list fades together, so shards shed while the element still stood stay in the
        // scene until it breaks.
        for (const engine::Ref<ProtectiveElementShard>& shard : _shards)
            if (shard) shard->Owner().SetActive(false);
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    const Vec3 scale = _startScale * (1.0f - std::clamp(t, 0.0f, 1.0f));
    for (const engine::Ref<ProtectiveElementShard>& shard : _shards)
        if (shard) shard->Transform().SetLocalScale(scale);
}

void Shield::Describe(engine::Fields& fields) {
    ProtectiveElement::Describe(fields);
    fields.Optional("_animatorController", _animatorController);
}

void Shield::OnCreate() {
    ProtectiveElement::OnCreate();
    // Looked up once and kept, so Break can use it after the shield's object has been switched
    // off. Without a body above it, the shield leaves controllers alone.
    _enemyBody = Owner().GetComponentInParent<EnemyBody>();
    if (_enemyBody && _animatorController) _enemyBody->SetAnimatorController(_animatorController);
}

void Shield::Break() {
    ProtectiveElement::Break();
    if (_enemyBody) _enemyBody->SetDefaultAnimatorController();
}

}  // namespace enemies

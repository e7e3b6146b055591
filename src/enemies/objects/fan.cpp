/*
 * A fan that, once activated, blows for _duration seconds at the damagable targets of its control
 * point. Activate works out the force vectors and starts the fixed updates; each step then deals a
 * slice of damage and pushes the targets, enemies through their bones and other things through
 * their rigid body. The step that finds the timer used up stops the updates and the rotator.
 */
#include "enemies/objects/fan.h"

#include "foundation/tweening/ab_tweener_kinds.h"

#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "levels/control_point.h"

#include <algorithm>

namespace enemies {

void Fan::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("_duration", _duration);
    fields.Optional("_element", _element);
    fields.Optional("_damage", _damage);
    fields.Optional("_pushForce", _pushForce);
    fields.Optional("_torque", _torque);
    fields.Optional("_ragdollPushForce", _ragdollPushForce);
    fields.Optional("_ragdollFlyForce", _ragdollFlyForce);
    fields.Optional("_rotator", _rotator);
}

void Fan::OnDisable() {
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

void Fan::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    if (foundation::Rotator* rotator = _rotator.TryGet()) rotator->SetEnabled(false);
}

// The vectors are taken from the fan's direction at this moment, so turning it later does not turn
// the wind.
void Fan::Activate() {
    const engine::Vec3 f = Transform().Forward();
    _timer = _duration;
    _ragdollForceVector = f * _ragdollPushForce + engine::Vec3(0.0f, 1.0f, 0.0f) * _ragdollFlyForce;
    _forceVector = f * _pushForce;
    // Swaps x and z of the forward direction: a fan facing (0, 0, 1) gives a torque around the x
    // axis, one facing (1, 0, 0) around z.
    _torqueVector = engine::Vec3(f.z, f.y, f.x) * _torque;
    if (foundation::Rotator* rotator = _rotator.TryGet()) rotator->SetEnabled(true);
    foundation::UpdateSystem::StartFixedUpdate(*this);
}

// The timer is tested before it is lowered, so the last step may overrun. With 0.05 s left and
// steps of 0.02 s, three steps blow and the fourth stops the fan.
void Fan::OnSystemFixedUpdate(float deltaTime) {
    if (_timer <= 0) {
        foundation::UpdateSystem::StopFixedUpdate(*this);
        if (foundation::Rotator* rotator = _rotator.TryGet()) rotator->SetEnabled(false);
        return;
    }
    _timer -= deltaTime;
    // The list guards against hitting one target twice within a step; cleared here, it lets the
    // next step hit that target again.
    _damagedTargets.clear();
    const levels::ControlPoint* point = TargetPoint().TryGet();
    if (!point) return;
    // Damage can end targets and their objects; the list is copied so that the walk stays on what it began with.
    const std::vector<engine::Ref<IDamagable>> targets = point->AllDamagables();
    for (const engine::Ref<IDamagable>& each : targets) {
        IDamagable* damagable = each.TryGet();
        if (!damagable) continue;
        IHealth* target = damagable->Target();
        if (!target || std::find(_damagedTargets.begin(), _damagedTargets.end(), target) != _damagedTargets.end())
            continue;
        _damagedTargets.push_back(target);
        // _damage is per second: 10 at a step of 0.02 s takes 0.2.
        damagable->TakeDamage(_damage * deltaTime, _element);
        if (auto* enemy = dynamic_cast<Enemy*>(target)) {
            PushEnemy(*enemy);
        } else if (target->IsAlive()) {
            engine::SceneObject& root = target->Root();
            engine::RigidBody* body = root.GetComponent<engine::RigidBody>();
            if (!body) body = root.GetComponentInChildren<engine::RigidBody>();
            // Forces do not move a kinematic body, so it is left out.
            if (body && !body->IsKinematic()) {
                body->AddForce(_forceVector);
                body->AddTorque(_torqueVector);
            }
        }
    }
}

// Pushes just the bones strictly below the middle spine. With the spine at 1.2 m, a foot at 0.1 m
// is pushed and a head at 1.7 m is not, so the wind takes the legs first.
void Fan::PushEnemy(Enemy& enemy) const {
    const float spineHeight = enemy.Body().MiddleSpine().Position().y;
    for (const engine::Ref<EnemyBone>& each : enemy.Body().AllBones()) {
        EnemyBone* bone = each.TryGet();
        if (!bone) continue;
        const engine::Vec3 position = bone->Position();
        if (position.y < spineHeight) bone->HitMuscle(_ragdollForceVector, position);
    }
}

}  // namespace enemies

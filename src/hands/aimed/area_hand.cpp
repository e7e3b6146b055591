/*
 * Turns one physics step of aiming into damage, pushes and pick-ups. In the normal mode TakeAim
 * collects the detector's hits in a buffer and passes them one by one to OnHit; in additional mode
 * it casts a single ray and passes on at most one hit. OnHit deals the damage first, then pushes
 * or picks up. Derived hands change the result through the virtual steps, such as OnHitEnemy,
 * which runs after the damage.
 */
#include "hands/aimed/area_hand.h"

#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"
#include "hands/aimed/cast_detector.h"

#include <algorithm>

namespace hands {
namespace {

const engine::Vec3 kUp{0, 1, 0};
constexpr float kMultiEffectLength = 10;  ///< Metres the several effects reach ahead of the detector.

}  // namespace

void AreaHand::Describe(engine::Fields& fields) {
    AimHand::Describe(fields);
    fields.Required("config", _config);
    fields.Required("detector", _detector);
    _fire.Describe(fields);
}

void AreaHand::OnCreate() {
    _fire.RequireEffect(Owner().Path() + ": " + TypeName());
}

void AreaHand::OnEnable() {
    AimHand::OnEnable();
    OnEnableEvent();
}

void AreaHand::OnDisable() {
    AimHand::OnDisable();
    OnDisableEvent();
}

const data::AimedHandConfig& AreaHand::Config() const {
    return *_config;
}

CastDetector& AreaHand::Detector() const {
    return *_detector;
}

float AreaHand::RagdollPushForce() const {
    return _config->RagdollPushForce();
}

float AreaHand::RagdollFlyForce() const {
    return _config->RagdollFlyForce();
}

void AreaHand::ToggleFX(bool state) {
    _fire.ToggleFX(state);
}

void AreaHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    ToggleFX(false);
}

void AreaHand::StartAiming(Aim& /*aim*/) {
    ToggleFX(true);
    _fire.Start();
    BeginAdditionalAim();
    ShowGrip(true);
}

void AreaHand::EndAiming(Aim& /*aim*/, float dt) {
    // The attack goes on while the hold time lasts, so this method has to be called repeatedly.
    // With 0.05 s left and a dt of 0.02, three calls lower the time to -0.01, and the fourth frees
    // the enemy and stops the effects.
    if (IsAdditionalEnabled() && HasStuckEnemy()) {
        if (AimEndedTime() > 0) {
            LowerAimEndedTime(dt);
            return;
        }
        FreeUpEnemy();
    }
    ToggleFX(false);
    _fire.Stop();
    ShowGrip(false);
}

void AreaHand::TakeAim(Aim& aim, float dt) {
    // Opens a new step for Damage: without this reset, a target hit in the last step would take no
    // more damage.
    _damagedCount = 0;
    if (IsAdditionalEnabled()) {
        PickUpRayStep(aim, dt);
        return;
    }
    _bufferAmount = _detector->Detect(_buffer);
    // Set before the hits are handled, because TryPush and PushBody read it.
    _direction = Transform().Forward();
    for (int i = 0; i < _bufferAmount; ++i) OnHit(_buffer[i], dt);
    if (_fire.MultiVfx()) {
        const engine::Transform& detector = _detector->CastTransform();
        _fire.PlaceSeveral(detector.Position(), detector.Position() + detector.Forward() * kMultiEffectLength);
    }
}

// In additional mode the hand looks for one enemy to pick up along a ray toward the aim target.
void AreaHand::PickUpRayStep(Aim& aim, float dt) {
    engine::Vec3 origin = _detector->CastTransform().Position();
    engine::Vec3 toTarget = aim.TargetPosition() - origin;
    float length = glm::length(toTarget);
    // A target right at the origin has no direction. The zero vector marks that case: the ray is
    // skipped below and the effect shrinks to a point.
    _rayDirection = length > 0.00001f ? toTarget / length : engine::Vec3(0);
    // The ray runs its full range, not just to the target: with the target 4 m away and a range of
    // 10, an enemy at 6 m is still found.
    engine::Vec3 end = origin + _rayDirection * _detector->MaxDistance();
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layers = _detector->Layers();
    if (glm::dot(_rayDirection, _rayDirection) > 0 &&
        engine::Physics::World().Raycast(origin, _rayDirection, _detector->MaxDistance(), hit, filter)) {
        OnHit(hit, dt);
        end = hit.point;
    }
    _fire.Place(origin, end);
}

void AreaHand::OnHit(const engine::RaycastHit& hit, float dt) {
    engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
    if (!collider) return;
    Damage(*collider, dt);
    if (!IsAdditionalEnabled()) {
        TryPush(hit, dt);
        return;
    }
    // One enemy at a time: while one is held, further hits only go through Damage.
    if (HasStuckEnemy()) return;
    if (auto* bone = collider->Owner().GetComponent<enemies::EnemyBone>(); bone && CanPickUp(*bone))
        StickEnemy(*bone, hit.point);
}

// Each target takes damage at most once a step, however many of its colliders the cast found. The area's damage
// reaches the dead as well.
void AreaHand::Damage(engine::Collider& collider, float dt) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<enemies::IDamagable>(collider);
    if (!target) return;
    enemies::IHealth* health = target->Target();
    if (!health) return;
    const auto* damaged = _damagedTargets.begin();
    // Compared by health, not by collider or damageable, so parts that share one health count
    // once. At 50 damage per second and a dt of 0.02, an enemy found by three colliders loses 1,
    // not 3.
    if (std::find(damaged, damaged + _damagedCount, health) != damaged + _damagedCount) return;
    if (!MayDamage(*target)) return;
    // Noted only once damage is allowed, so a part refused by MayDamage does not block another
    // part of the same target.
    if (_damagedCount < kBufferSize) _damagedTargets[_damagedCount++] = health;
    target->TakeDamage(DamageRate(*target) * dt, _config->Element());
    target->ApplyCondition(_config->Condition());
    if (auto* enemy = dynamic_cast<enemies::Enemy*>(health)) OnHitEnemy(*enemy, dt);
}

void AreaHand::TryPush(const engine::RaycastHit& hit, float /*dt*/) {
    engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
    if (!collider) return;
    if (auto* bone = collider->Owner().GetComponent<enemies::EnemyBone>()) {
        enemies::Enemy* enemy = bone->enemy();
        // The dead still take damage but are not pushed here.
        if (!enemy || !enemy->IsAlive()) return;
        if (_config->RagdollPushForce() == 0 && _config->RagdollFlyForce() == 0) return;
        // Runs for each bone the cast found; unlike damage, pushes are not limited to one per
        // target.
        bone->HitMuscle(_direction * RagdollPushForce() + kUp * RagdollFlyForce(), bone->Position());
        return;
    }
    if (engine::RigidBody* body = engine::Physics::BodyOf(hit.body)) PushBody(*body);
}

// The torque's x and z take the direction's z and x: loose bodies tumble the way players know.
void AreaHand::PushBody(engine::RigidBody& body) const {
    body.AddForce(_direction * _config->PushForce() + kUp * _config->FlyForce());
    float torque = _config->Torque();
    // A body pushed along z with a torque of 5 gets (5, 0, 0) and rolls forward about the x axis.
    if (torque > 0) body.AddTorque({_direction.z * torque, _direction.y * torque, _direction.x * torque});
}

// ---- Fire kinds ----

void FireHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("firePerSecond", _firePerSecond);
}

void CremationHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("firePerSecond", _firePerSecond);
    fields.Optional("healthToDissolve", _healthToDissolve);
}

void FireHand::OnHitEnemy(enemies::Enemy& enemy, float dt) {
    // Scaled by dt, so the rate holds at any step length: 0.3 per second at a dt of 0.02 adds
    // 0.006 a step.
    if (const auto* config = dynamic_cast<const FireHandConfig*>(&AreaConfig()))
        enemy.AddFirePower(config->FirePerSecond() * dt);
}

void CremationHand::OnHitEnemy(enemies::Enemy& enemy, float dt) {
    const auto* config = dynamic_cast<const CremationHandConfig*>(&AreaConfig());
    // A dissolved enemy gets no more fire power and is not dissolved again.
    if (!config || enemy.IsDissolved()) return;
    enemy.AddFirePower(config->FirePerSecond() * dt);
    // The share already includes this step's damage. At the default level of 0.25, an enemy with
    // 25 of 100 health dissolves and one with 26 does not.
    if (enemy.MaxHealth() > 0 && enemy.CurrentHealth() / enemy.MaxHealth() <= config->HealthToDissolve())
        enemy.Dissolve();
}

}  // namespace hands

// The grab, throw, float and release operations of an enemy, as the hands, traps and control points call them.

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/enemy_movement.h"
#include "enemies/fx/feedback.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace enemies {

using data::Hub;
using engine::Vec3;

// The common start of StickTo, StickToTreeLeg and Pierce. They test _isStuck before calling it,
// because it sets that flag itself. A bubbled enemy is first taken out of its float: stun ended,
// gravity restored, velocity cleared, the pending delayed kill cancelled and the fixed updates
// stopped.
void Enemy::TakeHold() {
    collidedObjects.clear();
    if (_isBubbled) {
        BreakStun();
        _body->ToggleGravity(true);
        _body->ResetVelocity();
        CancelDelayedKill();
        _isFlying = false;
        foundation::UpdateSystem::StopFixedUpdate(*this);
    }
    _isImmobilized = true;
    _movement->Stop();
    _isThrown = false;
    _isStuck = true;
}

// A second hold on a stuck enemy is ignored, so the first holder keeps it until _isStuck is
// cleared, for example by FreeUp or PutDown. When several attachment choices apply, the hips win
// over the middle spine, and that wins over the plain stick.
void Enemy::StickTo(engine::RigidBody& stickToRb, bool noRotation, bool toHips) {
    if (_isStuck) return;
    TakeHold();
    if (freezeRagdoll) _body->ResetVelocity();
    _body->ZerofyBody();
    const bool lockRotation = noRotation || stickNoRotation;
    if (toHips || stickToHips)
        _body->StickHips(stickToRb, lockRotation, freezeRagdoll);
    else if (stickToMiddleSpine)
        _body->StickToChest(stickToRb, lockRotation, freezeRagdoll);
    else
        _body->Stick(stickToRb, noRotation, freezeRagdoll);
    // While canDie is false a DelayedKill that runs out does no damage. Unwrap, PutDown,
    // ResetGrabState and a throw set it back to true.
    canDie = false;
    // An enemy frozen at fatal ice power returns here, so StuckEnemy is not raised for it.
    if (_icePower >= _fatalIcePower && _body->IsFrozen()) {
        _body->SetKinematic(false);
        return;
    }
    _isBloodPlayed = false;
    Hub::StuckEnemy.Raise(engine::Ref<Enemy>(this));
}

void Enemy::Wrap(engine::RigidBody& stickToRb) {
    StickTo(stickToRb, true, true);
}

// FreeUp leaves canDie alone, so the ban that StickTo set through Wrap is lifted here.
void Enemy::Unwrap() {
    FreeUp(false);
    canDie = true;
}

// Unlike StickTo, this leaves canDie as it was and raises no StuckEnemy event.
void Enemy::StickToTreeLeg(engine::RigidBody& stickToRb) {
    if (_isStuck) return;
    TakeHold();
    _body->StickTree(stickToRb, true);
    _isBloodPlayed = false;
}

void Enemy::Pierce(engine::RigidBody& stickToRb, bool noRotation, float anchorShift, float massScale) {
    if (_isStuck) return;
    TakeHold();
    if (freezeRagdoll) _body->ResetVelocity();
    _body->Pierce(stickToRb, noRotation, anchorShift, massScale, freezeRagdoll);
    canDie = false;
    Hub::StuckEnemy.Raise(engine::Ref<Enemy>(this));
    _isBloodPlayed = false;
}

void Enemy::ShiftPierced(float anchorShift) {
    if (_isStuck) _body->ShiftPierced(anchorShift);
}

// Does not test or set _isStuck, so it also works on an enemy that is already held.
void Enemy::PierceToTree(engine::RigidBody& /*stickToRb*/) {
    _isOnTree = true;
    _isImmobilized = true;
    _movement->Stop();
    _isThrown = false;
    if (freezeRagdoll) _body->UnfreezeRagdoll();
    _body->ResetVelocity();
    _body->Stun();
}

void Enemy::FreeUp(bool zerofyBody) {
    _isStuck = false;
    _body->FreeUp();
    _hasBalance = false;
    _isBloodPlayed = false;
    if (zerofyBody) _body->ZerofyBody();
}

// The body is kinematic during the release and dynamic again only as the last step. With willThrow
// the enemy stays marked as stuck, so new holds are refused for now; otherwise it is free and
// loses its balance at once.
void Enemy::ResetGrabState(bool willThrow) {
    _body->SetKinematic(true);
    _body->FreeUp();
    _isBloodPlayed = false;
    canDie = true;
    if (willThrow) {
        DelayedStuckReset();
    } else {
        _isStuck = false;
        _body->ForceLoseBalanceEvent();
    }
    _body->SetKinematic(false);
}

void Enemy::DelayedStuckReset() {
    delayIsStuckPassed = 0;
    _isStuck = true;
    delayedIsStuck = true;
}

void Enemy::PutDown() {
    canDie = true;
    _isStuck = false;
    _body->FreeUp();
    _isImmobilized = false;
    _movement->Move();
    // Health may have run out while the enemy was held; such an enemy dies here, after canDie is
    // true again.
    if (!IsAlive()) Die();
    StartRegaininBalance();
    _isBloodPlayed = false;
}

void Enemy::ThrewInDirection(const Vec3& force, bool thrownBySmash, float smashDamage) {
    _isImmobilized = true;
    _movement->Stop();
    _isThrown = false;
    // Death by ice does not count as dead here: at zero health with _icePower equal to
    // _fatalIcePower, the flag is false.
    const bool dead = !IsAlive() && _icePower < _fatalIcePower;
    _body->ThrewInDirection(force, dead);
    _isThrown = true;
    PlayOnce(throwSound);
    canDie = true;
    _hasBalance = false;
    _isBubbled = false;
    _isBloodPlayed = false;
    _isAddRirirHandStuck = false;
    _isThrownBySmash = thrownBySmash;
    _smashDamage = smashDamage;
}

void Enemy::ImpulseFromGroundUp() {
    _movement->Stop();
    // With impulseForce at 10, a normal enemy gets 10 upward and a big one 20.
    const Vec3 force = Vec3(0.0f, 1.0f, 0.0f) * (impulseForce * (isBigEnemy ? 2.0f : 1.0f));
    _body->ThrewInDirection(force, _currentHealth <= 0);
    _hasBalance = false;
    canDie = true;
    _isBloodPlayed = false;
    _isAddRirirHandStuck = false;
    _isThrown = false;
}

void Enemy::SetStickByAddHandValues(float impulse) {
    impulseForce = impulse;
    _isAddRirirHandStuck = true;
}

void Enemy::LandedDown() {
    _isThrown = false;
    if (IsAlive()) {
        // A living enemy that is still stuck stays immobilized when it lands.
        if (_isImmobilized && !_isStuck) {
            _isImmobilized = false;
            _body->ForceLoseBalanceEvent();
        }
    } else {
        _body->Stun();
    }
}

// Smash damage is spent once: the flag and the amount are cleared, so a later call does nothing
// until another smash throw.
void Enemy::GetDamageFromSmash() {
    if (!_isThrownBySmash) return;
    TakeDamage(_smashDamage);
    _isThrownBySmash = false;
    _smashDamage = 0;
}

void Enemy::Fly(const Vec3& velocity, const Vec3& rotationSpeed) {
    Stun();
    _body->ToggleGravity(false);
    _flyingVelocity = velocity;
    _flyingRotationSpeed = rotationSpeed;
    // The float starts from the current angles of the middle spine, so the rotation continues from
    // the present pose.
    _eulerAngles = _body->MiddleSpine().EulerAngles();
    _isFlying = true;
    foundation::UpdateSystem::StartFixedUpdate(*this);
}

void Enemy::Stun() {
    _movement->Stop();
    _body->Stun();
    _body->BreakProtectiveElements();
    _body->BreakShards();
}

void Enemy::BreakStun() {
    _body->BreakStun();
}

void Enemy::Squeeze() {
    // Set first because a held enemy has canDie false.
    canDie = true;
    TakeDamage(_currentHealth);
    VibrateMedium();
}

void Enemy::PushBack(float pushForce) {
    const engine::Transform& moved = _movement->Transform();
    // pushForce acts as a distance: an enemy at the origin facing +z with a value of 2 gets the
    // target (0, 0, -2).
    _body->PushBack(moved.Position() - moved.Forward() * pushForce, moved.Rotation());
}

void Enemy::KillWithDelay() {
    KillWithDelay(killDelay);
}

void Enemy::KillWithDelay(float delay) {
    delayedKillRoutine = Start(DelayedKill(delay));
    _hasDelayedKill = true;
}

engine::Routine Enemy::DelayedKill(float delay) {
    co_await engine::Seconds(delay);
    // canDie is read after the wait, so an enemy held at that moment survives, and the kill is not
    // tried again.
    if (canDie) TakeDamage(_currentHealth);
}

void Enemy::CancelDelayedKill() {
    if (_hasDelayedKill) delayedKillRoutine.Stop();
}

void Enemy::PlayBloodHitFX(const Vec3& contactPoint, const engine::Quat& rot) {
    _isBloodPlayed = true;
    _body->PlayBloodHit(contactPoint, rot);
}

void Enemy::PlayIceCrackFx() {
    _body->IceCrackFx();
    Owner().SetActive(false);
}

void Enemy::SetActiveBodyState() {
    _body->BreakStun();
    _body->SetKinematic(false);
}

void Enemy::SwitchCollisionWithRope(bool shouldCollide, int ropeLayer) {
    _body->SwitchCollisionWithRope(shouldCollide, ropeLayer);
}

}  // namespace enemies

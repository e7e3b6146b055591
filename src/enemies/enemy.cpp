/*
 * Runs one ragdoll enemy by keeping its health, element powers and state flags, and turning them
 * into calls on a mover and a body. OnCreate subscribes to the level, the condition processor and
 * the ragdoll. After that, OnSystemUpdate ticks conditions, timers and the attack check while the
 * level runs, and the fixed update steers a floating body. Hits, kills, fatal powers and
 * dissolving meet in TakeDamage, which calls Die when health runs out. Flags such as _isStuck,
 * _isImmobilized and _hasBalance are shared by the movement, balance and attack code, so a change
 * to one of them affects all three. Revive clears this state in a fixed order.
 */
#include "enemies/enemy.h"

#include "data/hub.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/enemy_movement.h"
#include "enemies/fx/feedback.h"
#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "foundation/audio/audio_event.h"

#include <algorithm>
#include <stdexcept>

namespace enemies {

using data::Hub;
using engine::Vec3;

void Enemy::Describe(engine::Fields& fields) {
    fields.Optional("_maxHealth", _maxHealth);
    fields.Optional("isBigEnemy", isBigEnemy);
    fields.Optional("_fatalGlassPower", _fatalGlassPower);
    fields.Optional("_fatalIcePower", _fatalIcePower);
    fields.Optional("_conditionsProcessor", _conditionsProcessor);
    fields.Required("_movement", _movement);
    fields.Required("_body", _body);
    fields.Optional("_hitSound", _hitSound);
    fields.Optional("_hitVoiceSound", _hitVoiceSound);
    fields.Optional("throwSound", throwSound);
    fields.Optional("_hitSoundsInterval", _hitSoundsInterval);
    fields.Optional("stickToHips", stickToHips);
    fields.Optional("stickNoRotation", stickNoRotation);
    fields.Optional("stickToMiddleSpine", stickToMiddleSpine);
    fields.Optional("freezeRagdoll", freezeRagdoll);
    fields.Optional("floorOffset", floorOffset);
    fields.Optional("downscaleDuringIceGlassEffects", downscaleDuringIceGlassEffects);
    fields.Optional("minDownscaleLimit", minDownscaleLimit);
    fields.Optional("disableBodyOnStatueDeath", disableBodyOnStatueDeath);
    fields.Optional("fadeoutEnemy", fadeoutEnemy);
    fields.Optional("splineSpeedCoef", splineSpeedCoef);
    fields.Optional("fullSplineLength", fullSplineLength);
    fields.Required("squeezePathes", squeezePathes);
    fields.Required("_balanceEvents", _balanceEvents);
    fields.Optional("delayIsStuck", delayIsStuck);
}

EnemyBody& Enemy::Body() const {
    return *_body;
}
EnemyMovement& Enemy::Movement() const {
    return *_movement;
}

// Life ---------------------------------------------------------------------------------------------------------------

void Enemy::OnCreate() {
    // The body's walking state follows the mover through this subscription, so the methods below
    // just call Stop and Move on the mover.
    _movement->IsMoving().Subscribe(this, [this](bool moving) {
        if (_body) _body->ToggleMovement(moving);
    });
    Hub::LevelFailed.Add(this, &Enemy::OnLevelEnded);
    Hub::LevelStarted.Add(this, &Enemy::OnLevelStarted);
    Hub::LevelComplete.Add(this, &Enemy::OnLevelEnded);
    _isStuck = false;
    // Health starts at 0 in the header, so IsAlive() is false until this line has run.
    _currentHealth = _maxHealth;

    _conditionsProcessor.SetTarget(this);
    _conditionsProcessor.ImmobilizationState.Subscribe(this,
                                                       [this](bool state) { OnImmobilizationStateChanged(state); });
    _conditionsProcessor.ConditionAdded.Add(this, &Enemy::OnConditionAdded);
    _conditionsProcessor.ConditionUpdated.Add(this, &Enemy::OnConditionUpdated);
    _conditionsProcessor.ConditionRemoved.Add(this, &Enemy::OnConditionRemoved);

    canDie = true;
    _body->OnFrozen.Add(this, &Enemy::OnBodyFrozen);
    if (engine::Ragdoll* ragdoll = _balanceEvents.TryGet()) {
        ragdoll->LoseBalance.Add(this, &Enemy::OnLoseBalance);
        ragdoll->RegainBalance.Add(this, &Enemy::OnRegainBalance);
    }
    // The authored scale is kept once. Later shrinking multiplies this value and not the current
    // scale, so repeated hits do not compound.
    startScale = Owner().Transform().LocalScale();
    scaleModifier = 1.0f;
    foundation::UpdateSystem::StartUpdate(*this);
}

void Enemy::OnDestroy() {
    foundation::UpdateSystem::StopUpdate(*this);
    // The body, ragdoll and mover may be gone before this component, hence TryGet and a check for
    // each one before detaching from it.
    if (EnemyBody* body = _body.TryGet()) body->OnFrozen.Remove(this, &Enemy::OnBodyFrozen);
    if (engine::Ragdoll* ragdoll = _balanceEvents.TryGet()) {
        ragdoll->LoseBalance.Remove(this, &Enemy::OnLoseBalance);
        ragdoll->RegainBalance.Remove(this, &Enemy::OnRegainBalance);
    }
    Hub::LevelFailed.Remove(this, &Enemy::OnLevelEnded);
    Hub::LevelStarted.Remove(this, &Enemy::OnLevelStarted);
    Hub::LevelComplete.Remove(this, &Enemy::OnLevelEnded);
    if (EnemyMovement* movement = _movement.TryGet()) movement->IsMoving().Unsubscribe(this);
    _conditionsProcessor.ImmobilizationState.Unsubscribe(this);
    _conditionsProcessor.Dispose();
    // _isFlying also records that the fixed update is registered, so it is stopped just in that
    // case, as in ResetStateAndPowers.
    if (_isFlying) foundation::UpdateSystem::StopFixedUpdate(*this);
}

void Enemy::OnLevelStarted() {
    gameStarted = true;
}

void Enemy::OnLevelEnded() {
    // Handles a failed and a completed level alike. With gameStarted false, conditions, timers and
    // attacks all stand still in OnSystemUpdate.
    if (IsAlive()) _movement->Stop();
    gameStarted = false;
}

// Per frame ----------------------------------------------------------------------------------------------------------

void Enemy::OnSystemUpdate(float deltaTime) {
    // Outside a running level, a mover set going by Chase, for example, is halted again on the
    // next update.
    if (!gameStarted) {
        if (_movement->IsMoving().Value()) _movement->Stop();
        return;
    }
    // Runs ahead of the alive checks because condition damage can kill the enemy here. The rest of
    // this frame then already treats it as dead.
    _conditionsProcessor.ProcessConditions(deltaTime);

    // A thrown corpse counts as landed once no bone moves faster than 1 unit a second. Squared
    // speeds are compared: 0.8 gives 0.64 and rests, 1.2 gives 1.44 and does not. One fast bone is
    // enough to postpone the landing to a later frame.
    if (!IsAlive() && _isThrown) {
        bool resting = true;
        for (const engine::Ref<EnemyBone>& bone : _body->AllBones()) {
            if (!bone) continue;
            const Vec3 velocity = bone->Velocity();
            if (glm::dot(velocity, velocity) > 1.0f) resting = false;
        }
        if (resting) LandedDown();
    }
    if (!IsAlive()) return;

    // A released enemy still counts as stuck for delayIsStuck seconds, which holds off attacks and
    // walking on. With the default 0.2 and frames of 0.06 s, the flag drops on the fourth frame,
    // at 0.24.
    if (delayedIsStuck) {
        delayIsStuckPassed += deltaTime;
        if (delayIsStuckPassed >= delayIsStuck) {
            _isStuck = false;
            delayedIsStuck = false;
        }
    }
    // Counts down from kRegainBalanceTime. At 2.5 s and frames of 0.5 s, the fifth frame reaches 0
    // and completes the recovery. Sitting below the alive check, the countdown does not advance
    // for a dead enemy.
    if (_isRegainingBalance && _regainingBalanceTimer >= 0) {
        _regainingBalanceTimer -= deltaTime;
        if (_regainingBalanceTimer <= 0) CompleteRegainingBalance();
    }
    CheckAttack();
}

void Enemy::CompleteRegainingBalance() {
    _isRegainingBalance = false;
    // A held or immobilised enemy gets its balance back without walking. Whatever releases it has
    // to start the mover.
    if (!_isImmobilized && !_isStuck) _movement->Move();
    if (isBigEnemy && _body->AppliedWaterGetUpDelay()) _body->DefaultGetUpDelay();
    _hasBalance = true;
}

void Enemy::CheckAttack() {
    // The attack is a one-shot: _attacked stays set after it, and ResetStateAndPowers clears it on
    // a revive. Without the flag, an enemy standing at its destination would raise EnemyAttack
    // every frame.
    if (_attacked || _isImmobilized || !_hasBalance || !_movement->DestReached() || _isStuck) return;
    _attacked = true;
    _body->ToggleAttack(true);
    Hub::EnemyAttack.Raise();
}

void Enemy::OnSystemFixedUpdate(float deltaTime) {
    if (!_isFlying) return;
    // Velocity and rotation are written anew on each physics step, so whatever forces did to the
    // spine since the last step is overridden. The angles accumulate in degrees: 90 a second with
    // a step of 0.02 s adds 1.8 per step.
    EnemyBone& spine = _body->MiddleSpine();
    spine.SetVelocity(_flyingVelocity);
    _eulerAngles += _flyingRotationSpeed * deltaTime;
    spine.SetEulerAngles(_eulerAngles);
}

// Damage -------------------------------------------------------------------------------------------------------------

void Enemy::TakeDamage(float damage) {
    // Damage to a dead enemy is dropped here, so further hits neither play sounds nor reach Die.
    // Health is not clamped at 0: 30 minus a hit of 50 leaves -20, which is why death is tested
    // with <= 0.
    if (_currentHealth <= 0) return;
    _currentHealth -= damage;
    PlayHitSounds();
    if (_currentHealth <= 0) Die();
}

void Enemy::PlayHitSounds() {
    const float now = float(engine::Time::Now());
    // Hits inside the interval are silent and do not extend it. With 0.6 s and a sound at 10.0, a
    // hit at 10.5 is skipped and one at 10.7 plays. The start value of -1e9 lets the first hit
    // through.
    if (now < _lastHitSoundTime + _hitSoundsInterval) return;
    _lastHitSoundTime = now;
    PlayOnce(_hitSound);
    PlayOnce(_hitVoiceSound);
}

void Enemy::TakeDamage(float damage, const Element& /*element*/) {
    TakeDamage(damage);
}

void Enemy::TakeDamage(float damage, const Element& element, float fxPower) {
    // The body receives the element's power before health drops, so it is already in place if this
    // hit leads to Die.
    _body->ApplyConditionFxPower(element, fxPower);
    TakeDamage(damage);
}

void Enemy::Kill() {
    // Taking exactly the remaining health brings it to 0 and sends the kill through the normal
    // death path. On a dead enemy TakeDamage returns at once.
    if (canDie) TakeDamage(_currentHealth);
}

void Enemy::ForceKill() {
    TakeDamage(_currentHealth);
}

void Enemy::Heal(float healValue) {
    _currentHealth += healValue;
}

// Callers set their state first, because Die picks the look from it: a frozen or dissolved enemy
// skips the dead appearance, and a thrown one is not stunned, so its flight goes on.
void Enemy::Die() {
    _movement->Stop();
    _body->BreakShards();
    if (!_body->IsFrozen() && !_isDissolved) {
        _body->ApplyDeadAppearance();
        if (!_isThrown) _body->Stun();
    }
    // Has to run before _isStuck is cleared below. A held enemy is frozen in place if it
    // dissolved, or if its body froze while its ice power was still under the fatal limit.
    // Listeners of OnEnemyDied also still see it as stuck.
    if (_isStuck && ((_body->IsFrozen() && _icePower < _fatalIcePower) || _isDissolved)) _body->Freeze();
    _body->RemoveFireFX();
    Hub::OnEnemyDied.Raise(engine::Ref<Enemy>(this));
    _isStuck = false;
    if (fadeoutEnemy) AlphaDissolve();
}

void Enemy::OnBodyFrozen() {
    // Freezing kills even an enemy that was marked as unable to die, since TakeDamage does not ask
    // canDie.
    canDie = true;
    TakeDamage(_currentHealth);
}

// Conditions ---------------------------------------------------------------------------------------------------------

void Enemy::ApplyCondition(const data::Condition& condition) {
    if (!IsAlive() || _isDissolved) return;
    _conditionsProcessor.ApplyCondition(condition);
}

void Enemy::ApplyConditions(std::span<const data::Condition> conditions) {
    if (!IsAlive() || _isDissolved) return;
    for (const data::Condition& condition : conditions) _conditionsProcessor.ApplyCondition(condition);
}

void Enemy::RemoveCondition(const data::Condition& condition) {
    _conditionsProcessor.RemoveCondition(condition.Element);
}

bool Enemy::HasEffect(const Element& element) const {
    return _conditionsProcessor.HasCondition(element);
}

void Enemy::OnImmobilizationStateChanged(bool state) {
    // Immobilize may have set the flag already, in which case there is nothing left to do. When
    // the state ends while the enemy is stuck, the flag stays set and the mover stays stopped,
    // because the grip still holds it.
    if (state == _isImmobilized) return;
    if (state) {
        _isImmobilized = true;
        _movement->Stop();
        _isThrown = false;
    } else if (!_isStuck) {
        _isImmobilized = false;
        _movement->Move();
    }
}

void Enemy::OnConditionAdded(data::Condition condition) {
    _body->ToggleEffect(condition.Element, true);
    Hub::EnemyConditionAdded.Raise(data::ConditonMessage(engine::Ref<Enemy>(this), condition));
}

void Enemy::OnConditionUpdated(data::Condition condition) {
    _body->UpdateEffect(condition.Element);
}

void Enemy::OnConditionRemoved(data::Condition condition) {
    // A persistent condition leaves its look on the body when it ends. Only a revive strips that
    // too, which is why Revive raises isRevive before it removes the conditions.
    if (!condition.isPersistent || isRevive) _body->ToggleEffect(condition.Element, false, _isDissolved || isRevive);
    Hub::EnemyConditionRemoved.Raise(data::ConditonMessage(engine::Ref<Enemy>(this), condition));
}

// Powers -------------------------------------------------------------------------------------------------------------

void Enemy::AddGlassPower(float power) {
    // The increment is passed a second time as delta, which drives the shrinking. SetGlassPower(0,
    // 0) therefore resets the power without changing scaleModifier.
    SetGlassPower(_glassPower + power, power);
}

// More glass means a slower and, if enabled, smaller enemy. Adding 0.3 at power 0.5 gives 0.8 and
// a speed modifier of 0.2, while scaleModifier falls from 1.0 to 0.7. Another 0.3 clamps the power
// to 1.0, past the default fatal 0.95, and the scale stops at the default limit of 0.5. Ice lowers
// the same scaleModifier, so the shrinking of both adds up.
void Enemy::SetGlassPower(float power, float delta) {
    _glassPower = std::clamp(power, 0.0f, 1.0f);
    _body->SetGlassPower(_glassPower);
    _movement->SetSpeedModifier(1.0f - _glassPower);
    if (downscaleDuringIceGlassEffects) {
        scaleModifier = std::clamp(scaleModifier - delta, minDownscaleLimit, 1.0f);
        Owner().Transform().SetLocalScale(startScale * scaleModifier);
    }
    if (_glassPower >= _fatalGlassPower) {
        if (canDie) TakeDamage(_currentHealth);
        if (disableBodyOnStatueDeath) {
            _body->Stun();
            _body->DisableBody();
        }
    }
}

void Enemy::AddIcePower(float power) {
    SetIcePower(_icePower + power, power);
}

void Enemy::SetIcePower(float power, float delta) {
    // Stored before the kill below, so that Die and IsDiedFromIce compare the new power with the
    // fatal limit.
    _icePower = std::clamp(power, 0.0f, 1.0f);
    _body->SetIcePower(_icePower);
    _movement->SetSpeedModifier(1.0f - _icePower);
    if (downscaleDuringIceGlassEffects) {
        scaleModifier = std::clamp(scaleModifier - delta, minDownscaleLimit, 1.0f);
        Owner().Transform().SetLocalScale(startScale * scaleModifier);
    }
    if (_icePower >= _fatalIcePower) {
        if (canDie) TakeDamage(_currentHealth);
        if (disableBodyOnStatueDeath) {
            _body->Stun();
            _body->DisableBody();
        }
    }
}

void Enemy::AddFirePower(float power) {
    if (!_isDissolved) SetFirePower(_firePower + power);
}

void Enemy::SetFirePower(float power) {
    // A floating enemy cannot be set alight, but a power of 0 still passes, so a fire can be put
    // out in flight.
    if (power > 0 && _isFlying) return;
    _firePower = std::clamp(power, 0.0f, 1.0f);
    _body->SetFirePower(_firePower);
}

void Enemy::AddRopeFirePower(float power) {
    SetRopeFirePower(_firePower + power);
}

void Enemy::SetRopeFirePower(float power) {
    if (power > 0 && _isFlying) return;
    // Shares _firePower with ordinary fire: 0.4 from one source and 0.3 from the other make 0.7.
    // Only the call on the body differs.
    _firePower = std::clamp(power, 0.0f, 1.0f);
    _body->SetRopeFirePower(_firePower);
}

void Enemy::AddInkPower(float power) {
    SetInkPower(_inkPower + power);
}

void Enemy::SetInkPower(float power) {
    if (power > 0 && _isFlying) return;
    _inkPower = std::clamp(power, 0.0f, 1.0f);
    _body->SetInkPower(_inkPower);
}

void Enemy::Dissolve() {
    if (_isDissolved) return;
    // Set before the steps below, which depend on it: OnConditionRemoved passes it to the body,
    // Die skips the dead look, and the AlphaDissolve that Die may call returns at once, so the two
    // dissolves never run together.
    _isDissolved = true;
    canDie = true;
    _conditionsProcessor.RemoveAllConditions();
    TakeDamage(_currentHealth);
    _movement->DisablePhysics();
    _body->Dissolve();
}

void Enemy::AlphaDissolve() {
    if (_isDissolved) return;
    // Takes no health, as Die calls this when health has already run out. The flag also makes
    // later ApplyCondition calls return early.
    _isDissolved = true;
    _conditionsProcessor.RemoveAllConditions();
    _movement->DisablePhysics();
    _body->AlphaDissolve();
}

// Movement -----------------------------------------------------------------------------------------------------------

void Enemy::Chase(const Vec3& dest) {
    _movement->SetDestination(dest);
    _movement->Move();
}

void Enemy::StopMovement() {
    _movement->Stop();
}

void Enemy::ContinueMovement() {
    _movement->Move();
}

void Enemy::Immobilize() {
    // The same flag serves this call and the immobilising conditions, so the end of such a
    // condition also releases an enemy held from here, unless it is stuck.
    _isImmobilized = true;
    _movement->Stop();
    _isThrown = false;
}

void Enemy::BreakImmobilization() {
    _isImmobilized = false;
    _movement->Move();
}

bool Enemy::IsFrozen() const {
    return _body->IsFrozen();
}

bool Enemy::IsMoving() const {
    return _movement->IsMoving().Value();
}

bool Enemy::IsDoubleDeathDistance() const {
    return _movement->IsDoubleDistanceThresh();
}

engine::Transform& Enemy::Transform() const {
    return _movement->Transform();
}

Vec3 Enemy::Forward() const {
    return Transform().Forward();
}

engine::Spline& Enemy::squeezePath() const {
    if (squeezePathes.empty())
        throw std::runtime_error("enemy.cpp: squeezePath: '" + Owner().Name() + "' has no squeeze spline");
    if (squeezePathes.size() == 1) return *squeezePathes.front();
    // The upper bound must be exclusive: three splines need an index from 0 to 2. A caller that
    // needs one path for a whole squeeze should keep the reference, as the next read may pick
    // another.
    return *squeezePathes[size_t(engine::Random::Range(0, int32_t(squeezePathes.size())))];
}

engine::Transform* Enemy::CPParent() const {
    engine::SceneObject* parent = _cpParent.TryGet();
    return parent ? &parent->Transform() : nullptr;
}

void Enemy::SetCPParent(engine::Transform* parent) {
    _cpParent = parent ? &parent->Owner() : nullptr;
}

// Balance ------------------------------------------------------------------------------------------------------------

void Enemy::OnLoseBalance() {
    _movement->Stop();
    _body->BreakShards();
    // Blocks CheckAttack until the recovery timer completes or a revive resets the state.
    // Regaining balance in the ragdoll alone does not lift it.
    _hasBalance = false;
    if (_isThrown) _isBloodPlayed = false;
    _body->ToggleFalling(true);
}

void Enemy::OnRegainBalance() {
    // While something holds the enemy, the ragdoll's balance does not count, and no recovery
    // starts.
    if (_isStuck) return;
    if (!IsAlive()) Die();
    StartRegaininBalance();
}

void Enemy::StartRegaininBalance() {
    // A repeated call starts the full wait over. _hasBalance stays false until
    // CompleteRegainingBalance.
    _isRegainingBalance = true;
    _regainingBalanceTimer = kRegainBalanceTime;
}

// Revive -------------------------------------------------------------------------------------------------------------

void Enemy::Revive() {
    if (!IsAlive()) return;
    isRevive = true;
    gameStarted = true;
    canDie = true;
    // Removing conditions can end an immobilisation and so restart the mover. MoveToStart stops it
    // again at the end.
    _conditionsProcessor.RemoveAllConditions();
    _currentHealth = _maxHealth;
    if (_isStuck) FreeUp(false);
    // A bubble or a stun left it limp, weightless and doomed: it stands again, with its weight, and no kill waits.
    BreakStun();
    _body->ToggleGravity(true);
    _body->ResetVelocity();
    CancelDelayedKill();
    // If this leads to OnLoseBalance, _hasBalance becomes false. ResetStateAndPowers sets it back,
    // so it has to come later.
    _body->ForceLoseBalanceEvent();
    _body->StopAllFxs();
    ResetStateAndPowers();
    MoveToStart();
    isRevive = false;
}

void Enemy::ResetStateAndPowers() {
    // Restored before the two setters, which write startScale * scaleModifier to the transform.
    // Their zero power stays below the fatal limits as long as those are above 0; a limit of 0
    // would kill the enemy here.
    if (downscaleDuringIceGlassEffects) scaleModifier = 1.0f;
    SetIcePower(0, 0);
    SetGlassPower(0, 0);
    _firePower = 0;
    _isImmobilized = false;
    _isDissolved = false;
    _isBubbled = false;
    // Remembered because the flag is cleared at once, while the fixed update is stopped at the end
    // and only if the enemy was floating.
    const bool wasFlying = _isFlying;
    _isFlying = false;
    _isSmashing = false;
    _attacked = false;
    _body->ToggleAttack(false);
    _isThrown = false;
    _flyingVelocity = Vec3(0.0f);
    _flyingRotationSpeed = Vec3(0.0f);
    _body->ResetState();
    _hasBalance = true;
    if (wasFlying) foundation::UpdateSystem::StopFixedUpdate(*this);
}

void Enemy::MoveToStart() {
    _movement->Stop();
    // Must precede the read of the transform below, since the body is placed at the pose the mover
    // has after the teleport.
    _movement->TeleportToStartPoint();
    const engine::Transform& moved = _movement->Transform();
    // Rewound, it stands where it began rather than lying there.
    _body->StandAt(moved.Position(), moved.Rotation());
}

}  // namespace enemies

#pragma once

#include "data/elements.h"
#include "enemies/conditions_processor.h"
#include "enemies/damage_contracts.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class Ragdoll;
class RigidBody;
class Spline;
}  // namespace engine

namespace foundation {
class AudioEvent;
}

namespace enemies {

class EnemyBody;
class EnemyMovement;

/// The root of one ragdoll enemy: its health, element powers, timed conditions, balance and the decision to
/// attack. It drives a mover and a ragdoll body, whose bones route hits to it. Control points chase, rewind and
/// kill it; hands and traps hurt it, hold it, throw it and float it.
class Enemy final : public engine::Component,
                    public IHealth,
                    public IDamagable,
                    public foundation::IUpdatable,
                    public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    // Health and damage.
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    IHealth* Target() override { return this; }
    TargetType Type() const override { return TargetType::Creature; }
    bool CanDie() const override { return canDie; }
    /// While alive: lowers health, plays the hit sound at most once per interval, dies at 0 or below.
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const Element& element) override;
    void TakeDamage(float damage, const Element& element, float fxPower) override;
    /// Only while it may die.
    void Kill() override;
    void ForceKill();
    void Heal(float healValue) override;
    /// While alive and not dissolved.
    void ApplyCondition(const data::Condition& condition) override;
    void ApplyConditions(std::span<const data::Condition> conditions) override;
    void RemoveCondition(const data::Condition& condition);
    bool HasEffect(const Element& element) const;

    // Powers, each clamped to 0..1.
    void AddGlassPower(float power);
    void SetGlassPower(float power, float delta);
    void AddIcePower(float power);
    void SetIcePower(float power, float delta);
    void AddFirePower(float power);
    void SetFirePower(float power);
    void AddRopeFirePower(float power);
    void SetRopeFirePower(float power);
    void AddInkPower(float power);
    void SetInkPower(float power);
    void Dissolve();

    // Movement.
    void Chase(const engine::Vec3& dest);
    void StopMovement();
    void ContinueMovement();
    void Immobilize();
    void BreakImmobilization();

    // Game flow.
    void GameStarted() { gameStarted = true; }
    void GameEnded() { gameStarted = false; }
    /// Rewinds a living enemy to its start, whole and free; a dead one stays as it is.
    void Revive();
    /// Bound to the ragdoll's balance events.
    void OnLoseBalance();
    void OnRegainBalance();
    void StartRegaininBalance();

    // Grabs, throws and floats.
    void StickTo(engine::RigidBody& stickToRb, bool noRotation, bool toHips);
    void Wrap(engine::RigidBody& stickToRb);
    void Unwrap();
    void StickToTreeLeg(engine::RigidBody& stickToRb);
    void Pierce(engine::RigidBody& stickToRb, bool noRotation, float anchorShift, float massScale);
    void ShiftPierced(float anchorShift);
    void PierceToTree(engine::RigidBody& stickToRb);
    void FreeUp(bool zerofyBody);
    void ResetGrabState(bool willThrow);
    void DelayedStuckReset();
    void PutDown();
    /// `force` in newton seconds.
    void ThrewInDirection(const engine::Vec3& force, bool thrownBySmash, float smashDamage);
    void ImpulseFromGroundUp();
    void SetStickByAddHandValues(float impulseForce);
    void LandedDown();
    void GetDamageFromSmash();
    /// Floats in a bubble: metres a second and degrees a second.
    void Fly(const engine::Vec3& velocity, const engine::Vec3& rotationSpeed);
    void Stun();
    void BreakStun();
    void Squeeze();
    void PushBack(float pushForce);
    void KillWithDelay();
    void KillWithDelay(float delay);
    void SetKillDelay(float delay) { killDelay = delay; }
    void CancelDelayedKill();
    void ForceCanDie() { canDie = true; }
    void ForceCannotDie() { canDie = false; }
    void PlayBloodHitFX(const engine::Vec3& contactPoint, const engine::Quat& rot);
    void PlayIceCrackFx();
    void SetActiveBodyState();
    void SwitchCollisionWithRope(bool shouldCollide, int ropeLayer);

    // State.
    bool IsImmobilized() const { return _isImmobilized; }
    bool IsDissolved() const { return _isDissolved; }
    float GlassPower() const { return _glassPower; }
    float IcePower() const { return _icePower; }
    float FirePower() const { return _firePower; }
    float InkPower() const { return _inkPower; }
    bool HasBalance() const { return _hasBalance; }
    bool IsBubbled() const { return _isBubbled; }
    void SetIsBubbled(bool bubbled) { _isBubbled = bubbled; }
    bool IsFlying() const { return _isFlying; }
    bool IsAddRirirHandStuck() const { return _isAddRirirHandStuck; }
    bool IsThrown() const { return _isThrown; }
    bool IsBloodPlayed() const { return _isBloodPlayed; }
    bool IsOnTree() const { return _isOnTree; }
    bool IsSmashing() const { return _isSmashing; }
    void SetIsSmashing(bool smashing) { _isSmashing = smashing; }
    bool IsStuck() const { return _isStuck; }
    bool IsThrownBySmash() const { return _isThrownBySmash; }
    float SmashDamage() const { return _smashDamage; }
    bool IsFrozen() const;
    bool IsMoving() const;
    bool IsDiedFromIce() const { return _icePower >= _fatalIcePower; }
    /// Near the player: within a multiple of its mover's arrival distance.
    bool IsDoubleDeathDistance() const;
    bool IsBigEnemy() const { return isBigEnemy; }
    float FloorOffset() const { return floorOffset; }
    float FatalIcePower() const { return _fatalIcePower; }
    EnemyBody& Body() const;
    EnemyMovement& Movement() const;
    /// The mover's transform, which is where the enemy stands.
    engine::Transform& Transform() const;
    engine::Vec3 Forward() const;
    /// One of the squeeze splines, picked at random on each read when there are several.
    engine::Spline& squeezePath() const;
    /// Where pieces that break off go: its control point's content root.
    engine::Transform* CPParent() const;
    void SetCPParent(engine::Transform* parent);
    ConditionsProcessor& Conditions() { return _conditionsProcessor; }
    engine::Event<data::Condition>& EffectAdded() { return _conditionsProcessor.ConditionAdded; }
    engine::Event<data::Condition>& EffectRemoved() { return _conditionsProcessor.ConditionRemoved; }

    void OnSystemUpdate(float deltaTime) override;
    void OnSystemFixedUpdate(float deltaTime) override;

    bool isBigEnemy = false;
    float floorOffset = 0.4f;      ///< Metres above the ground found below, the lowest smash height.
    float splineSpeedCoef = 0.5f;  ///< Scales the wrapping rope's growth along the squeeze spline.
    bool fullSplineLength = false;
    /// Platforms and box obstacles it touches now.
    std::vector<engine::ObjectId> collidedObjects;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLevelStarted();
    void OnLevelEnded();
    void OnImmobilizationStateChanged(bool state);
    void OnConditionAdded(data::Condition condition);
    void OnConditionUpdated(data::Condition condition);
    void OnConditionRemoved(data::Condition condition);
    void OnBodyFrozen();
    void Die();
    void AlphaDissolve();
    void TakeHold();
    void ResetStateAndPowers();
    void MoveToStart();
    void CompleteRegainingBalance();
    void CheckAttack();
    engine::Routine DelayedKill(float delay);
    void PlayHitSounds();

    float _maxHealth = 100.0f;
    float _fatalGlassPower = 0.95f;
    float _fatalIcePower = 0.95f;
    ConditionsProcessor _conditionsProcessor;
    engine::Ref<EnemyMovement> _movement;
    engine::Ref<EnemyBody> _body;
    engine::Ref<foundation::AudioEvent> _hitSound;
    engine::Ref<foundation::AudioEvent> _hitVoiceSound;
    engine::Ref<foundation::AudioEvent> throwSound;
    float _hitSoundsInterval = 0.6f;  ///< Seconds.
    bool stickToHips = false;
    bool stickNoRotation = false;
    bool stickToMiddleSpine = false;
    bool freezeRagdoll = false;
    bool downscaleDuringIceGlassEffects = false;
    float minDownscaleLimit = 0.5f;
    bool disableBodyOnStatueDeath = false;
    bool fadeoutEnemy = false;
    std::vector<engine::Ref<engine::Spline>> squeezePathes;
    /// The ragdoll whose lose-balance and regain-balance events reach OnLoseBalance and OnRegainBalance.
    engine::Ref<engine::Ragdoll> _balanceEvents;

    bool _isImmobilized = false;
    bool _isDissolved = false;
    float _glassPower = 0;
    float _icePower = 0;
    float _firePower = 0;
    float _inkPower = 0;
    bool _hasBalance = true;
    bool _isBubbled = false;
    bool _isFlying = false;
    bool _isAddRirirHandStuck = false;
    bool _isThrown = false;
    bool _isBloodPlayed = false;
    bool _isOnTree = false;
    bool _isSmashing = false;
    bool _attacked = false;
    float _currentHealth = 0;
    float _lastHitSoundTime = -1e9f;
    bool _isRegainingBalance = false;
    float _regainingBalanceTimer = 0;
    engine::Vec3 _flyingVelocity{0.0f};
    engine::Vec3 _flyingRotationSpeed{0.0f};
    engine::Vec3 _eulerAngles{0.0f};
    engine::Vec3 startScale{1.0f};
    bool _isStuck = false;
    bool canDie = true;
    engine::RoutineHandle delayedKillRoutine;
    bool _hasDelayedKill = false;
    float killDelay = 0;
    bool gameStarted = false;
    bool _isThrownBySmash = false;
    float _smashDamage = 0;
    float impulseForce = 0;
    bool isRevive = false;
    bool delayedIsStuck = false;
    float delayIsStuck = 0.2f;  ///< Seconds.
    float delayIsStuckPassed = 0;
    float scaleModifier = 1.0f;
    engine::Ref<engine::SceneObject> _cpParent;
    static constexpr float kRegainBalanceTime = 2.5f;  ///< Seconds.
};

}  // namespace enemies

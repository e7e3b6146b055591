#pragma once

#include "enemies/enemy_bone.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"
#include "hands/aimed/aim.h"
#include "hands/aimed/hand_grip.h"
#include "hands/hand_controller.h"

#include <string>
#include <vector>

namespace data {
class AimedHandConfig;
class HandSkinConfig;
}  // namespace data

namespace engine {
class Collider;
class ModelRenderer;
class Renderable;
class RigidBody;
class RopeSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace enemies {
class Enemy;
class EnemyBone;
class IDamagable;
}  // namespace enemies

namespace hands {

class HandInput;

/// An aimed hand: steered through its Aim, it attacks at every physics step while a finger is down. Its kinds
/// decide what an attack hits; the base holds the damage rates and the additional mode, in which the hand picks
/// up one enemy, holds it while aiming and throws it on a tap.
class AimHand : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The id of the hand's configuration.
    virtual const std::string& Id() const;
    virtual void ToggleHandType(bool isAdditional);
    /// Back to the rest pose: local position 0, local angles the initial rotation.
    virtual void ResetToInitialState();
    virtual void StartAiming(Aim& aim) = 0;
    virtual void EndAiming(Aim& aim, float dt) = 0;
    /// True while the hand keeps aiming after the finger was lifted: it is still holding an enemy.
    virtual bool EndAimingDelay(float dt);
    /// One attack step; dt in seconds.
    virtual void TakeAim(Aim& aim, float dt) = 0;
    virtual void SetSkin(const data::HandSkinConfig& skin);
    /// Lets go of a held enemy that died.
    virtual void OnEnemyDied(engine::Ref<enemies::Enemy> enemy);
    /// Throws a held enemy along the main camera's forward axis.
    virtual void OnTapEvent();
    /// Drops a held enemy without a drop event (a booster was picked up).
    virtual void ResetHandGrab();

    /// Tells the analytics of a shot.
    void SendShotEvent();

    bool IsAdditionalEnabled() const { return _isAdditionalEnabled; }
    bool HasStuckEnemy() const { return _hasStuckEnemy; }
    /// The bone the held enemy was picked up by; kept after the release.
    enemies::EnemyBone* StuckBone() const { return _stuckBone.TryGet(); }
    /// Seconds the hand still holds its enemy after the finger was lifted.
    float AimEndedTime() const { return _aimEndedTime; }
    virtual const data::AimedHandConfig& Config() const = 0;

    /// Damage per second against a target of the damageable's kind, in the hand's current mode.
    float DamageRate(const enemies::IDamagable& target) const;
    /// In additional mode while holding, only the held enemy's damage target takes damage.
    bool MayDamage(enemies::IDamagable& target) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Starting to aim in additional mode restarts the hold time.
    void BeginAdditionalAim();
    /// Seconds off the hold time.
    void LowerAimEndedTime(float dt) { _aimEndedTime -= dt; }
    /// Whether the bone's enemy may be picked up: free, alive and not frozen.
    bool CanPickUp(const enemies::EnemyBone& bone) const;
    /// The fingers reach while the hand fires and clench while it holds an enemy; open otherwise.
    void ShowGrip(bool aiming);
    /// Picks the bone's enemy up at the hit point.
    virtual void StickEnemy(enemies::EnemyBone& bone, const engine::Vec3& hitPoint);
    /// While holding: the held enemy's FreeUp(true).
    virtual void FreeUpEnemy();
    enemies::Enemy* StuckEnemy() const;

    engine::Ref<engine::ModelRenderer> _renderer;
    engine::Ref<engine::Renderable> _ropeRenderer;
    engine::Vec3 _initialRotation{0};  ///< Euler degrees.
    engine::Ref<engine::RigidBody> _stickRb;
    engine::Ref<engine::SceneObject> _handForearm;
    engine::Ref<HandGrip> _grip;

private:
    void SubscribeEnemyDeath();
    void UnsubscribeEnemyDeath();
    void OnLongCollision();
    enum class Release { Drop, Throw, LetGo };
    void ReleaseHeld(Release how);

    bool _isAdditionalEnabled = false;
    bool _hasStuckEnemy = false;
    engine::Ref<enemies::EnemyBone> _stuckBone;
    float _aimEndedTime = 0;
    bool _subscribedOnEnemyDeath = false;
    bool _hearsLongCollision = false;
    bool _gripAiming = false;
};

/// The hand slot of one aimed hand: it owns the hand, its aim and its side's touch area, and drives them at every
/// physics step while it has control. The touch area lives on the screen's canvas, so the scene that places the slot
/// sets `handInput`; a slot created without one is an error.
class AimHandController final : public HandController, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    std::string HandId() const override;
    void SetHandSkin(const data::HandSkinConfig& skin) override;
    void ToggleControl(bool state) override;
    void ResetAim() override;
    void Init() override;
    void ResetRopeHand() override;
    void ToggleHandType(bool isAdditional) override;
    void ResetRopeGrab() override;
    using HandController::SetHandSkin;

    /// Snapshot of the arm rope's particles, and its restoration (nothing before a snapshot).
    void SaveStartTranslation();
    void RestoreStartTranslation();

    AimHand& Hand() const;
    Aim& GetAim() const;
    bool TakesAim() const { return _takesAim; }
    bool ControlEnabled() const { return _controlEnabled; }

    void OnSystemFixedUpdate(float dt) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTap();
    void FollowAndTurn();

    engine::Ref<AimHand> _hand;
    engine::Ref<HandInput> _handInput;
    engine::Ref<Aim> _aim;
    engine::Vec2 _aimSensitivity{9, 6};
    engine::Vec3 _positiveMoveLimit{0.2f, 0.2f, 0};
    engine::Vec3 _negativeMoveLimit{0.15f, 0.2f, 0};
    engine::Vec3 _angleShift{0};  ///< Euler degrees of the palm while aiming.
    bool _useAngleCorrection = false;
    engine::Vec3 _idleAngle{0};
    engine::Vec3 _attackAngle{0};
    engine::Vec3 _aimOffset{0};  ///< World offset of the target's rest position from the hand.
    engine::Ref<engine::SceneObject> _handPalm;
    engine::Ref<engine::RopeSystem> _rope;
    bool _takesAim = false;
    bool _controlEnabled = false;
    engine::Quat _startRot{1, 0, 0, 0};
    std::vector<engine::Vec3> _poses;
    std::vector<engine::Quat> _rots;
};

}  // namespace hands

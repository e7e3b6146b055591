#pragma once

#include "data/elements.h"
#include "enemies/damage_contracts.h"
#include "engine/core/event.h"
#include "engine/physics/physics_types.h"
#include "engine/ragdoll/active_ragdoll.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Animator;
class AnimatorController;
class Collider;
class MaterialAsset;
class ModelRenderer;
class Ragdoll;
class RigidBody;
class Template;
}  // namespace engine

namespace enemies {

class Enemy;
class EnemyBone;
class EnemyFX;
class FireCoalFx;
class FireEnemyFX;
class FireRopeEnemyFX;
class GlassEnemyFX;
class IceEnemyFX;
class InkEnemyFX;

/// One condition effect of an element.
struct ConditionFX {
    engine::Ref<data::Symbol> Element;
    engine::Ref<EnemyFX> FX;
    void Describe(engine::Fields& fields);
};

/// An enemy's ragdoll with its bones, animator, renderers and the effects of its elements. The enemy and the
/// hands switch it between alive, limp and frozen, kinematic and active, join its bones to a hand, lock and free
/// its own joints, switch its rope collision and show its powers and conditions.
class EnemyBody final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<EnemyBone>>& AllBones() const { return _allBones; }
    EnemyBone& RootBone() const;
    EnemyBone& Head() const;
    EnemyBone& MiddleSpine() const;
    /// Where the animated figure is: its hips, which the ragdoll carries (a thrown enemy's figure flies with them);
    /// null without an animator.
    engine::Transform* ModelRoot() const;
    engine::Ragdoll* GetRagdoll() const;
    bool IsFrozen() const { return _isFrozen; }
    bool AppliedWaterGetUpDelay() const { return _appliedWaterGetUpDelay; }
    bool IsKinematic() const { return _isKinematic; }
    /// Raised whenever IsFrozen changes.
    engine::Event<> OnFrozen;

    // Ragdoll state and mode.
    void Stun();
    void BreakStun();
    void Freeze();
    void SwitchBodyState(engine::RagdollState state);
    /// Only on a change: kinematic (true) or simulated (false).
    void SetKinematic(bool state);
    void DisablePhysics();
    void EnablePhysics();
    void DisableBody();
    /// Teleports the ragdoll; its animated target too when so set.
    void PushBack(const engine::Vec3& newPos, const engine::Quat& newRot);
    /// Stands the ragdoll afresh at a placement, as at the start of a fight.
    void StandAt(const engine::Vec3& position, const engine::Quat& rotation);
    /// Fires the ragdoll's regain-balance event, as if it had just got up.
    void ForceLoseBalanceEvent();
    void WaterBigEnemyGetUpDelay();
    void DefaultGetUpDelay();
    void Revive();

    // Bones.
    void ToggleGravity(bool state);
    void SetTrigger(bool state);
    void SwitchColliders(bool state);
    void SwitchRopePhysics(bool state);
    void SwitchCollisionWithRope(bool shouldCollide, int ropeLayer);
    void ResetVelocity();
    void ZerofyBody(bool isDead = false);
    void BreakShards();
    void BreakProtectiveElements();
    void PushShield(const engine::Vec3& pushForce);

    // Joints.
    void StickHips(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll);
    void StickToChest(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll);
    void Stick(engine::RigidBody& connectToRb, bool noRotation, bool freezeRagdoll);
    void StickTree(engine::RigidBody& connectToRb, bool noRotation);
    void StickBone(EnemyBone& bone, engine::RigidBody& connectToRb, bool noRotation, const engine::Vec3& anchor);
    void Pierce(engine::RigidBody& connectToRb, bool noRotation, float anchorOffset, float massScale,
                bool freezeRagdoll);
    void ShiftPierced(float anchorOffset);
    void FreeUp();
    void FreezeRagdoll();
    void UnfreezeRagdoll();
    /// Dead: an impulse on the hips in their own axes. Alive: a muscle hit of 100 times the force.
    void ThrewInDirection(const engine::Vec3& force, bool isDead);

    // Powers and effects (0 to 1).
    void SetGlassPower(float power);
    void SetIcePower(float power);
    void CheckFreezeState();
    void SetFirePower(float power);
    void SetRopeFirePower(float power);
    void SetInkPower(float power);
    void ResetState();
    void ToggleEffect(const Element& element, bool state, bool forceStop = false);
    void UpdateEffect(const Element& element);
    void StopAllFxs();
    void ApplyConditionFxPower(const Element& element, float fxPower);
    void RemoveFireFX();
    void ToggleMovement(bool state);
    /// The animator's flailing while the ragdoll has lost its balance.
    void ToggleFalling(bool state);
    void ToggleAttack(bool state);
    void Dissolve();
    void AlphaDissolve();
    void ApplyDeadAppearance();
    void SetAnimatorController(const engine::Ref<engine::AnimatorController>& controller);
    void SetDefaultAnimatorController();
    void PlayBloodHit(const engine::Vec3& pos, const engine::Quat& rot);
    void IceCrackFx();

    float GlassPower() const { return _glassPower; }
    float IcePower() const { return _icePower; }
    float FirePower() const { return _firePower; }
    float InkPower() const { return _inkPower; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnGettingUp();
    void FollowWithMover();
    void SetAnimatorSpeed(float speed);
    engine::PhysicsWorld* World() const;

    bool moveToRagdollTarget = true;
    float _freezingGlassPower = 0.95f;
    float _freezingIcePower = 0.95f;
    float getUpDelay = 1.5f;               ///< Seconds.
    float getUpDelayWaterBigEnemy = 3.0f;  ///< Seconds.
    engine::Ref<Enemy> _self;
    engine::Ref<engine::AnimatorController> _defaultController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ModelRenderer> _renderer;
    std::vector<engine::Ref<engine::ModelRenderer>> extraRenderers;
    engine::Ref<engine::MaterialAsset> _deadMaterial;
    engine::Ref<engine::Ragdoll> _ragdoll;
    engine::Ref<EnemyBone> _rootBone;
    engine::Ref<EnemyBone> _middleSpine;
    engine::Ref<EnemyBone> _head;
    engine::Ref<EnemyBone> lHand;
    engine::Ref<EnemyBone> rHand;
    std::vector<engine::Ref<EnemyBone>> _allBones;
    std::vector<ConditionFX> _conditionsFX;
    engine::Ref<GlassEnemyFX> _glassFX;
    engine::Ref<EnemyFX> _dissolveFX;
    engine::Ref<IceEnemyFX> _iceFX;
    engine::Ref<FireEnemyFX> _fireFX;
    engine::Ref<FireRopeEnemyFX> _fireRopeFX;
    engine::Ref<InkEnemyFX> _inkFX;
    engine::Ref<EnemyFX> fadeoutFX;
    engine::Ref<engine::Template> bloodPrefab;
    engine::Vec3 stickAnchor{0.0f, 0.0f, 0.5f};
    engine::Vec3 pierceAnchor{0.0f, 0.0f, 0.5f};
    engine::Vec3 treeLegAnchor{0.0f, 0.1f, 4.5f};
    bool enablePreprocessing = false;
    engine::Ref<engine::Template> iceCrackFx;
    engine::Ref<engine::Collider> contactCollider;  ///< The long-contact collider: off until a hand holds the enemy.
    bool _isFrozen = false;
    bool _appliedWaterGetUpDelay = false;
    bool _isKinematic = true;
    float _glassPower = 0;
    float _icePower = 0;
    float _firePower = 0;
    float _inkPower = 0;
    engine::JointId stickJoint;
    bool ragdollFrozen = false;
};

}  // namespace enemies

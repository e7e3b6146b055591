#pragma once

#include "hands/rope/rope_hand_controller.h"
#include "hands/rope/rope_smash.h"

namespace engine {
class SplineFollower;
}  // namespace engine

namespace hands {

class WrapRopeHandConfig;

/// The rope hand that wraps. Touching a live enemy while the finger is down, it leaves free steering and rides the
/// enemy's squeeze spline, carrying the enemy on a stick body of its own: holding the finger moves it on around the
/// enemy, lifting it moves it back. At the far end the enemy is squeezed to death, or, by chance, slammed on the
/// ground three times, lifted and thrown; back at the near end it is put down. A tap throws a wrapped enemy. The
/// hand holds no objects: it breaks obstacles, sets off traps and pushes shields aside.
class WrapRopeHandController final : public RopeHandController {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Dispose() override;

    bool IsOnSpline() const { return isOnSpline; }
    bool IsSmashing() const { return isSmashing; }
    int32_t SmashedCount() const { return smashedCount; }
    engine::RigidBody* StickBody() const { return stickRb.TryGet(); }
    engine::SplineFollower* SplineController() const { return splineController.TryGet(); }

    // Rope solver step handlers that keep the rope still while it wraps; not attached to the solver.
    void RopeSolver_OnPrepareStep();
    void RopeSolver_OnSubstep();
    /// Lets a wrapped enemy go for a throw, as a tap does.
    void OnThrowEvent();

protected:
    void OnTapEvent() override;
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) override;
    void OnLoadingScreenAppeared() override;
    void OnPointerDown() override;
    void OnRevive() override;
    void OnPointerUp() override;
    void ResetGrabHandInternal() override;
    void CustomUpdate(float dt) override;
    void ResetHandVisual() override;
    void Interact(engine::Collider& col) override;
    void ResetGrabFlags() override;
    void ThrowBone() override;
    void ResetBoneGrab() override;
    void MoveBack(float passedDist, float dt) override;
    void MoveForward(float passedDist, float dt) override;
    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy) override;

private:
    void SwitchToSplineMode(enemies::EnemyBone& bone);
    void SwitchToNormalMode();
    /// Ends the slams and the wrapping wherever they are.
    void EndWrapping();
    void OnSplineReachedEnd();
    void Kill();
    void SmashingKill();
    void MoveUpDown(float dt);
    void MoveOnThrowPoint(float dt);
    void KillEvent();
    void LaunchForwardStuckObject();
    void PushShield(enemies::Enemy& enemy);
    engine::Vec3 GetShieldPushForce();
    float StickHeight() const;
    void FlattenRope();
    void SetFollowerDirection(bool forward);

    engine::Ref<engine::SplineFollower> splineController;
    engine::Ref<engine::RigidBody> stickRb;
    engine::LayerMask groundLayer = engine::kAllLayers;
    float verticalMoveSpeed = 0;  ///< Slams and lift, times the step (see the speed note of the base).
    engine::Ref<foundation::AudioEvent> smashOnGroundAudio;
    float particleVelCoef = 0;  ///< Share by which the rope's particles sink toward the rig's plane at each slam step.
    float splineCoef = 0;
    engine::Ref<engine::Collider> handCollider;
    bool isOnSpline = false;
    engine::Quat beforeSplineRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool resetSplineRotation = false;
    const WrapRopeHandConfig* wrapHandConfig = nullptr;
    bool pushedShieldLeft = false;
    bool isSmashing = false;
    float floorHeight = 0;
    float topHeight = 0;
    float throwHeight = 0;
    int32_t shouldSmashCount = 3;
    int32_t smashedCount = 0;
    int32_t dir = 1;
    float beforeSplinesLength = 0;
    RopeSmash ground;
};

}  // namespace hands

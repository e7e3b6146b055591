#pragma once

#include "hands/rope/rope_hand_controller.h"
#include "hands/rope/rope_smash.h"

namespace hands {

class ParticleFX;

/// What the ice and sucker hands share: a tap on a held enemy can lift it 5 m over the ground under the hand and
/// slam it down, and the blow throws everything around into the air. While smashing the stick moves nothing.
class SmashRopeHandController : public RopeHandController {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    bool IsSmashing() const { return isSmashing; }
    float FloorHeight() const { return floorHeight; }
    float TopHeight() const { return topHeight; }

protected:
    const SmashRopeHandConfig* SmashConfig() const { return smashConfig; }

    /// Runs the smash in place of the steering while one is under way.
    void CustomUpdate(float dt) override;
    /// Starts a smash of the held enemy when there is ground below the hand; else a plain throw.
    void SmashingKill();
    /// Ends a smash under way, clearing the held enemy's smash mark; the hand stays where it is.
    void EndSmash();
    /// One step of the lift and the fall.
    void MoveToSmash(float dt);
    /// The hand has hit the floor: what the kind does with its enemy, before the blow.
    virtual void OnHitGround(enemies::Enemy& enemy) = 0;
    virtual RopeSmash::Rules SmashRules() const = 0;
    /// Whether a tap smashes the held enemy in place of throwing it.
    virtual bool WantsSmash(const enemies::Enemy& enemy) const = 0;

    void OnTapEvent() override;
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) override;
    void OnLoadingScreenAppeared() override;
    void OnRevive() override;
    void ResetGrabHandInternal() override;
    void ResetGrabFlags() override;
    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy) override;
    void ThrowBone() override;
    void ThrowCondition() override;
    void ThrowObstacle() override;
    void ThrowInteractableObject() override;
    void ZeroRopeEvent() override;
    void MoveForward(float passedDist, float dt) override;

    engine::Vec3 HandBodyPosition() const;

    engine::Ref<foundation::AudioEvent> moveUpAudio;         ///< May be empty.
    engine::Ref<foundation::AudioEvent> smashOnGroundAudio;  ///< May be empty.
    engine::LayerMask groundLayer = engine::kAllLayers;
    float verticalMoveSpeed = 0;  ///< Lift and fall, times the step (see the speed note of the base).
    engine::Ref<ParticleFX> dustFx;
    bool isSmashing = false;
    float floorHeight = 0;
    float topHeight = 0;
    int32_t dir = 1;  ///< 1 up, -1 down.
    RopeSmash smash;

private:
    const SmashRopeHandConfig* smashConfig = nullptr;
};

/// The rope hand that freezes: a held live enemy ices over until it dies frozen, and stays in the hand. A tap then
/// slams it on the ground, where it shatters and the blow throws the enemies around into the air. An enemy that
/// died from ice can be taken again from the ground.
class IceRopeHandController final : public SmashRopeHandController {
public:
    void Init() override;

protected:
    void Interact(engine::Collider& col) override;
    void BuildUpCondition(float dt) override;
    void OnEnemyDied(engine::Ref<enemies::Enemy> enemy) override;
    void OnPlatformChangeStarted(engine::Ref<levels::ControlPoint> controlPoint) override;
    void OnPlatformChangeEnded(bool isFinishPlatform) override;
    void OnRevive() override;
    void MoveBack(float passedDist, float dt) override;
    void OnHitGround(enemies::Enemy& enemy) override;
    RopeSmash::Rules SmashRules() const override { return {.hitKinematicBones = true, .shatterIceDead = true}; }
    bool WantsSmash(const enemies::Enemy& enemy) const override;

private:
    const IceRopeHandConfig* iceHandConfig = nullptr;
    bool moveToStickPos = false;  ///< Took hold while riding: jump home at the next step back.
};

/// The rope hand that inks: a held enemy soaks up ink, and a tap either throws it or, by chance, slams it on the
/// ground and throws it from there, knocking everything around into the air.
class SuckerRopeHandController final : public SmashRopeHandController {
public:
    void Init() override;

protected:
    void Interact(engine::Collider& col) override;
    void BuildUpCondition(float dt) override;
    void MoveForward(float passedDist, float dt) override;
    void MoveBack(float passedDist, float dt) override;
    void OnHitGround(enemies::Enemy& enemy) override;
    RopeSmash::Rules SmashRules() const override { return {}; }
    bool WantsSmash(const enemies::Enemy& enemy) const override;

private:
    const SuckerHandConfig* suckerHandConfig = nullptr;
};

}  // namespace hands

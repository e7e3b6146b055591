#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/rope/rope_solver.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Collider;
class RigidBody;
class RopeRigidBody;
class SceneObject;
}  // namespace engine

namespace data {
class LevelData;
}  // namespace data

namespace foundation {
class AudioEvent;
}  // namespace foundation

namespace levels {
class ControlPoint;
class CreativeStickEnemyMover;
}  // namespace levels

namespace enemies {
class Enemy;
class EnemyBone;
class ISticky;
class InteractableObject;
class Obstacle;
}  // namespace enemies

namespace hands {

class HandComponents;
class HandVisual;
class Joystick;
class RopeHandConfig;

/// A hand at the end of a stretchy rope that hangs from the player rig. While its joystick is pressed the hand
/// grows forward, steered by the stick; released, it flies back home. On the way it takes hold of what its trigger
/// touches, carries it back to `stickOrigin` and throws it at the next tap. The hand's physical end is a rigid body
/// driven by its velocity; the rope's hand end hangs from it. Kinds differ in their moves: this class is the
/// standard protocol, whose virtual steps a kind replaces.
///
/// Speeds from the configuration are multiplied by the physics step once more when they become a velocity.
class RopeHandController : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& HandId() const;
    const RopeHandConfig* Config() const;
    /// The stick that steers it, in the game scene's UI; set where the slot is placed.
    void SetJoystick(Joystick* stick);
    Joystick* GetJoystick() const;

    // Driven by the hand slot.
    virtual void Init();
    virtual void Dispose();
    /// Switches the hand on (its events heard) or off (out of the physics-step loop too).
    void SwitchGameState(bool state);
    void RestoreStartTranslation();
    void ZeroParticlesVelocity();
    /// Drops what it holds and pulls the hand home at once.
    void ResetHand();
    void ResetGrabHand();
    /// Whether the level runs for this hand.
    void SwitchHandState(bool state) { gameStarted = state; }
    void SetShouldThrow(bool value) { shouldThrow = value; }
    /// Switched on while the level runs: back in the physics-step loop, its trigger on unless it holds something.
    void Rejoin();
    virtual void ResetGrabHandInternal() {}
    /// The standard reset of a hand that holds something: a held enemy stands again, or is flung away along the
    /// view when it is close to the player; a held object is let go.
    void StandardResetGrabHandInternal();

    void OnSystemFixedUpdate(float deltaTime) override { CustomUpdate(deltaTime); }

    // Touch of the hand's trigger.
    virtual void Interact(engine::Collider& /*col*/) {}

    // Plain operations kept for tuning rigs.
    void EnableFixedUpdate();
    void DisableFixedUpdate();
    void ChangeParticlesVelocity(float amount);
    void DeactivateRestPartciles();

    // State, for the slot, the input and tests.
    bool GameStarted() const { return gameStarted; }
    bool IsActivated() const { return isActivated; }
    bool IsSubscribedOnUpdate() const { return isSubscribedOnUpdate; }
    bool CanGrowth() const { return canGrowth; }
    bool HasStick() const { return hasStick; }
    bool HasBone() const { return hasBone; }
    bool HasObstacle() const { return hasObstacle; }
    bool ShouldThrow() const { return shouldThrow; }
    bool IsOnStart() const { return isOnStart; }
    bool ReachedMaxLength() const { return reachedMaxLength; }
    bool HasInput() const { return hasInput; }
    bool IsMovingToFinish() const { return IsMovingToFinishFlag; }
    engine::Vec3 StartPos() const { return startPos; }
    float StartLength() const { return startLength; }
    /// Metres between the hand's local position and home.
    float PassedDistance() const;
    /// The enemy the hand holds by a bone, or null.
    enemies::Enemy* HeldEnemy() const { return StuckEnemy(); }
    engine::RigidBody* HandBody() const;
    engine::SceneObject* HandObject() const;
    HandComponents* Components() const;

    /// Keyboard steering in place of the joystick: W grows, Q/E and A/D steer, F taps.
    void KeyboardInput();

protected:
    // Events.
    virtual void SubscribeOnEvents();
    virtual void UnsubscribeOnEvents();
    virtual void OnTapEvent();
    virtual void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData);
    virtual void OnLoadLevel();
    virtual void OnLoadingScreenAppeared();
    virtual void OnLevelStarted();
    virtual void OnPointerDown();
    virtual void OnRevive();
    virtual void OnPointerUp();
    virtual void OnPlatformChangeStarted(engine::Ref<levels::ControlPoint> controlPoint);
    virtual void OnPlatformChangeEnded(bool isFinishPlatform);
    virtual void OnFinishAnimationStarted();
    virtual void OnLastPlatformCompleted() {}
    virtual void OnLevelFailed();
    virtual void OnLevelComplete();
    void OnLastEnemyPlatformCompleted() { IsMovingToFinishFlag = true; }
    void ApplyRopeConfigSettings();

    // The step.
    virtual void CustomUpdate(float /*dt*/) {}
    /// The standard steering step, which kinds run from CustomUpdate; `buildCondition` is their condition step.
    void StandardSteeringStep(float dt);
    /// The steering step's part after the pending zeroing and throw: the condition, the stick and the motion.
    void SteerAndMove(float dt);
    virtual void BuildUpCondition(float /*dt*/) {}
    virtual void MoveForward(float /*passedDist*/, float /*dt*/) {}
    virtual void MoveBack(float /*passedDist*/, float /*dt*/) {}
    /// `switchCollisions`: the rope's collisions go on as the hand grows.
    void StandardMoveForward(float passedDist, float dt, bool switchCollisions = true);
    /// How one standard step back ended.
    enum class MoveBackResult { Flying, Snapped, SnappedHolding, AtRest };
    struct MoveBackOptions {
        bool switchCollisions = true;      ///< The rope's collisions go off at the snap.
        float holdingLengthFactor = 0.9f;  ///< Of `startLength`, in the rope's length after a snap while holding.
        /// Where an empty hand heads, in its parent's space, in place of home.
        std::optional<engine::Vec3> freeTarget;
    };
    MoveBackResult StandardMoveBack(float passedDist, float dt, const MoveBackOptions& options);
    MoveBackResult StandardMoveBack(float passedDist, float dt) { return StandardMoveBack(passedDist, dt, {}); }
    virtual void ResetHandPosition();
    virtual void ResetHandVisual();
    virtual void ResetHandToStartState();
    void SaveStartTranslation();

    // Grabbing and throwing.
    void StandardInteract(engine::Collider& col);
    /// The hand is about to take hold of an enemy or an obstacle (`sticky` false) or of a sticky object; nothing
    /// holds yet.
    virtual void OnTakingHold(bool /*sticky*/) {}
    void StickToBone(enemies::EnemyBone& bone, bool withSound = true);
    void StickObstacle(enemies::Obstacle& obstacle);
    void StickInteractableObject(enemies::InteractableObject& object, enemies::ISticky& sticky);
    virtual void OnEnemyDied(engine::Ref<enemies::Enemy> enemy);
    void OnObstacleDestroyed(engine::Ref<enemies::Obstacle> obstacle);
    void OnInteractableObjectDestroyed(engine::Ref<enemies::InteractableObject> object);
    void DisconnectStickPoint();
    /// Whether the hand hears enemies die (the death of what it holds frees it).
    void HearEnemyDeaths(bool hear);
    /// Stops hearing the held enemy's death and forgets it, without freeing it.
    void ForgetStuckBone();
    /// The held enemy, or null.
    enemies::Enemy* StuckEnemy() const;
    enemies::ISticky* StuckSticky() const;
    void StandardRelease();
    virtual void ResetGrabFlags();
    virtual void ShouldThrowEvent();
    virtual void ThrowBone() {}
    /// The kind's handling of its condition on an enemy it throws.
    virtual void ThrowCondition() {}
    virtual void ThrowObstacle() {}
    virtual void ThrowInteractableObject() {}
    void StandardThrowBone();
    void StandardThrowObstacle();
    virtual void ResetBoneGrab();
    virtual void ResetObstacleGrab();
    virtual void ResetInteractableObjectGrab();
    virtual void ZeroRopeEvent();
    /// The held thing went away: frees the hand without a throw.
    void LoseHeld();

    // The hoop throw of the creative mode, while the debug option asks for it: a released enemy goes onto a copy of
    // the carrier, which the throw step then launches at the hoop.
    virtual void CreativeEnemyStick();
    virtual void CreativeEnemiesStick(const std::vector<engine::Ref<enemies::Enemy>>& enemies);
    virtual void CreativeEnemyLaunch();

    void OnDestroy() override { Dispose(); }

    // Rope solver callbacks.
    void RopeSolver_OnCollision(std::span<const engine::RopeContact> contacts);
    void RopeSolver_OnEndStep();

    // Small shared steps.
    void SetRopeLength(float length);
    void SetCollisions(bool enabled);
    void SetActionCollider(bool enabled);
    void FreezeHand(bool all);
    void PlayGrabAudio();
    void Play(foundation::AudioEvent* audio);
    /// Rotation looking along the hand's forward with world up, for steering and the way back.
    engine::Quat SteeringFrame() const;
    engine::Vec3 HandForward() const;

    engine::Ref<HandComponents> handComponents;
    engine::Ref<RopeHandConfig> handConfig;
    engine::Ref<Joystick> joystick;
    engine::Ref<engine::RigidBody> handOrigRB;
    engine::Ref<engine::RopeRigidBody> handRopeRB;
    engine::Ref<engine::SceneObject> handOrigTr;
    engine::Ref<engine::SceneObject> stickOrigin;
    engine::Ref<engine::Collider> handActionCollider;
    engine::Ref<foundation::AudioEvent> grabObjectAudio;
    engine::Ref<foundation::AudioEvent> throwAudio;                ///< At each throw; may be empty.
    engine::Ref<foundation::AudioEvent> stretchAudio;              ///< When a press sends the hand out; may be empty.
    engine::Ref<levels::CreativeStickEnemyMover> stickEnemyMover;  ///< The carrier copied for a hoop throw.
    engine::Ref<levels::CreativeStickEnemyMover> currentStickEnemyMover;  ///< The copy of the current hoop throw.
    bool useRopeColission = false;
    bool canGrowth = false;
    engine::Vec3 startPos{0.0f};
    float startLength = 0;
    bool gameStarted = false;
    engine::Ref<enemies::EnemyBone> stuckBone;
    engine::Ref<enemies::Obstacle> stuckObstacle;
    engine::Ref<enemies::InteractableObject> stuckInteractableObject;  ///< Held through its sticky contract.
    bool hasBone = false;
    bool hasStick = false;
    bool shouldThrow = false;
    bool hasObstacle = false;
    bool hasInteractableObject = false;
    bool IsMovingToFinishFlag = false;
    bool isMovingBetweenPlatforms = false;
    bool isOnStart = false;
    bool hasResetHandToStart = false;
    bool reachedMaxLength = false;
    bool hasInput = false;
    bool zeroRope = false;
    int32_t framesZero = 3;
    int32_t framesZeroed = 0;
    static constexpr int32_t framesToSkip = 10;
    int32_t framesSkipped = 0;
    float verticalJoy = 0;
    float horizontalJoy = 0;
    bool isSubscribedOnUpdate = false;
    bool isActivated = false;
    bool savedStartPos = false;
    std::vector<engine::Vec3> poses;
    std::vector<engine::Quat> rots;
    bool hasSentTrackEvent = false;
    bool wasTapEvent = false;
    float tapTimePassed = 0;
    bool subscribedToSolver = false;
};

/// The hand's touch trigger: tells its rope hand what the trigger meets.
class HandActionTrigger final : public engine::Component, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& own, engine::Collider& other) override;

private:
    engine::Ref<RopeHandController> hand;
};

}  // namespace hands

#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"
#include "hands/hand_visual.h"

#include <cstdint>

namespace engine {
class Camera;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace levels {
class FinishPlayer;
}  // namespace levels

namespace hands {

/// The finish show's colours, as the finish character wears them.
enum class EPlayerBossType : int32_t {
    None = 0,
    Green = 1,
    Orange = 2,
    Blue = 3,
    BlueGreen = 4,
    Red = 5,
    Yellow = 6,
    YellowRed = 7,
    Purple = 8,
    Ice = 9,
};

/// What the finish hand grabs and lifts: the finish character's side of the show.
class FinishHandTarget {
public:
    virtual ~FinishHandTarget() = default;
    virtual engine::Vec3 Position() const = 0;
    virtual engine::Vec3 Forward() const = 0;
    /// Height of the head to grab, world space.
    virtual float HeadHeight() const = 0;
    virtual float FwdShift() const = 0;
    /// Joints the head to the hand's body.
    virtual void StickToHand(engine::RigidBody& hand) = 0;
    virtual void LimitVelocities(const engine::Vec3& limits) = 0;
    virtual void SwitchOffShadows() = 0;
};

/// The giant rope hand of a won level: comes down from above the top of the view, grabs the finish character by
/// the head and lifts it out of view, in the colour the show picks. The rope solver runs its finish substeps
/// while the hand moves.
class FinishHand final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void SetTarget(FinishHandTarget* target) { _target = target; }
    void SetNextPlayerBossType(EPlayerBossType type) { nextPlayerBoss = type; }
    /// The visual of a colour, or null when it has none.
    HandVisualComponents* VisualOf(EPlayerBossType type);
    const HandVisualComponents* ActiveHand() const { return activeHand; }
    bool IsGrabbed() const { return isGrabbed; }
    bool IsMoving() const { return _moving; }

    void PlaceHandAtStart();
    void OnSystemFixedUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void MoveToTarget(float dt);
    void MoveBack(float dt);
    void Grab();
    void LiftComplete();

    HandVisualComponents green, orange, blue, red, yellow, purple, ice;
    FinishHandTarget* _target = nullptr;  // Set by the show, which outlives the lift.
    engine::Ref<engine::SceneObject> handMovingPart;
    engine::Ref<engine::SceneObject> handOrigin;
    float startHandLength = 0;
    float moveSpeed = 0;  ///< Metres a second.
    float distanceTolerance = 0;
    engine::Ref<engine::RigidBody> handRb;
    float stopDistance = 0;
    engine::Ref<engine::Camera> mainCamera;
    float startLength = 0;
    engine::Vec3 startPos{0.0f};
    bool isGrabbed = false;
    HandVisualComponents* activeHand = nullptr;
    EPlayerBossType nextPlayerBoss = EPlayerBossType::None;
    bool _moving = false;
};

}  // namespace hands

LONGARM_ENUM(hands::EPlayerBossType, "None", "Green", "Orange", "Blue", "BlueGreen", "Red", "Yellow", "YellowRed",
             "Purple", "Ice");

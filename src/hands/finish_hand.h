#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"
#include "hands/hand_visual.h"
#include "levels/player_boss_type.h"

#include <cstdint>
#include <memory>

namespace engine {
class Camera;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace hands {

/// What the finish hand grabs and lifts: the finish character, as the hand sees it.
class FinishHandTarget {
public:
    virtual ~FinishHandTarget() = default;
    /// False once the character is gone.
    virtual bool IsValid() const = 0;
    virtual engine::Vec3 Position() const = 0;
    virtual engine::Vec3 Forward() const = 0;
    /// World height at which the hand closes: the head bone's plus the character's head offset.
    virtual float HeadHeight() const = 0;
    /// Metres behind the character that the hand starts from.
    virtual float FwdShift() const = 0;
    /// Joints the head to the hand's body.
    virtual void StickToHand(engine::RigidBody& hand) = 0;
    virtual void LimitVelocities(const engine::Vec3& limits) = 0;
    virtual void SwitchOffShadows() = 0;
};

/// The hand's view of a finish character component: CharacterTransform, HeadBone, HeadOffset, FwdShift,
/// StickToHand, LimitVelocities and SwitchOffShadows.
template <class Player>
class FinishTargetOf final : public FinishHandTarget {
public:
    explicit FinishTargetOf(Player& player) : _player(&player) {}
    bool IsValid() const override { return _player.IsValid(); }
    engine::Vec3 Position() const override { return _player->CharacterTransform().Position(); }
    engine::Vec3 Forward() const override { return _player->CharacterTransform().Forward(); }
    float HeadHeight() const override {
        const engine::Transform* head = _player->HeadBone();
        return (head ? head->Position().y : Position().y) + _player->HeadOffset().y;
    }
    float FwdShift() const override { return _player->FwdShift(); }
    void StickToHand(engine::RigidBody& hand) override { _player->StickToHand(hand); }
    void LimitVelocities(const engine::Vec3& limits) override { _player->LimitVelocities(limits); }
    void SwitchOffShadows() override { _player->SwitchOffShadows(); }

private:
    engine::Ref<Player> _player;
};

/// The giant rope hand of a won level: comes down from above the top of the view, grabs the finish character by
/// the head and lifts it out of view, in the colour the show picks. The rope solver runs its finish substeps
/// while the hand moves.
class FinishHand final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// The character to grab, set by the show before the character turns.
    template <class Player>
    void SetTarget(Player& player) {
        _target = std::make_unique<FinishTargetOf<Player>>(player);
    }
    void SetTarget(std::unique_ptr<FinishHandTarget> target) { _target = std::move(target); }
    void SetNextPlayerBossType(levels::EPlayerBossType type) { nextPlayerBoss = type; }
    /// The visual of a colour, or null when it has none.
    HandVisualComponents* VisualOf(levels::EPlayerBossType type);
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
    std::unique_ptr<FinishHandTarget> _target;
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
    levels::EPlayerBossType nextPlayerBoss = levels::EPlayerBossType::None;
    bool _moving = false;
};

}  // namespace hands

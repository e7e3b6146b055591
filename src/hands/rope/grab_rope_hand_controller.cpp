/*
 * Shapes the shared rope-hand behaviour into a hand that holds one thing at a time, mostly by
 * passing its overrides on to the base's Standard helpers. A touch takes hold, steps spent holding
 * an enemy build up its fire, and a tap releases it, after which the throw overrides finish the
 * job. Init has to run first, since the condition methods do nothing until it has found the
 * config.
 */
#include "hands/rope/grab_rope_hand_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "hands/rope/rope_hand_config.h"

namespace hands {

namespace {

/// Raises a first-tutorial event while that tutorial runs and someone listens.
template <class E>
void Tutorial(E& event) {
    if (data::PlayerProfile::TutorialActive && event.HasHandlers()) event.Raise();
}

}  // namespace

void GrabRopeHandController::Init() {
    RopeHandController::Init();
    hasStick = false;
    // The cast gives null for a config of another type; BuildUpCondition and ThrowCondition then
    // return early.
    grabHandConfig = dynamic_cast<const GrabRopeHandConfig*>(Config());
}

void GrabRopeHandController::OnTapEvent() {
    wasTapEvent = true;
    // The flags are tested before the release, while they still describe what the hand holds.
    if (hasStick && (hasBone || hasObstacle)) Tutorial(data::Hub::FirstTutorialThrow);
    StandardRelease();
}

void GrabRopeHandController::OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) {
    RopeHandController::OnLevelGenerationStarted(levelData);
    hasObstacle = false;
    hasInteractableObject = false;
}

void GrabRopeHandController::OnLoadingScreenAppeared() {
    RopeHandController::OnLoadingScreenAppeared();
    zeroRope = true;
    RestoreStartTranslation();
}

void GrabRopeHandController::ResetGrabHandInternal() {
    StandardResetGrabHandInternal();
}

void GrabRopeHandController::CustomUpdate(float dt) {
    StandardSteeringStep(dt);
}

void GrabRopeHandController::BuildUpCondition(float dt) {
    if (!grabHandConfig || !grabHandConfig->UseCondition() || !hasBone) return;
    // `fxPower` is a rate per second: a value of 3 with a step of 0.02 adds 0.06.
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->AddRopeFirePower(grabHandConfig->GetCondition().fxPower * dt);
}

void GrabRopeHandController::ThrowCondition() {
    if (!grabHandConfig || !grabHandConfig->UseCondition()) return;
    enemies::Enemy* enemy = StuckEnemy();
    if (!enemy) return;
    // Thrown, the fire runs out on its own time.
    data::Condition condition = grabHandConfig->GetCondition();
    // The condition is removed while the copy still matches the config, and only then is the copy
    // made non-persistent and applied. Working on a copy leaves the config unchanged for the next
    // grab.
    enemy->RemoveCondition(condition);
    condition.isPersistent = false;
    enemy->ApplyCondition(condition);
    enemy->SetFirePower(enemy->FirePower());
}

void GrabRopeHandController::Interact(engine::Collider& col) {
    // While something is held or a throw is pending, touches are ignored, so a released target
    // cannot be grabbed again before it is thrown.
    if (shouldThrow || hasStick) return;
    StandardInteract(col);
}

// Heard before the hold, the tutorial switches the hand's input off while the hand is still empty: the release that
// ends the press then finds nothing to throw.
void GrabRopeHandController::OnTakingHold(bool sticky) {
    if (!sticky) Tutorial(data::Hub::FirstTutorialGrab);
}

void GrabRopeHandController::ThrowBone() {
    StandardThrowBone();
}

void GrabRopeHandController::ThrowObstacle() {
    StandardThrowObstacle();
}

void GrabRopeHandController::ThrowInteractableObject() {
    StandardThrowObstacle();
    hasInteractableObject = false;
}

void GrabRopeHandController::ZeroRopeEvent() {
    ZeroParticlesVelocity();
    // With `framesZero` at 3, two calls only still the rope and the third also ends the phase and
    // restores the start pose. The equality test needs `framesZero` to be at least 1.
    if (++framesZeroed == framesZero) {
        zeroRope = false;
        framesZeroed = 0;
        RestoreStartTranslation();
    }
}

void GrabRopeHandController::MoveBack(float passedDist, float dt) {
    if (StandardMoveBack(passedDist, dt) == MoveBackResult::SnappedHolding)
        Tutorial(data::Hub::FirstTutorialHandReachedStart);
}

void GrabRopeHandController::MoveForward(float passedDist, float dt) {
    StandardMoveForward(passedDist, dt);
}

}  // namespace hands

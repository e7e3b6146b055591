#include "hands/rope/grab_rope_hand_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "hands/rope/rope_grabbable.h"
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
    grabHandConfig = dynamic_cast<const GrabRopeHandConfig*>(Config());
}

void GrabRopeHandController::OnTapEvent() {
    wasTapEvent = true;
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
    if (hasBone) {
        hasBone = false;
        hasStick = false;
        // TODO(enemies): a held enemy is reset through its grab state and, near the player, thrown along the main
        // camera's forward with the booster pickup force; a plain grabbable is just let go.
        if (RopeGrabbable* held = Held()) held->FreeUp();
        stuck = nullptr;
    }
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
}

void GrabRopeHandController::CustomUpdate(float dt) {
    StandardSteeringStep(dt);
}

void GrabRopeHandController::BuildUpCondition(float /*dt*/) {
    // TODO(enemies): while a bone is held and the configuration uses its condition, the held enemy's rope fire
    // grows by the condition's power times dt.
}

void GrabRopeHandController::Interact(engine::Collider& col) {
    if (shouldThrow || hasStick) return;
    StandardInteract(col);
    if (hasStick && (hasBone || hasObstacle)) Tutorial(data::Hub::FirstTutorialGrab);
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

void GrabRopeHandController::ResetObstacleGrab() {
    if (RopeGrabbable* held = Held()) held->FreeUp();
    stuck = nullptr;
    hasObstacle = false;
}

void GrabRopeHandController::ResetInteractableObjectGrab() {
    if (RopeGrabbable* held = Held()) held->FreeUp();
    stuck = nullptr;
    hasInteractableObject = false;
}

void GrabRopeHandController::ZeroRopeEvent() {
    ZeroParticlesVelocity();
    if (++framesZeroed == framesZero) {
        zeroRope = false;
        framesZeroed = 0;
        RestoreStartTranslation();
    }
}

void GrabRopeHandController::MoveBack(float passedDist, float dt) {
    if (StandardMoveBack(passedDist, dt)) Tutorial(data::Hub::FirstTutorialHandReachedStart);
}

void GrabRopeHandController::MoveForward(float passedDist, float dt) {
    StandardMoveForward(passedDist, dt);
}

}  // namespace hands

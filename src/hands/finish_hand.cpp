/*
 * Runs a lower, grab and lift sequence on the fixed update. The FinishPlayerRotated event places
 * the hand and starts the motion; isGrabbed then picks between lowering and raising in each step,
 * until LiftComplete stops the updates and raises FinishHandAnimationCompleted. The flag _moving
 * mirrors the fixed update registration, so a run is registered only once. The target and the
 * colour have to be set before the event, since placing the hand reads both.
 */
#include "hands/finish_hand.h"

#include "data/hub.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"
#include "hands/rope/rope_fixed_update.h"

#include <cmath>

namespace hands {

void FinishHand::Describe(engine::Fields& fields) {
    fields.Optional("green", green);
    fields.Optional("orange", orange);
    fields.Optional("blue", blue);
    fields.Optional("red", red);
    fields.Optional("yellow", yellow);
    fields.Optional("purple", purple);
    fields.Optional("ice", ice);
    fields.Required("handMovingPart", handMovingPart);
    fields.Required("handOrigin", handOrigin);
    fields.Optional("startHandLength", startHandLength);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("distanceTolerance", distanceTolerance);
    fields.Required("handRb", handRb);
    fields.Optional("stopDistance", stopDistance);
}

void FinishHand::OnCreate() {
    // The object waits inactive until PlaceHandAtStart activates it, so that handler has to work
    // on an inactive object.
    Owner().SetActive(false);
    data::Hub::FinishPlayerRotated.Add(this, &FinishHand::PlaceHandAtStart);
}

void FinishHand::OnDestroy() {
    data::Hub::FinishPlayerRotated.Remove(this, &FinishHand::PlaceHandAtStart);
    if (_moving) foundation::StopFixedUpdate(*this);
    _moving = false;
}

HandVisualComponents* FinishHand::VisualOf(levels::EPlayerBossType type) {
    using levels::EPlayerBossType;
    HandVisualComponents* visual = nullptr;
    switch (type) {
        case EPlayerBossType::Green: visual = &green; break;
        case EPlayerBossType::Orange: visual = &orange; break;
        case EPlayerBossType::Blue: visual = &blue; break;
        case EPlayerBossType::Red: visual = &red; break;
        case EPlayerBossType::Yellow: visual = &yellow; break;
        case EPlayerBossType::Purple: visual = &purple; break;
        case EPlayerBossType::Ice: visual = &ice; break;
        default: break;
    }
    // A colour whose visual is not set up counts the same as an unknown type: both give null, and
    // PlaceHandAtStart then starts no motion.
    return visual && visual->IsSet() ? visual : nullptr;
}

void FinishHand::PlaceHandAtStart() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera) mainCamera = camera;
    if (_target && _target->IsValid() && camera && handOrigin) {
        const engine::Vec3 character = _target->Position();
        const engine::Vec3 forward = _target->Forward();
        const float shift = _target->FwdShift();
        const engine::Vec3 eye = camera->Transform().Position();
        const float d = glm::distance(eye, character);
        // The top edge of the view at the character's distance, as a height above the camera.
        const float h = camera->FrustumCorners(d)[1].y - eye.y;
        handOrigin->Transform().SetPosition({character.x - forward.x * shift,
                                             h + eye.y - forward.y * shift + startHandLength,
                                             character.z - forward.z * shift});
    }
    // Read after the origin has been placed, so that a moving part hanging under the origin is
    // measured at its new place. MoveBack returns to this height.
    startPos = handMovingPart->Transform().Position();
    isGrabbed = false;
    Owner().SetActive(true);
    for (HandVisualComponents* each : {&green, &orange, &blue, &red, &yellow, &purple, &ice})
        if (each->IsSet()) each->Hide();
    activeHand = VisualOf(nextPlayerBoss);
    if (!activeHand) return;
    activeHand->Show();
    engine::RopeStrand* rope = activeHand->Rope();
    startLength = rope ? rope->RestLength() : 0.0f;
    if (RopeFixedUpdaterInstance* updater = RopeFixedUpdaterInstance::Instance()) updater->SetFinishSubsteps();
    if (!_moving) foundation::StartFixedUpdate(*this);
    _moving = true;
}

void FinishHand::OnSystemFixedUpdate(float deltaTime) {
    if (!_moving || !activeHand) return;
    if (isGrabbed)
        MoveBack(deltaTime);
    else
        MoveToTarget(deltaTime);
}

void FinishHand::MoveToTarget(float dt) {
    engine::Transform& moving = handMovingPart->Transform();
    const float goal = _target && _target->IsValid() ? _target->HeadHeight() : moving.Position().y;
    // The hand stops once the gap is at most stopDistance + distanceTolerance: with 0.5 and 0.05,
    // at 0.55 or closer. Without a valid target the goal is the hand's own height, so the gap is 0
    // and, with non-negative settings, it grabs at once and the sequence still runs to its end.
    if (std::abs(goal - moving.Position().y) - stopDistance <= distanceTolerance) {
        Grab();
        return;
    }
    const float s = moveSpeed * dt;
    // The rest length grows by the same step as the hand descends: at speed 4 and a 0.02 s step,
    // both change by 0.08.
    if (engine::RopeStrand* rope = activeHand->Rope()) rope->SetLength(rope->RestLength() + s);
    moving.SetPosition(moving.Position() - engine::Vec3(0.0f, s, 0.0f));
}

void FinishHand::MoveBack(float dt) {
    engine::Transform& moving = handMovingPart->Transform();
    if (std::abs(startPos.y - moving.Position().y) - stopDistance <= distanceTolerance) {
        LiftComplete();
        return;
    }
    const float s = moveSpeed * dt;
    if (engine::RopeStrand* rope = activeHand->Rope()) rope->SetLength(rope->RestLength() - s);
    moving.SetPosition(moving.Position() + engine::Vec3(0.0f, s, 0.0f));
    // The vertical limit equals the lifting speed, and it is passed again on every lifting step.
    if (_target && _target->IsValid()) _target->LimitVelocities({0.5f, moveSpeed, 0.1f});
}

void FinishHand::Grab() {
    isGrabbed = true;
    if (_target && _target->IsValid() && handRb) _target->StickToHand(*handRb);
    if (engine::Animator* animator = activeHand->Anim()) animator->SetBool("Grabbed", true);
}

void FinishHand::LiftComplete() {
    isGrabbed = false;
    // Updates stop before the event below is raised, so its listeners see IsMoving() as false.
    foundation::StopFixedUpdate(*this);
    _moving = false;
    // The lift ends anywhere inside the tolerance band, so the steps down and up need not cancel
    // out; the saved length removes the remainder.
    if (engine::RopeStrand* rope = activeHand->Rope()) rope->SetLength(startLength);
    data::Hub::FinishHandAnimationCompleted.Raise();
    if (_target && _target->IsValid()) _target->SwitchOffShadows();
    activeHand->SwitchOffShadows();
    if (RopeFixedUpdaterInstance* updater = RopeFixedUpdaterInstance::Instance()) updater->SetGameSubsteps();
}

}  // namespace hands

/*
 * Plays a showcase sequence and puts it back for another go. The controller's Run shows the
 * selected runner with its camera, then starts the run enemies, the walkers and the delayed
 * activators. The runner rides a spline follower, whose knot events choose between jumps, landings
 * and timed waits by the marker components found on each knot. Runner and controller both save
 * their start poses in OnCreate, which therefore has to come before a reset.
 */
#include "levels/creative/creative_scene.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline_follower.h"
#include "levels/creative/creative_interactables.h"
#include "levels/creative/creative_run_enemy.h"
#include "levels/creative/curved_movement.h"
#include "levels/finish_level_animation.h"

namespace levels {

// ---- Runner ----

void CreativePlayer::Describe(engine::Fields& fields) {
    fields.Required("splineController", splineController);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Required("playerVisual", playerVisual);
    fields.Optional("rotate", rotate);
}

void CreativePlayer::OnCreate() {
    splineController->SetSpeed(moveSpeed);
    // A follower plays from its creation; the runner waits for its run.
    splineController->Pause();
    // This event belongs to the hub, not to the runner's visual, so StopListening leaves it alone.
    // It must still be heard after OnEndReached has dropped the other listeners and asked for the
    // turn.
    if (rotate) data::Hub::FinishPlayerRotated.Add(this, &CreativePlayer::OnRotated);
    pos = Owner().Transform().Position();
    rot = Owner().Transform().Rotation();
}

void CreativePlayer::OnDestroy() {
    data::Hub::FinishPlayerRotated.RemoveAll(this);
    StopListening();
    foundation::StopUpdate(*this);
}

void CreativePlayer::Show() {
    Owner().SetActive(true);
}

void CreativePlayer::Hide() {
    Owner().SetActive(false);
}

void CreativePlayer::StopListening() {
    if (engine::SplineFollower* follower = splineController.TryGet()) {
        follower->KnotPassed.RemoveAll(this);
        follower->EndReached.RemoveAll(this);
    }
    if (FinishPlayerVisual* visual = playerVisual.TryGet()) visual->JumpStartCompleted.RemoveAll(this);
}

void CreativePlayer::Run() {
    // A second Run without a reset between would otherwise have each knot handled twice.
    StopListening();
    // The listeners go on before Play, so that nothing the follower reports from its start is
    // missed.
    splineController->KnotPassed.Add(this, &CreativePlayer::OnKnotPassed);
    splineController->EndReached.Add(this, &CreativePlayer::OnEndReached);
    playerVisual->InitAnimator();
    playerVisual->JumpStartCompleted.Add(this, &CreativePlayer::OnJumpStartCompleted);
    playerVisual->Run();
    splineController->Play();
}

void CreativePlayer::OnKnotPassed(int index) {
    engine::Spline* spline = splineController->GetSpline();
    if (!spline) return;
    engine::SceneObject& knot = spline->Knot(index);
    // The markers are read from the knot's own object; a knot with neither marker is passed
    // without effect.
    if (const CreativeJumpCP* jump = knot.GetComponent<CreativeJumpCP>()) {
        // A landing knot leaves the follower moving, while a take-off knot holds it in place.
        if (jump->EndJump()) {
            playerVisual->JumpEnded();
        } else {
            playerVisual->Jump();
            splineController->Pause();
        }
    }
    // Tested apart from the jump marker, so one knot can carry both: the runner lands there and
    // then waits.
    if (CreativeJumpDelay* pause = knot.GetComponent<CreativeJumpDelay>()) {
        cjd = pause;
        splineController->Pause();
        delayPassed = 0;
        playerVisual->Idle();
        foundation::StartUpdate(*this);
    }
}

void CreativePlayer::OnJumpStartCompleted() {
    playerVisual->JumpStartCompleted.RemoveAll(this);
    splineController->Play();
}

void CreativePlayer::OnSystemUpdate(float deltaTime) {
    delayPassed += deltaTime;
    const CreativeJumpDelay* pause = cjd.TryGet();
    // If the marker has gone meanwhile, the wait ends at once instead of holding the runner for
    // good. With a delay of 1.5 and steps of 0.5, the third update moves it on.
    if (pause && delayPassed < pause->Delay()) return;
    foundation::StopUpdate(*this);
    // IsWaiting reads this reference, so clearing it is what ends the waiting state.
    cjd = {};
    splineController->Play();
    playerVisual->Run();
}

void CreativePlayer::OnEndReached() {
    StopListening();
    if (rotate) playerVisual->Rotate();
}

void CreativePlayer::OnRotated() {
    if (FinishPlayerVisual* visual = playerVisual.TryGet()) visual->HandWave();
}

void CreativePlayer::ResetState() {
    // A wait still counting down would otherwise call Play later and move the runner after its
    // reset.
    foundation::StopUpdate(*this);
    StopListening();
    cjd = {};
    Owner().Transform().SetPose(pos, rot);
    splineController->Stop();
    splineController->SetSpeed(moveSpeed);
    Hide();
}

// ---- Scene controller ----

void CreativeSceneController::Describe(engine::Fields& fields) {
    fields.Optional("green", green);
    fields.Optional("orange", orange);
    fields.Required("blue", blue);
    fields.Optional("greenCam", greenCam);
    fields.Optional("orangeCam", orangeCam);
    fields.Required("blueCam", blueCam);
    fields.Optional("enemies", enemies);
    fields.Optional("walkers", walkers);
    fields.Optional("envObjs", envObjs);
    fields.Optional("envRbs", envRbs);
    fields.Optional("activators", activators);
}

void CreativeSceneController::OnCreate() {
    // The controller created last becomes the instance.
    _instance = this;
    // Until another is chosen the blue runner leads, as it is the one the commands can select.
    selectedPlayer = blue;
    selectedCam = blueCam;
    for (const engine::Ref<engine::SceneObject>& object : envObjs) {
        // One pose and one rotation are stored per object in list order, since ResetState finds
        // them by index.
        poses.push_back(object->Transform().Position());
        rots.push_back(object->Transform().Rotation());
    }
}

void CreativeSceneController::OnDestroy() {
    // Cleared only while it still points here, so destroying an older controller does not drop a
    // newer one.
    if (_instance.TryGet() == this) _instance = {};
}

void CreativeSceneController::SetBlue() {
    selectedPlayer = blue;
    selectedCam = blueCam;
}

void CreativeSceneController::Run() {
    if (selectedCam) selectedCam->SetActive(true);
    if (CreativePlayer* player = selectedPlayer.TryGet()) {
        player->Show();
        player->Run();
    }
    for (const engine::Ref<CreativeRunEnemy>& enemy : enemies)
        if (enemy) enemy->StartAction();
    // A walker counts the spot it stands on as reached, and so heads for its first point.
    for (const engine::Ref<CurvedMovement>& walker : walkers)
        if (walker) {
            walker->SetDestination(walker->Transform().Position());
            walker->StartAction();
        }
    // Enabling an activator is what starts its countdown; it disables itself again once it has
    // fired.
    for (const engine::Ref<ActivatorWithDelay>& activator : activators)
        if (activator) activator->SetEnabled(true);
}

void CreativeSceneController::ResetState() {
    // The reset acts on the current selection, so a change of runner or camera belongs before Run
    // or after the reset, not between them.
    if (CreativePlayer* player = selectedPlayer.TryGet()) player->ResetState();
    if (selectedCam) selectedCam->SetActive(false);
    for (const engine::Ref<CreativeRunEnemy>& enemy : enemies)
        if (enemy) enemy->ResetState();
    for (const engine::Ref<CurvedMovement>& walker : walkers)
        if (walker) walker->ResetState();
    for (size_t i = 0; i < envObjs.size() && i < poses.size(); ++i) {
        // The bodies are matched to the objects by index and their list may be shorter or have
        // gaps: with five objects and three bodies, the last two objects only get their pose back.
        if (i < envRbs.size() && envRbs[i]) {
            // Both velocities are zeroed, or a body still tumbling would carry its motion on from
            // the restored pose.
            envRbs[i]->SetVelocity(engine::Vec3(0.0f));
            envRbs[i]->SetAngularVelocity(engine::Vec3(0.0f));
        }
        if (envObjs[i]) envObjs[i]->Transform().SetPose(poses[i], rots[i]);
    }
}

}  // namespace levels

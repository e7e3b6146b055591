/*
 * Drives the game scene's side of the guard show from hub events. OnSetCamera saves the player's
 * view and then overwrites it; OnIntroStarted turns the guard camera off and polls the brain for
 * the end of the swing that follows; OnSceneDeactivated writes the saved view back. Whether the
 * swing runs out in OnSystemUpdate or is cut short by OnEndCameraBlend,
 * SigmaGuardCameraBlendCompleted tells the guard scene to go on.
 */
#include "levels/guard/sigma_guard_camera_controller.h"

#include "data/hub.h"

namespace levels {

using data::Hub;

void SigmaGuardCameraController::Describe(engine::Fields& fields) {
    fields.Required("cameraBrain", cameraBrain);
    cameras.Describe(fields);
    fields.Required("payupVCam", payupVCam);
}

void SigmaGuardCameraController::OnCreate() {
    Hub::SigmaGuardSceneSetCamera.Add(this, &SigmaGuardCameraController::OnSetCamera);
    Hub::SigmaGuardIntroStarted.Add(this, &SigmaGuardCameraController::OnIntroStarted);
    Hub::SigmaGuardEndCameraBlend.Add(this, &SigmaGuardCameraController::OnEndCameraBlend);
    Hub::SigmaGuardOpenLocation.Add(this, &SigmaGuardCameraController::OnOpenLocation);
    Hub::SigmaGuardSceneDeactivated.Add(this, &SigmaGuardCameraController::OnSceneDeactivated);
    cameras.guardVCam->SetEnabled(false);
    payupVCam->SetEnabled(false);
}

void SigmaGuardCameraController::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    if (engine::CameraBrain* brain = cameraBrain.TryGet()) brain->CameraActivated.RemoveAll(this);
    foundation::StopUpdate(*this);
}

void SigmaGuardCameraController::OnSetCamera(const data::SigmaGuardLevelData& poses) {
    trackCameraBlending = prevBlendState = currBlendState = false;
    // The flag keeps a repeated pose event from adding the handler twice.
    if (!listening) {
        cameraBrain->CameraActivated.Add(this, &SigmaGuardCameraController::OnCameraActivated);
        listening = true;
    }
    cameras.guardVCam->SetEnabled(true);
    const engine::Transform& player = cameras.playerVCamTr->Transform();
    // Saved before Apply overwrites them; read any later, the restore would bring back the guard
    // scene's view.
    savedPlayerCamPos = player.LocalPosition();
    savedPlayerCamRot = player.LocalRotation();
    savedPlayerFov = cameras.playerVCam->Lens().fieldOfView;
    cameras.Apply(poses);
}

void SigmaGuardCameraController::OnCameraActivated(engine::VirtualCamera* incoming, engine::VirtualCamera* /*out*/) {
    if (!cameraBrain->IsBlending()) return;
    currBlendState = true;
    // Dropping the blend towards the guard turns it into a cut; the later swing to the player
    // keeps its blend.
    if (incoming && &incoming->Owner() == &cameras.guardVCam->Owner()) cameraBrain->ClearBlend();
}

void SigmaGuardCameraController::OnIntroStarted() {
    cameras.guardVCam->SetEnabled(false);
    trackCameraBlending = true;
    foundation::StartUpdate(*this);
}

void SigmaGuardCameraController::OnSystemUpdate(float /*deltaTime*/) {
    if (!trackCameraBlending) return;
    // The swing is over when the state falls from true to false. The fall is reported one update
    // late: the update that reads IsBlending as false leaves prev true and curr false, and the
    // next one lands here.
    if (prevBlendState && !currBlendState) {
        foundation::StopUpdate(*this);
        trackCameraBlending = false;
        Hub::SigmaGuardCameraBlendCompleted.Raise();
        return;
    }
    prevBlendState = currBlendState;
    currBlendState = cameraBrain->IsBlending();
}

// With the polling stopped OnSystemUpdate can no longer report the end, so it is reported here.
void SigmaGuardCameraController::OnEndCameraBlend() {
    cameraBrain->ClearBlend();
    foundation::StopUpdate(*this);
    trackCameraBlending = false;
    Hub::SigmaGuardCameraBlendCompleted.Raise();
}

void SigmaGuardCameraController::OnOpenLocation() {
    payupVCam->SetEnabled(true);
}

void SigmaGuardCameraController::OnSceneDeactivated() {
    if (listening) {
        cameraBrain->CameraActivated.RemoveAll(this);
        listening = false;
    }
    foundation::StopUpdate(*this);
    trackCameraBlending = false;
    if (engine::SceneObject* player = cameras.playerVCamTr.TryGet()) {
        player->Transform().SetLocalPosition(savedPlayerCamPos);
        player->Transform().SetLocalRotation(savedPlayerCamRot);
    }
    if (engine::VirtualCamera* camera = cameras.playerVCam.TryGet()) camera->Lens().fieldOfView = savedPlayerFov;
    // A guard scene left before its swing began would otherwise keep the guard's view over every later level.
    cameras.guardVCam->SetEnabled(false);
    payupVCam->SetEnabled(false);
}

// ---- Tap catcher ----

void SigmaTapCatcher::OnCreate() {
    // The handlers sit on the hub, which lets Show wake the object while it is inactive.
    Hub::SigmaGuardSceneActivated.Add(this, &SigmaTapCatcher::Hide);
    Hub::SigmaGuardIntroStarted.Add(this, &SigmaTapCatcher::Show);
    Hub::SigmaGuardIntroAnimationStart.Add(this, &SigmaTapCatcher::Hide);
    Hub::SigmaGuardSceneDeactivated.Add(this, &SigmaTapCatcher::Hide);
    Hide();
}

void SigmaTapCatcher::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

void SigmaTapCatcher::OnPointerClick(engine::PointerEvent& /*event*/) {
    // Hidden before the raise, so that a further tap does not ask for a second skip.
    Hide();
    Hub::SkipSigmaGuardIntro.Raise();
}

}  // namespace levels

/*
 * Carries camera views between two scenes as plain data: Capture reads the bound cameras into a
 * SigmaGuardLevelData, and Apply writes such a record onto another set. Both need their references
 * bound, since none is checked for null.
 */
#include "levels/guard/sigma_guard_cameras.h"

namespace levels {

namespace {

// World position and angles, so a pose means the same under a different parent in the other scene.
data::TranslationData PoseOf(const engine::Transform& transform) {
    data::TranslationData pose;
    pose.pos = transform.Position();
    pose.rot = transform.EulerAngles();
    pose.scale = engine::Vec3(1);
    return pose;
}

void Place(engine::Transform& transform, const data::TranslationData& pose) {
    transform.SetPosition(pose.pos);
    transform.SetEulerAngles(pose.rot);
}

}  // namespace

void SigmaGuardCameras::Describe(engine::Fields& fields) {
    fields.Required("guardVCamTr", guardVCamTr);
    fields.Required("playerVCamTr", playerVCamTr);
    fields.Required("payupVCamTr", payupVCamTr);
    fields.Required("guardVCam", guardVCam);
    fields.Required("playerVCam", playerVCam);
}

data::SigmaGuardLevelData SigmaGuardCameras::Capture() const {
    data::SigmaGuardLevelData cameras;
    cameras.sigmaGuardCamera = PoseOf(guardVCamTr->Transform());
    cameras.playerCameraData = PoseOf(playerVCamTr->Transform());
    cameras.payupCamera = PoseOf(payupVCamTr->Transform());
    cameras.guardFOV = guardVCam->Lens().fieldOfView;
    cameras.playerFOV = playerVCam->Lens().fieldOfView;
    return cameras;
}

// Overwrites the player camera's pose and field of view too, so a caller that wants them back must
// save them first.
void SigmaGuardCameras::Apply(const data::SigmaGuardLevelData& cameras) const {
    Place(playerVCamTr->Transform(), cameras.playerCameraData);
    playerVCam->Lens().fieldOfView = cameras.playerFOV;
    Place(guardVCamTr->Transform(), cameras.sigmaGuardCamera);
    guardVCam->Lens().fieldOfView = cameras.guardFOV;
    Place(payupVCamTr->Transform(), cameras.payupCamera);
}

}  // namespace levels

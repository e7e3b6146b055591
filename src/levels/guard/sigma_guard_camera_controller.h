#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "foundation/update_system.h"
#include "levels/guard/sigma_guard_cameras.h"

namespace levels {

/// Places the game scene's guard, player and payup cameras from the poses the guard scene sends, cuts to the guard,
/// reports when the swing back to the player's view has ended, and puts the player camera back afterwards. Lives in
/// the game scene for the whole run.
class SigmaGuardCameraController final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnSetCamera(const data::SigmaGuardLevelData& cameras);
    void OnCameraActivated(engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing);
    void OnIntroStarted();
    void OnEndCameraBlend();
    void OnOpenLocation();
    void OnSceneDeactivated();

    engine::Ref<engine::CameraBrain> cameraBrain;
    SigmaGuardCameras cameras;
    engine::Ref<engine::VirtualCamera> payupVCam;
    bool prevBlendState = false;
    bool currBlendState = false;
    bool trackCameraBlending = false;
    bool listening = false;
    engine::Vec3 savedPlayerCamPos{0};
    engine::Quat savedPlayerCamRot{1, 0, 0, 0};
    float savedPlayerFov = 60;
};

/// A full-screen tap target shown during the guard camera's swing: a tap skips to the pay-up popup.
class SigmaTapCatcher final : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(engine::PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
};

}  // namespace levels

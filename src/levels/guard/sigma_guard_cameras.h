#pragma once

#include "data/elements.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace levels {

/// The guard, player and payup camera transforms and the guard's and player's cameras: in the guard scene they are
/// placeholders that give the poses and fields of view; in the game scene they are the cameras those are put on.
struct SigmaGuardCameras {
    engine::Ref<engine::SceneObject> guardVCamTr, playerVCamTr, payupVCamTr;
    engine::Ref<engine::VirtualCamera> guardVCam, playerVCam;

    void Describe(engine::Fields& fields);
    /// The three world poses, each with scale 1, and the two fields of view.
    data::SigmaGuardLevelData Capture() const;
    /// Puts the three cameras at the world poses and sets the guard's and the player's field of view; no scale is
    /// applied and the payup camera's lens is left alone.
    void Apply(const data::SigmaGuardLevelData& cameras) const;
};

}  // namespace levels

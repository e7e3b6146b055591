/*
 * Feeds a CameraShot from a component: Describe moves content settings into the shot, and State()
 * rebuilds the shot's view from the lens and the object's current transform.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_brain.h"
#include "engine/content/fields.h"
#include "engine/scene/transform.h"

namespace engine {

VirtualCamera::VirtualCamera() : _shot(CameraBrain::Director()) {
    _shot.SetUserData(this);
}

void VirtualCamera::Describe(Fields& fields) {
    int priority = _shot.Priority();
    fields.Optional("priority", priority);
    fields.Optional("fieldOfView", _lens.fieldOfView);
    fields.Optional("nearClipPlane", _lens.nearClip);
    fields.Optional("farClipPlane", _lens.farClip);
    fields.Optional("blend", _blendSeconds);
    if (fields.IsReading()) {
        _shot.SetPriority(priority);
        // The default of -1 becomes nullopt, while 0 is still passed on, as a blend of 0 seconds.
        _shot.SetBlendIn(_blendSeconds >= 0.0f ? std::optional<CameraBlend>(CameraBlend{_blendSeconds, true})
                                               : std::nullopt);
    }
}

const CameraState& VirtualCamera::State() {
    CameraState& state = _shot.State();
    // Goes first because it overwrites the whole state, pose included.
    state = _lens;
    state.position = Transform().Position();
    state.rotation = Transform().Rotation();
    return state;
}

}  // namespace engine

/*
 * Keeps the list of enabled cameras, finds the main one in it, and carries lens settings between
 * content and the view that does the maths. OnEnable appends and OnDisable erases, so the list
 * stays in the order of enabling, which Main relies on.
 */
#include "engine/camera/camera.h"

#include "engine/content/fields.h"
#include "engine/core/reset.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {

namespace {
const bool registered = OnAppReset(&Camera::Reset);
}

void Camera::Describe(Fields& fields) {
    float fieldOfView = _view.FieldOfView();
    float nearClip = _view.NearClip();
    float farClip = _view.FarClip();
    bool orthographic = _view.IsOrthographic();
    float orthographicSize = _view.OrthographicSize();
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("nearClipPlane", nearClip);
    fields.Optional("farClipPlane", farClip);
    fields.Optional("orthographic", orthographic);
    fields.Optional("orthographicSize", orthographicSize);
    // Read as a signed number, so that -1 is every layer.
    auto mask = std::int64_t(std::int32_t(_cullingMask));
    fields.Optional("cullingMask", mask);
    // While writing, the view and mask are left alone; -1 read here turns back into a mask with
    // all 32 bits set.
    if (fields.IsReading()) {
        _cullingMask = std::uint32_t(mask);
        _view.SetFieldOfView(fieldOfView);
        _view.SetNearClip(nearClip);
        _view.SetFarClip(farClip);
        _view.SetOrthographic(orthographic);
        _view.SetOrthographicSize(orthographicSize);
    }
}

Camera* Camera::Main() {
    for (Camera* camera : _enabled)
        if (camera->Owner().CompareTag("MainCamera")) return camera;
    return _enabled.empty() ? nullptr : _enabled.front();
}

const CameraView& Camera::View() const {
    // The pose is copied in on each call, so a reference kept from earlier goes stale until View
    // is called again.
    _view.SetPose(Transform().Position(), Transform().Rotation());
    return _view;
}

void Camera::OnEnable() {
    _enabled.push_back(this);
}

void Camera::OnDisable() {
    std::erase(_enabled, this);
}

}  // namespace engine

#pragma once

#include "engine/camera/camera_director.h"
#include "engine/scene/component.h"

namespace engine {

/// A candidate view at its object's pose with its own lens. The brain shows the enabled one of highest priority;
/// among equals, the one enabled last. Content: {"priority": 10, "fieldOfView": 60, "farClipPlane": 300}.
class VirtualCamera final : public Component {
public:
    VirtualCamera();
    void Describe(Fields& fields) override;

    int Priority() const { return _shot.Priority(); }
    void SetPriority(int priority) { _shot.SetPriority(priority); }
    CameraState& Lens() { return _lens; }
    /// The live camera's lens, position and rotation from its object, as of now.
    const CameraState& State();
    CameraShot& Shot() { return _shot; }

protected:
    void OnEnable() override { _shot.SetEnabled(true); }
    void OnDisable() override { _shot.SetEnabled(false); }

private:
    CameraState _lens;
    CameraShot _shot;
    float _blendSeconds = -1.0f;  ///< Below 0: the brain's default blend.
};

}  // namespace engine

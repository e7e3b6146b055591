#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

class CameraDirector;
class VirtualCamera;

/// Moves its object and its Camera to the live virtual camera, blending when the live one changes. Runs in the
/// frame's camera phase. Content: {"defaultBlend": 2, "easeInOut": true}.
class CameraBrain final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Raised with the incoming and the outgoing camera (null for none) when a new one goes live; the blend to it
    /// has already begun, and a handler may clear it.
    Event<VirtualCamera*, VirtualCamera*> CameraActivated;

    bool IsBlending() const;
    /// Cuts to the live camera at once.
    void ClearBlend();
    VirtualCamera* ActiveVirtualCamera() const;

    /// Every virtual camera registers with this one director.
    static CameraDirector& Director();
    static void Reset();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void OnCameras(float deltaTime);
    void Step(float deltaTime);

    float _defaultBlend = 2.0f;
    bool _easeInOut = true;
    int _handler = 0;
};

}  // namespace engine

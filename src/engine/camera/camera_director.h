#pragma once

#include "engine/camera/camera_view.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class CameraDirector;

/// What a virtual camera asks of the real one: pose and lens. Angles in degrees, distances in metres.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

/// How the brain moves from one virtual camera to the next. A duration of 0 cuts.
struct CameraBlend {
    float seconds = 2.0f;
    bool easeInOut = true;
};

/// A candidate view. The brain shows the enabled one of highest priority; among equals, the one enabled last.
/// Registers itself with its brain while enabled; the brain must outlive it.
class CameraShot {
public:
    explicit CameraShot(CameraDirector& brain, std::string name = {});
    ~CameraShot();
    CameraShot(const CameraShot&) = delete;
    CameraShot& operator=(const CameraShot&) = delete;

    const std::string& Name() const { return _name; }
    bool IsEnabled() const { return _enabled; }
    /// Enabling again moves the camera to the front of its priority.
    void SetEnabled(bool enabled);
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    /// The view this camera asks for; its owner writes it every frame, or once.
    CameraState& State() { return _state; }
    const CameraState& State() const { return _state; }
    /// Overrides the brain's default blend when this camera becomes live.
    void SetBlendIn(std::optional<CameraBlend> blend) { _blendIn = blend; }
    const std::optional<CameraBlend>& BlendIn() const { return _blendIn; }
    /// Whatever the owner wants to find again from a shot, such as the component that holds it.
    void* UserData() const { return _userData; }
    void SetUserData(void* data) { _userData = data; }

private:
    friend class CameraDirector;
    CameraDirector* _brain;
    void* _userData = nullptr;
    std::string _name;
    CameraState _state;
    int _priority = 10;
    bool _enabled = false;
    std::uint64_t _enabledOrder = 0;
    std::optional<CameraBlend> _blendIn;
};

/// Drives a real camera from the live virtual camera and blends between them.
class CameraDirector {
public:
    /// Raised when a new camera goes live, with the incoming and the outgoing one (null for none). By the time it
    /// is raised, the blend toward the incoming camera has begun, and a handler may clear it.
    using ActivationHandler = std::function<void(CameraShot* incoming, CameraShot* outgoing)>;

    CameraDirector() = default;
    CameraDirector(const CameraDirector&) = delete;
    CameraDirector& operator=(const CameraDirector&) = delete;
    ~CameraDirector();

    /// Picks the live camera, advances the blend by `seconds` and writes the result to `output`.
    void Update(float seconds, CameraView& output);

    CameraShot* LiveCamera() const { return _live; }
    bool IsBlending() const { return _blendDuration > 0.0f && _blendTime < _blendDuration; }
    /// Ends the current blend at once: the view cuts to the live camera.
    void ClearBlend() { _blendDuration = 0.0f; }
    /// The state written last.
    const CameraState& Output() const { return _output; }

    void SetDefaultBlend(CameraBlend blend) { _defaultBlend = blend; }
    const CameraBlend& DefaultBlend() const { return _defaultBlend; }

    /// The enabled shots, in the order they were first enabled.
    const std::vector<CameraShot*>& Shots() const { return _cameras; }
    /// Returns an id for `RemoveActivationHandler`.
    int AddActivationHandler(ActivationHandler handler);
    void RemoveActivationHandler(int id);

private:
    friend class CameraShot;
    void Register(CameraShot& camera);
    void Unregister(CameraShot& camera);
    CameraShot* ChooseLive() const;
    void Activate(CameraShot* incoming);

    std::vector<CameraShot*> _cameras;  ///< The enabled shots.
    std::vector<CameraShot*> _shots;    ///< Every shot made with this director.
    std::uint64_t _nextOrder = 1;
    CameraShot* _live = nullptr;
    CameraState _output;
    bool _hasOutput = false;
    CameraState _blendFrom;
    float _blendTime = 0.0f;
    float _blendDuration = 0.0f;
    bool _blendEase = true;
    CameraBlend _defaultBlend;
    std::vector<std::pair<int, ActivationHandler>> _handlers;
    int _nextHandlerId = 1;
};

}  // namespace engine

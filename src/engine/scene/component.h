#pragma once

#include "engine/core/object.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <string>

namespace engine {

class Fields;
class Routine;
class RoutineHandle;
class SceneObject;

/// The engine's own per-frame calls, which a component asks for with ReceiveFrames.
enum class FrameCall : uint8_t { None = 0, Update = 1, FixedUpdate = 2, LateUpdate = 4 };
constexpr FrameCall operator|(FrameCall a, FrameCall b) {
    return static_cast<FrameCall>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool operator&(FrameCall a, FrameCall b) {
    return (static_cast<uint8_t>(a) & static_cast<uint8_t>(b)) != 0;
}

/// Behaviour attached to a scene object. The object owns it; anything that keeps it beyond a call holds a Ref.
///
/// Life: OnCreate once, when its object first becomes active in the hierarchy; OnEnable whenever it becomes enabled
/// and active; OnStart before the first frame in which it is enabled; OnDisable when it stops being either;
/// OnDestroy at the end of the frame in which it was destroyed, if it was ever created.
class Component : public Object {
public:
    ~Component() override;

    /// Lists the fields that content sets, once, for loading, cloning and checking.
    virtual void Describe(Fields& fields);

    SceneObject& Owner() const { return *_owner; }
    engine::Transform& Transform() const;
    const std::string& Name() const;
    /// The name this type was registered under, for messages.
    const std::string& TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Runs `routine` now up to its first wait, then each frame. Refused (an empty handle) on an inactive object.
    RoutineHandle Start(Routine&& routine);
    void StopAllRoutines();

protected:
    Component();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Called only after ReceiveFrames asked for them, while active and enabled. Seconds of scaled time.
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnFixedUpdate(float /*deltaTime*/) {}
    virtual void OnLateUpdate(float /*deltaTime*/) {}
    void ReceiveFrames(FrameCall calls);

private:
    friend class SceneObject;
    friend class FrameCalls;
    friend class ComponentTypes;
    friend class Lifecycle;
    friend struct ComponentCalls;
    friend struct FrameCallers;
    friend struct ComponentNaming;

    SceneObject* _owner = nullptr;
    const std::string* _typeName = nullptr;
    FrameCall _frameCalls = FrameCall::None;
    bool _enabled = true;
    bool _created = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startPending = false;
    uint8_t _frameListed = 0;  ///< Which per-frame lists hold this component.
};

}  // namespace engine

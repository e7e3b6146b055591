#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace engine {

/// The engine's bookkeeping of component lives: activation walks, pending starts, the destruction queue and the
/// lists of components that asked for per-frame calls. Used by the scene classes and the frame; not by game code.
class Lifecycle final {
public:
    /// OnCreate and OnEnable down the tree, in order; stops early where a callback deactivates its object.
    static void Activate(SceneObject& object);
    /// OnDisable down the tree; routines of its components end.
    static void Deactivate(SceneObject& object);
    /// Brings one component just attached to an active object to life.
    static void Activate(SceneObject& object, Component& component);
    static void EnableComponent(Component& component);
    /// Marks a component as being destroyed along with its object, without queueing it on its own.
    static void QueueDestroyMark(Component& component);
    static void DisableComponent(Component& component);

    static void QueueDestroy(SceneObject& object);
    static void QueueDestroy(Component& component);
    /// Runs OnDisable and OnDestroy for everything queued, then frees it; repeats while callbacks queue more.
    static void FlushDestroyed();
    /// Tears a tree down at once, as unloading a scene does: OnDisable, OnDestroy, then freed by the caller.
    static void DestroyTreeNow(SceneObject& object);

    /// OnStart for components enabled since the last call.
    static void RunPendingStarts();
    static void RunFrameCalls(FrameCall call, float deltaTime);
    static void SetFrameCalls(Component& component, FrameCall calls);

    static void Reset();

private:
    static void Tear(SceneObject& object);
    static void DisableTree(SceneObject& object);
    static void DestroyTree(SceneObject& object);
    static void QueueStart(Component& component);
    static void CallEnable(Component& component);
    static void CallDisable(Component& component);
};

}  // namespace engine

/*
 * Runs the callbacks of components in a fixed order as objects are activated, deactivated and
 * destroyed. Activation creates and enables components from the parent down and queues their
 * starts, which RunPendingStarts carries out later. Destruction is only marked and queued at
 * first; FlushDestroyed then disables, destroys and frees. Frame calls go through one list per
 * kind, which components join through SetFrameCalls and leave when RunFrameCalls sweeps it. Flags
 * on each component record what has already run, and they are set before the callback so that
 * nested calls do not repeat it.
 */
#include "engine/scene/lifecycle.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/scene.h"

#include <exception>

namespace engine {
namespace {

struct LifecycleState {
    // The queues hold ids, not pointers, because a component or object may be gone before its
    // turn; the lookup then finds nothing and the entry is skipped.
    std::vector<ObjectId> pendingStarts;
    std::vector<ObjectId> spareStarts;  ///< the buffer of the last batch of starts, kept for the next one
    std::vector<ObjectId> destroyQueue;
    std::vector<ObjectId> frameCalls[3];
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

int ListIndex(FrameCall call) {
    switch (call) {
        case FrameCall::Update: return 0;
        case FrameCall::FixedUpdate: return 1;
        case FrameCall::LateUpdate: return 2;
        default: return -1;
    }
}

/// Runs one callback of a component; an exception is logged with the component and object it came from.
template <class F>
void Guarded(Component& component, const char* what, F&& call) {
    // The callers set their flags before coming here, so a callback that throws counts as done: a
    // failed OnCreate is not retried, and OnEnable still follows. Exceptions not derived from
    // std::exception pass through.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{} of {} on '{}' threw: {}", what, component.TypeName(), component.Owner().Path(), error.what());
    }
}

}  // namespace

// Component's lifecycle callbacks are private to it; this class is its friend and the only caller.
struct ComponentCalls {
    static void Create(Component& c) {
        Guarded(c, "OnCreate", [&] { c.OnCreate(); });
    }
    static void Enable(Component& c) {
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
    static void Start(Component& c) {
        Guarded(c, "OnStart", [&] { c.OnStart(); });
    }
    static void Disable(Component& c) {
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    static void Destroy(Component& c) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
};

void Lifecycle::QueueStart(Component& component) {
    // A component switched off and on again before its start is thus queued only once.
    if (component._started || component._startPending) return;
    component._startPending = true;
    State().pendingStarts.push_back(component.Id());
}

void Lifecycle::CallEnable(Component& component) {
    // Set before the callback, so IsActiveAndEnabled can already be true inside OnEnable and a
    // nested enable does nothing. CallDisable clears it first in the same way.
    component._enableCalled = true;
    ComponentCalls::Enable(component);
    // Queued even if OnEnable switched the component off again; RunPendingStarts checks the state
    // when its turn comes.
    QueueStart(component);
}

void Lifecycle::CallDisable(Component& component) {
    component._enableCalled = false;
    ComponentCalls::Disable(component);
}

void Lifecycle::Activate(SceneObject& object) {
    if (object._activeInHierarchy || !object.ShouldBeActive()) return;
    // Set before any callback, so a nested Activate of this object returns at once.
    object._activeInHierarchy = true;
    // Callbacks may add components, so the loop goes by index and reads the size anew each time;
    // an iterator could be invalidated.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component.IsDestroying()) continue;
        if (!component._created) {
            component._created = true;
            ComponentCalls::Create(component);
            if (!object._activeInHierarchy) return;  // it deactivated itself
        }
        if (component._enabled && !component._enableCalled && !component.IsDestroying()) {
            CallEnable(component);
            // Deactivate has already disabled what was enabled, so going on would enable
            // components of an inactive object.
            if (!object._activeInHierarchy) return;
        }
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        Activate(*object._children[i]);
        if (!object._activeInHierarchy) return;
    }
}

void Lifecycle::Activate(SceneObject& object, Component& component) {
    if (!object._activeInHierarchy || component.IsDestroying()) return;
    if (!component._created) {
        component._created = true;
        ComponentCalls::Create(component);
        if (!object._activeInHierarchy) return;
    }
    if (component._enabled && !component._enableCalled && !component.IsDestroying()) CallEnable(component);
}

void Lifecycle::QueueDestroyMark(Component& component) {
    component.MarkDestroying();
}

void Lifecycle::Deactivate(SceneObject& object) {
    if (!object._activeInHierarchy) return;
    // Cleared first, so components see themselves as inactive inside OnDisable.
    object._activeInHierarchy = false;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._enableCalled) CallDisable(component);
        Routines::StopAll(component);
    }
    for (size_t i = 0; i < object._children.size(); ++i) Deactivate(*object._children[i]);
}

void Lifecycle::EnableComponent(Component& component) {
    // A component not yet created is left to Activate, which reads _enabled after OnCreate. If
    // OnCreate itself enables the component, _created is already set and OnEnable runs right
    // there; Activate then does not repeat it.
    if (!component._owner->_activeInHierarchy || !component._created || component._enableCalled) return;
    if (component.IsDestroying()) return;
    CallEnable(component);
}

void Lifecycle::DisableComponent(Component& component) {
    if (component._enableCalled) CallDisable(component);
}

void Lifecycle::QueueDestroy(SceneObject& object) {
    if (object.IsDestroying()) return;
    object.MarkTreeDestroying();
    State().destroyQueue.push_back(object.Id());
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.IsDestroying()) return;
    // From now on IsActiveAndEnabled is false, so starts and frame calls pass it over, while
    // OnDisable and OnDestroy wait for FlushDestroyed.
    component.MarkDestroying();
    State().destroyQueue.push_back(component.Id());
}

void Lifecycle::Tear(SceneObject& object) {
    // The whole tree is disabled before any of it is destroyed, so no OnDestroy runs while a
    // component elsewhere in the tree is still enabled.
    DisableTree(object);
    DestroyTree(object);
}

void Lifecycle::DisableTree(SceneObject& object) {
    // Unlike Deactivate, this does not stop at an object that is already inactive, but visits the
    // entire tree.
    object._activeInHierarchy = false;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._enableCalled) CallDisable(component);
        Routines::StopAll(component);
    }
    for (size_t i = 0; i < object._children.size(); ++i) DisableTree(*object._children[i]);
}

void Lifecycle::DestroyTree(SceneObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._created) {
            // Cleared before the callback, so a second pass over the tree cannot call OnDestroy
            // again.
            component._created = false;
            ComponentCalls::Destroy(component);
        }
    }
    for (size_t i = 0; i < object._children.size(); ++i) DestroyTree(*object._children[i]);
}

void Lifecycle::DestroyTreeNow(SceneObject& object) {
    // Skips the queue: the callbacks run before this returns, but nothing here frees the object.
    object.MarkTreeDestroying();
    Tear(object);
}

void Lifecycle::FlushDestroyed() {
    LifecycleState& state = State();
    std::vector<ObjectId> batch;
    while (!state.destroyQueue.empty()) {
        // Callbacks may queue more while the batch is being walked. Those land in the emptied
        // queue and are handled by the next round of the loop, within the same flush.
        batch.swap(state.destroyQueue);
        for (ObjectId id : batch) {
            Object* found = ObjectTable::Find(id);
            if (auto* object = dynamic_cast<SceneObject*>(found)) {
                if (object->_parent && object->_parent->IsDestroying()) continue;  // goes with its parent
                Tear(*object);
                std::unique_ptr<SceneObject> owned;
                if (SceneObject* parent = object->_parent) {
                    auto& siblings = parent->_children;
                    auto it = std::find_if(siblings.begin(), siblings.end(),
                                           [&](const auto& c) { return c.get() == object; });
                    // Ownership leaves the list before the entry is erased, so the tree is freed
                    // at the end of this block, when the parent no longer lists it.
                    owned = std::move(*it);
                    siblings.erase(it);
                } else if (object->_scene) {
                    owned = object->_scene->Release(*object);
                }
                // `owned` frees the tree here; an object that belonged to nothing is freed by whoever holds it.
            } else if (auto* component = dynamic_cast<Component*>(found)) {
                SceneObject& owner = *component->_owner;
                // The owner's own teardown runs this component's callbacks and frees it.
                if (owner.IsDestroying()) continue;
                if (component->_enableCalled) CallDisable(*component);
                Routines::StopAll(*component);
                if (component->_created) ComponentCalls::Destroy(*component);
                auto& components = owner._components;
                // Frees the component, so it comes after its last callback.
                std::erase_if(components, [&](const auto& c) { return c.get() == component; });
                ++SceneObject::_structureRevision;
            }
        }
        batch.clear();
    }
}

void Lifecycle::RunPendingStarts() {
    LifecycleState& state = State();
    // The two buffers trade places and both are kept, so that a frame's starts allocate nothing once warm.
    std::vector<ObjectId> batch;
    batch.swap(state.spareStarts);
    // An OnStart that enables other components refills the queue, and their starts run in this
    // same call.
    while (!state.pendingStarts.empty()) {
        batch.swap(state.pendingStarts);
        for (ObjectId id : batch) {
            auto* component = static_cast<Component*>(ObjectTable::Find(id));
            if (!component || component->IsDestroying()) continue;
            // Cleared even if the component turns out to be disabled: it then loses its place
            // here, and its next enabling can queue it again.
            component->_startPending = false;
            if (component->_started || !component->IsActiveAndEnabled()) continue;
            component->_started = true;
            ComponentCalls::Start(*component);
        }
        batch.clear();
    }
    if (batch.capacity() > state.spareStarts.capacity()) batch.swap(state.spareStarts);
}

void Lifecycle::SetFrameCalls(Component& component, FrameCall calls) {
    component._frameCalls = calls;
    for (FrameCall call : {FrameCall::Update, FrameCall::FixedUpdate, FrameCall::LateUpdate}) {
        int index = ListIndex(call);
        // Update, FixedUpdate and LateUpdate give bits 1, 2 and 4.
        uint8_t bit = static_cast<uint8_t>(1u << index);
        // The bit prevents a second entry. A call no longer wanted is not removed here, since
        // RunFrameCalls may be walking the list; it sweeps the entry out afterwards.
        if ((calls & call) && !(component._frameListed & bit)) {
            component._frameListed |= bit;
            State().frameCalls[index].push_back(component.Id());
        }
    }
}

// Stands outside the unnamed namespace so that it is the type Component names as its friend.
struct FrameCallers {
    static void Call(Component& c, FrameCall call, float deltaTime) {
        const char* name = call == FrameCall::Update        ? "OnUpdate"
                           : call == FrameCall::FixedUpdate ? "OnFixedUpdate"
                                                            : "OnLateUpdate";
        Guarded(c, name, [&] {
            if (call == FrameCall::Update)
                c.OnUpdate(deltaTime);
            else if (call == FrameCall::FixedUpdate)
                c.OnFixedUpdate(deltaTime);
            else
                c.OnLateUpdate(deltaTime);
        });
    }
};

void Lifecycle::RunFrameCalls(FrameCall call, float deltaTime) {
    // Takes a single kind of call; a combination or None has no list and would give -1.
    int index = ListIndex(call);
    std::vector<ObjectId>& list = State().frameCalls[index];
    uint8_t bit = static_cast<uint8_t>(1u << index);
    // Components that join during the walk are first called on the next run. Access by index still
    // holds if the list reallocates as they are added.
    size_t count = list.size();
    bool stale = false;
    for (size_t i = 0; i < count; ++i) {
        auto* component = static_cast<Component*>(ObjectTable::Find(list[i]));
        if (!component || !(component->_frameCalls & call)) {
            stale = true;
            continue;
        }
        if (!component->IsActiveAndEnabled()) continue;
        FrameCallers::Call(*component, call, deltaTime);
    }
    if (!stale) return;
    std::erase_if(list, [&](ObjectId id) {
        // Looked up afresh, because a later callback may have asked for the call again since the
        // walk found the entry stale.
        auto* component = static_cast<Component*>(ObjectTable::Find(id));
        if (component && (component->_frameCalls & call)) return false;
        // With the bit cleared, a later SetFrameCalls can list the component again.
        if (component) component->_frameListed &= static_cast<uint8_t>(~bit);
        return true;
    });
}

void Lifecycle::Reset() {
    State() = LifecycleState{};
}

}  // namespace engine

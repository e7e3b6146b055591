/*
 * Gathers the rope colliders and rope rigid bodies under a scene object, or takes both lists from
 * content, and enables or disables them together.
 */
#include "hands/rope/rope_world_object.h"

#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"

namespace hands {

namespace {

template <class T>
void Collect(const engine::SceneObject& object, std::vector<engine::Ref<T>>& out) {
    // The query fills raw pointers; they are kept as Refs so that Switch can test them later.
    std::vector<T*> found;
    object.GetComponentsInChildren(found);
    for (T* component : found) out.emplace_back(component);
}

template <class T>
void Switch(const std::vector<engine::Ref<T>>& list, bool enabled) {
    for (const engine::Ref<T>& entry : list) {
        // An entry that no longer resolves is skipped, and the rest are still switched.
        if (T* component = entry.TryGet(); component && component->Enabled() != enabled) component->SetEnabled(enabled);
    }
}

}  // namespace

RopeWorldObject::RopeWorldObject(const engine::SceneObject& worldObject) {
    Collect(worldObject, colliders);
    Collect(worldObject, rbs);
}

void RopeWorldObject::Describe(engine::Fields& fields) {
    fields.Optional("colliders", colliders);
    fields.Optional("rbs", rbs);
}

void RopeWorldObject::SwitchState(bool enabled) {
    Switch(colliders, enabled);
    Switch(rbs, enabled);
}

}  // namespace hands

#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <mutex>

namespace foundation {

/// Base of components of which a scene holds one. Instance finds the first active T in the loaded scenes on first
/// use and again whenever the one it found is destroyed; it is null while there is none. Nothing is registered,
/// replaced or destroyed: a second T is simply never returned while the first lives.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance) _instance = Find();
        return _instance.TryGet();
    }
    static T* InstanceNoVerbose() { return Instance(); }
    /// Whether the one found last is alive; never searches.
    static bool ObjectExists() { return static_cast<bool>(_instance); }

private:
    static T* Find() {
        for (size_t i = 0; i < engine::Scenes::Count(); ++i)
            if (T* found = engine::Scenes::At(i).FindComponent<T>()) return found;
        return nullptr;
    }

    static inline std::mutex _lock;
    static inline engine::Ref<T> _instance;
};

/// Finds what a hit belongs to.
struct ReferencingUtility {
    /// The T on the object itself, else the nearest T on its parents; null when there is none.
    template <class T>
    static T* GetPhysRef(const engine::SceneObject& object) {
        return object.GetComponentInParent<T>();
    }
    template <class T>
    static T* GetPhysRef(const engine::Component& collider) {
        return collider.Owner().GetComponentInParent<T>();
    }
};

}  // namespace foundation

#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A set of top-level objects loaded together. Scenes are owned by the scene list (Scenes).
class Scene final {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// Place in the build list, or -1 for a scene made in code.
    int BuildIndex() const { return _buildIndex; }
    /// True once its objects have been activated.
    bool IsLoaded() const { return _activated; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    /// A top-level object by name, or a descendant by a '/' path from the top.
    SceneObject* Find(std::string_view path) const;
    /// The first component of type T, depth first through the roots in order.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : _roots) root->GetComponentsInChildren(out, includeInactive);
    }

    /// Adds a built object at the top; it comes to life now if the scene is active.
    SceneObject& Adopt(std::unique_ptr<SceneObject> root);
    /// Activates every object in file order: OnCreate and OnEnable, depth first.
    void Activate();

private:
    friend class SceneObject;
    friend class engine::Transform;
    friend class Lifecycle;
    friend class Scenes;

    std::unique_ptr<SceneObject> Release(SceneObject& root);

    std::string _name;
    int _buildIndex;
    bool _activated = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine

#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// A node of a scene: name, tag, layer, transform, children and components. Its scene owns it.
/// Inactive is not destroyed: an inactive object still takes calls and hears events.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    /// A new active object at the top of `scene`, or under `parent` when given.
    static SceneObject& Create(std::string name, Scene& scene);
    static SceneObject& Create(std::string name, SceneObject& parent);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    engine::Transform& Transform() { return _transform; }
    const engine::Transform& Transform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    SceneObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    /// The path from the top of the scene, names joined by '/'.
    std::string Path() const;

    /// The object's own flag.
    bool ActiveSelf() const { return _activeSelf; }
    /// Its own flag and all of its ancestors', within a scene that has been activated.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs OnCreate and OnEnable down the tree at once; deactivating runs OnDisable and ends routines.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The first component of type T (or implementing interface T) not being destroyed, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (!component->IsDestroying())
                if (T* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components)
            if (!component->IsDestroying())
                if (T* found = dynamic_cast<T*>(component.get())) out.push_back(found);
    }
    /// Depth first from this object, over active objects unless asked otherwise.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene) return;
        GetComponents(out);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    /// This object and then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->_parent)
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }

    /// Takes a built, detached tree as the last child; it comes to life now if this object is active.
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);

    /// A descendant by a '/' path of names, among active and inactive children alike.
    SceneObject* FindChild(std::string_view path) const;

    /// Grows whenever a component joins or leaves any object or an object changes parent, so that what is kept about
    /// the components around an object can tell when it may be out of date.
    static uint64_t StructureRevision() { return _structureRevision; }
    /// The first descendant with this name, depth first, over active objects unless asked otherwise.
    SceneObject* FindDeep(std::string_view name, bool includeInactive = false) const;

private:
    friend class engine::Transform;
    friend class Scene;
    friend class Lifecycle;

    /// Gives this object and its descendants their parent's scene.
    void PropagateScene();
    /// After a move in the tree: brings the object to life or puts it to rest if its place changed that.
    void RefreshActive(bool wasActive);
    bool ShouldBeActive() const;
    void MarkTreeDestroying();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    engine::Transform _transform{*this};
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    static inline uint64_t _structureRevision = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

/// Asks for the object's destruction at the end of the frame: OnDisable, then OnDestroy, down the tree.
/// From now on loops, events, timers and tweens skip it.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine

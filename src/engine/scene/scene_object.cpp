/*
 * Builds and rearranges the tree of objects. A parent owns its children through unique_ptr, while
 * the raw pointers back to parent and scene are set by hand each time a node is placed. Creating,
 * adopting and attaching link the new piece first and only then call Lifecycle, so callbacks meet
 * an object already in its place.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

#include <stdexcept>

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Scene& scene) {
    return scene.Adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& SceneObject::Create(std::string name, SceneObject& parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    // Taken before the move empties the pointer; the object itself stays at the same address.
    SceneObject& created = *object;
    created._parent = &parent;
    created._scene = parent._scene;
    created._transform.MarkDirty();
    parent._children.push_back(std::move(object));
    Lifecycle::Activate(created);
    return created;
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *child;
    adopted._parent = this;
    adopted._scene = _scene;
    // PropagateScene writes only to descendants, so this object's own _scene has to be set first.
    adopted.PropagateScene();
    adopted._transform.MarkDirty();
    _children.push_back(std::move(child));
    Lifecycle::Activate(adopted);
    return adopted;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("layer " + std::to_string(layer) + " is not 0 to 31");
    _layer = layer;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* walk = _parent; walk; walk = walk->_parent) path = walk->_name + "/" + path;
    return path;
}

// Reads the parent's stored state instead of walking up, so the parent must be up to date first.
// An object with its own flag set is still inactive under an inactive parent, or at the top of a
// scene not yet activated.
bool SceneObject::ShouldBeActive() const {
    if (!_activeSelf || IsDestroying()) return false;
    if (_parent) return _parent->_activeInHierarchy;
    return _scene && _scene->IsLoaded();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (active)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

void SceneObject::PropagateScene() {
    for (const auto& child : _children) {
        child->_scene = _scene;
        child->PropagateScene();
    }
}

// wasActive is the state before the move. A move from one active place to another therefore runs
// no callbacks.
void SceneObject::RefreshActive(bool wasActive) {
    bool shouldBe = ShouldBeActive();
    if (shouldBe && !wasActive)
        Lifecycle::Activate(*this);
    else if (!shouldBe && wasActive)
        Lifecycle::Deactivate(*this);
}

void SceneObject::MarkTreeDestroying() {
    MarkDestroying();
    for (const auto& component : _components) Lifecycle::QueueDestroyMark(*component);
    for (const auto& child : _children) child->MarkTreeDestroying();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("null component for '" + _name + "'");
    Component& attached = *component;
    attached._owner = this;
    _components.push_back(std::move(component));
    // Raised before activation, so callbacks that check the revision already see the new component
    // counted.
    ++_structureRevision;
    if (_activeInHierarchy) Lifecycle::Activate(*this, attached);
    return attached;
}

// Empty parts and "." are skipped and ".." steps to the parent, so "a/../b" ends at this object's
// own child b, and an empty path returns this object. The first child with a matching name is
// taken without trying its namesakes if the rest of the path fails there.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const SceneObject* next = nullptr;
        if (name == "..") {
            next = current->_parent;
        } else {
            for (const auto& child : current->_children)
                if (child->_name == name) {
                    next = child.get();
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// A match deep under the first child wins over a direct second child. An inactive child is skipped
// with its whole subtree.
SceneObject* SceneObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeInHierarchy) continue;
        if (child->_name == name) return child.get();
        if (SceneObject* found = child->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

void Destroy(SceneObject* object) {
    if (object) Lifecycle::QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::QueueDestroy(*component);
}

}  // namespace engine

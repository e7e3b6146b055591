#include "engine/scene/scene.h"

#include "engine/core/object.h"
#include "engine/scene/lifecycle.h"

namespace engine {

Scene::~Scene() {
    // Tearing down twice is harmless: each callback runs only for what is still alive.
    for (const auto& root : _roots) Lifecycle::DestroyTreeNow(*root);
    _roots.clear();
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> root) {
    SceneObject& adopted = *root;
    adopted._scene = this;
    adopted._parent = nullptr;
    adopted.PropagateScene();
    adopted._transform.MarkDirty();
    _roots.push_back(std::move(root));
    if (_activated) Lifecycle::Activate(adopted);
    return adopted;
}

void Scene::Activate() {
    if (_activated) return;
    _activated = true;
    // A root may leave the scene while the roots before it start (kept across loads, re-parented), so the walk
    // goes over the roots as they were. Roots added meanwhile are started as they join.
    std::vector<ObjectId> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root->Id());
    for (ObjectId id : roots) {
        auto* root = dynamic_cast<SceneObject*>(ObjectTable::Find(id));
        if (root && root->GetScene() == this && !root->Parent()) Lifecycle::Activate(*root);
    }
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> released = std::move(*it);
    _roots.erase(it);
    return released;
}

}  // namespace engine

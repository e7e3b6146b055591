/*
 * Builds a navigation mesh from the geometry below its object and moves it on with each frame
 * update. The last enabled surface that has a mesh is the active one, and its update takes in
 * enabled agents and obstacles that are not on its current mesh. Each build raises the generation,
 * which voids the handles they hold. The update settles obstacles first, then agent poses, then
 * moves the mesh's agents and writes the results back to the transforms.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<NavMeshSurface*> enabledSurfaces;  ///< In the order they were enabled.

void ResetNavigation() {
    enabledSurfaces.clear();
}
const bool registered = OnAppReset(&ResetNavigation);

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

/// Enabled, on an object that is active up to the surface's own.
bool Included(const NavMeshGeometry& source, const SceneObject& surface) {
    const auto* component = dynamic_cast<const Component*>(&source);
    if (component && !component->Enabled()) return false;
    // A source that is not a Component has no object to check and counts as included. The walk up
    // the parents stops at the surface's object, whose own flag is not looked at.
    for (const SceneObject* object = component ? &component->Owner() : nullptr; object && object != &surface;
         object = object->Parent())
        if (!object->ActiveSelf()) return false;
    return true;
}

}  // namespace

NavMeshSurface* NavMeshSurface::Active() {
    // With A then B enabled and no mesh on B, this returns A.
    for (auto it = enabledSurfaces.rbegin(); it != enabledSurfaces.rend(); ++it)
        if ((*it)->_mesh) return *it;
    return nullptr;
}

// Reading only fills _settings; the values reach a mesh when Build next runs.
void NavMeshSurface::Describe(Fields& fields) {
    fields.Optional("cellSize", _settings.cellSize);
    fields.Optional("cellHeight", _settings.cellHeight);
    fields.Optional("agentHeight", _settings.agentHeight);
    fields.Optional("agentRadius", _settings.agentRadius);
    fields.Optional("agentMaxClimb", _settings.agentMaxClimb);
    fields.Optional("agentMaxSlope", _settings.agentMaxSlope);
    fields.Optional("tileSize", _settings.tileSize);
    fields.Optional("maxObstacles", _settings.maxObstacles);
    fields.Optional("maxAgents", _settings.maxAgents);
}

void NavMeshSurface::Build() {
    (void)registered;
    // While a level comes to life its children are not yet active in the hierarchy: their own flags decide.
    std::vector<NavMeshGeometry*> sources;
    Owner().GetComponentsInChildren(sources, true);
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    for (const NavMeshGeometry* source : sources)
        if (Included(*source, Owner())) source->AppendNavGeometry(vertices, indices);
    // Done before the early return and the try, so a failed build leaves no mesh, and handles into
    // the old one are void either way.
    _mesh.reset();
    ++_generation;
    if (indices.empty()) {
        Log::Warning("{}: navigation mesh: no NavMeshGeometry below this object", Owner().Path());
        return;
    }
    try {
        _mesh = NavMesh::Build(vertices, indices, _settings, Owner().Path());
    } catch (const std::runtime_error& error) {
        Log::Error("{}", error.what());
    }
}

void NavMeshSurface::OnCreate() {
    Build();
    ReceiveFrames(FrameCall::Update);
}

void NavMeshSurface::OnEnable() {
    enabledSurfaces.push_back(this);
}
void NavMeshSurface::OnDisable() {
    Erase(enabledSurfaces, this);
}
void NavMeshSurface::OnDestroy() {
    _mesh.reset();
}

void NavMeshSurface::OnUpdate(float deltaTime) {
    if (!_mesh) return;
    // A surface that is not active still serves the components it holds, but claims no others.
    const bool active = Active() == this;
    for (NavMeshObstacle* obstacle : NavMeshObstacle::_enabled) {
        if (obstacle->_surface == this && obstacle->_surfaceGeneration == _generation)
            obstacle->Refresh();
        else if (active)
            obstacle->Carve(*this);
    }
    for (NavMeshAgent* agent : NavMeshAgent::_enabled) {
        if (agent->_surface == this && agent->_surfaceGeneration == _generation)
            agent->PullTransform();
        else if (active)
            agent->Bind(*this);
    }
    _mesh->Update(deltaTime);
    // Agents that found no place on the mesh have a null _surface and are passed over.
    for (NavMeshAgent* agent : NavMeshAgent::_enabled)
        if (agent->_surface == this) agent->PushTransform();
}

}  // namespace engine

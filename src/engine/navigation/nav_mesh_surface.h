#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine {

/// Builds the level's navigation mesh from the NavMeshGeometry under its object when it is created, frees it when
/// destroyed, and moves the level's agents each frame (scaled time). Agents and obstacles use the last enabled
/// surface that has a mesh.
class NavMeshSurface final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Takes effect at the next Build.
    const NavMeshSettings& Settings() const { return _settings; }
    void SetSettings(const NavMeshSettings& settings) { _settings = settings; }

    /// Builds again from the geometry under its object now; agents and obstacles move to the new mesh. On failure
    /// logs an error naming the object and keeps no mesh.
    void Build();
    /// The mesh, none before a successful build.
    NavMesh* Mesh() const { return _mesh.get(); }
    /// Grows at every build.
    uint32_t Generation() const { return _generation; }

    /// The surface that agents and obstacles use, or none.
    static NavMeshSurface* Active();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;

private:
    NavMeshSettings _settings;
    std::unique_ptr<NavMesh> _mesh;
    uint32_t _generation = 0;
};

}  // namespace engine

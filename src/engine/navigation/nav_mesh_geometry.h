#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Anything that gives a level's navigation mesh solid geometry: a component implementing this, under the object
/// of a NavMeshSurface, is asked for its triangles when the surface builds.
class NavMeshGeometry {
public:
    virtual ~NavMeshGeometry() = default;
    /// Appends world-space triangles (metres), each wound so that (v1 - v0) x (v2 - v0) points out of the solid.
    virtual void AppendNavGeometry(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) const = 0;
};

/// A solid box for the navigation mesh: its top is walkable, its sides are walls. Local to its object, so the
/// object's position, rotation and scale place it.
class NavMeshBox final : public Component, public NavMeshGeometry {
public:
    void Describe(Fields& fields) override;
    /// Metres, local.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }

    void AppendNavGeometry(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) const override;

private:
    Vec3 _center{0.0f};
    Vec3 _size{1.0f};
};

}  // namespace engine

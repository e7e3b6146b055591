#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/shapes.h"

#include <vector>

namespace engine {

/// A line through points, drawn as a flat strip that turns to face the camera. Widths in metres.
class LineMesh {
public:
    enum class TextureMode : std::uint8_t {
        Stretch,  ///< u runs 0 to 1 along the whole line.
        Tile,     ///< u grows by 1 each metre.
    };

    std::vector<glm::vec3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::vector<ColorKey> colorGradient;  ///< Along the line, 0 at its start; none is white.
    TextureMode textureMode = TextureMode::Stretch;
    bool worldSpace = true;  ///< Otherwise points are in the space of `transform`.
    glm::mat4 transform{1.0f};
    const Material* material = nullptr;
    PropertyBlock properties;

    void SetPositionCount(std::size_t count) { points.resize(count); }
    std::size_t PositionCount() const { return points.size(); }
    void SetPosition(std::size_t index, glm::vec3 position) { points.at(index) = position; }
    glm::vec3 GetPosition(std::size_t index) const { return points.at(index); }

    /// Rebuilds the strip to face a camera at `eye` (world space) and uploads it. Allocates nothing once grown.
    void Build(glm::vec3 eye);
    const Mesh& GetMesh() const { return _mesh; }

private:
    MeshData _scratch;
    Mesh _mesh;
};

/// A smooth round tube through points, for ropes and beams. Radii in metres.
class TubeMesh {
public:
    std::vector<glm::vec3> points;  ///< World space.
    TubeShape shape;
    int smoothing = 4;  ///< Curve points per span between two points; 1 keeps straight spans.
    const Material* material = nullptr;
    PropertyBlock properties;

    /// Rebuilds the tube and uploads it. Allocates nothing once grown.
    void Build();
    const Mesh& GetMesh() const { return _mesh; }

private:
    std::vector<glm::vec3> _path;
    MeshData _scratch;
    Mesh _mesh;
};

}  // namespace engine

LONGARM_ENUM(engine::LineMesh::TextureMode, "stretch", "tile");

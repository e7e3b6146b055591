#pragma once

#include "engine/render/mesh.h"

#include <span>
#include <vector>

namespace engine {

// The modelling vocabulary. Every shape is centred on its origin with smooth normals and UVs; sizes in metres.

/// A box whose edges and corners are rounded with `radius` (held below half the smallest side).
MeshData RoundedBox(glm::vec3 size, float radius, int segments = 3);
MeshData Sphere(float radius, int segments = 24, int rings = 12);
/// A capsule along Y, `height` from end to end.
MeshData Capsule(float radius, float height, int segments = 20, int rings = 5);
/// A cylinder along Y whose rims are rounded with `bevel`.
MeshData Cylinder(float radius, float height, float bevel = 0.0f, int segments = 24);
/// A cone along Y from a base of `radius` to a rounded tip.
MeshData Cone(float radius, float height, int segments = 24);
/// Turns a profile of (radius, height) points, bottom to top, about the Y axis. A point repeated makes a crease.
MeshData Lathe(std::span<const glm::vec2> profile, int segments = 24);
/// Extrudes a counter-clockwise outline in the XY plane along Z, `depth` deep and centred, with rounded edges.
/// Corners sharper than about 35 degrees stay sharp.
MeshData Extrusion(std::span<const glm::vec2> outline, float depth, float bevel = 0.0f, int bevelSegments = 2);

/// Options of a tube along a path.
struct TubeShape {
    float startRadius = 0.1f;
    float endRadius = 0.1f;
    int sides = 10;
    bool caps = true;
    float uvLength = 1.0f;  ///< Metres of path per unit of v.
};
/// Appends a tube along `path` (two or more points) to `out`. Allocates nothing once `out` has grown.
void AppendTube(MeshData& out, std::span<const glm::vec3> path, const TubeShape& shape);
/// Writes a Catmull-Rom curve through `points` into `out`, `subdivisions` points per span.
void SmoothPath(std::span<const glm::vec3> points, int subdivisions, std::vector<glm::vec3>& out);

}  // namespace engine

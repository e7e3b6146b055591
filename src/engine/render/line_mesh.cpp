/*
 * Turns lists of points into triangles in a reused scratch buffer and uploads them to a dynamic
 * mesh that is created at the first build. A line becomes a flat strip with two vertices per
 * point, turned towards the eye; a tube is first smoothed into a path and then wrapped with sides.
 * Later builds refill the same buffers.
 */
#include "engine/render/line_mesh.h"

namespace engine {

void LineMesh::Build(glm::vec3 eye) {
    _scratch.Clear();
    std::size_t count = points.size();
    // Fewer than two points leave the scratch data empty, and the upload below then replaces the
    // old strip with nothing.
    if (count >= 2) {
        float total = 0.0f;
        for (std::size_t i = 1; i < count; ++i) total += glm::distance(points[i], points[i - 1]);
        // Keeps the division for t defined when the points coincide.
        total = glm::max(total, 1e-6f);
        float travelled = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec3 p = worldSpace ? points[i] : glm::vec3(transform * glm::vec4(points[i], 1.0f));
            // An end point stands in for its missing neighbour, so the tangent there spans one
            // segment and elsewhere two.
            glm::vec3 before = worldSpace ? points[i == 0 ? 0 : i - 1]
                                          : glm::vec3(transform * glm::vec4(points[i == 0 ? 0 : i - 1], 1.0f));
            glm::vec3 after = worldSpace ? points[glm::min(i + 1, count - 1)]
                                         : glm::vec3(transform * glm::vec4(points[glm::min(i + 1, count - 1)], 1.0f));
            // Lengths are measured between the points as given, so a scale in the transform does
            // not change tiling.
            if (i > 0) travelled += glm::distance(points[i], points[i - 1]);
            float t = travelled / total;
            glm::vec3 tangent = after - before;
            glm::vec3 toEye = eye - p;
            glm::vec3 side = glm::cross(tangent, toEye);
            float length = glm::length(side);
            // The cross product vanishes when the line points straight at the eye or its
            // neighbours coincide; a fixed axis then avoids dividing by zero.
            side = length > 1e-7f ? side / length : glm::vec3(1.0f, 0.0f, 0.0f);
            // Widths 0.2 and 0.4 at t = 0.5 give 0.3, so each edge lies 0.15 from the line.
            float halfWidth = glm::mix(startWidth, endWidth, t) * 0.5f;
            glm::vec3 facing = glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : glm::vec3(0.0f, 1.0f, 0.0f);
            float u = textureMode == TextureMode::Stretch ? t : travelled;
            glm::vec4 color = EvaluateGradient(colorGradient, t);
            for (int edge = 0; edge < 2; ++edge) {
                Vertex vertex;
                vertex.position = p + side * (edge == 0 ? -halfWidth : halfWidth);
                vertex.normal = facing;
                vertex.uv = {u, float(edge)};
                vertex.SetColor(color);
                _scratch.vertices.push_back(vertex);
            }
            if (i + 1 < count) {
                auto a = std::uint32_t(i * 2);
                // Wound so that the strip's front faces the eye.
                _scratch.indices.insert(_scratch.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
            }
        }
    }
    if (!_mesh.IsValid()) _mesh = Mesh(_scratch, Mesh::Usage::Dynamic);
    _mesh.Upload(_scratch);
}

void TubeMesh::Build() {
    _scratch.Clear();
    SmoothPath(points, smoothing, _path);
    AppendTube(_scratch, _path, shape);
    if (!_mesh.IsValid()) _mesh = Mesh(_scratch, Mesh::Usage::Dynamic);
    _mesh.Upload(_scratch);
}

}  // namespace engine

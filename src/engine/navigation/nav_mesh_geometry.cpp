#include "engine/navigation/nav_mesh_geometry.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

void NavMeshBox::Describe(Fields& fields) {
    fields.Optional("center", _center);
    fields.Optional("size", _size);
}

void NavMeshBox::AppendNavGeometry(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) const {
    const Mat4& toWorld = Transform().LocalToWorld();
    const auto first = static_cast<uint32_t>(vertices.size());
    // Corner i has +x when bit 0 is set, +y for bit 1 and +z for bit 2.
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        vertices.push_back(Vec3(toWorld * Vec4(_center + sign * _size, 1.0f)));
    }
    struct Face {
        int corners[4];  ///< Round the face's edge.
        Vec3 normal;     ///< Local, outward.
    };
    static constexpr Face faces[] = {
        {{2, 3, 7, 6}, axis::Up},     {{0, 1, 5, 4}, -axis::Up},     {{1, 3, 7, 5}, axis::Right},
        {{0, 2, 6, 4}, -axis::Right}, {{4, 5, 7, 6}, axis::Forward}, {{0, 1, 3, 2}, -axis::Forward},
    };
    const Vec3 middle = Vec3(toWorld * Vec4(_center, 1.0f));
    for (const Face& face : faces) {
        // Outward in the world, whatever the signs of the object's scale.
        const Vec3 worldNormal = Vec3(toWorld * Vec4(_center + face.normal * _size * 0.5f, 1.0f)) - middle;
        for (const auto& [b, c] : {std::pair{1, 2}, std::pair{2, 3}}) {
            uint32_t v0 = first + face.corners[0], v1 = first + face.corners[b], v2 = first + face.corners[c];
            const Vec3 normal = glm::cross(vertices[v1] - vertices[v0], vertices[v2] - vertices[v0]);
            if (glm::dot(normal, worldNormal) < 0.0f) std::swap(v1, v2);
            indices.insert(indices.end(), {v0, v1, v2});
        }
    }
}

}  // namespace engine

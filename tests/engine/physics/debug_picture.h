#pragma once

#include "engine/physics/physics_world.h"

#include <string>
#include <vector>

namespace engine::testing {

/// A small software renderer for looking at physics: lit spheres, capsules and boxes seen through an orthographic
/// camera, drawn into tiles of one sheet and saved as PNG.
class DebugPicture {
public:
    /// `tileWidth` x `tileHeight` pixels per tile, `columns` x `rows` tiles.
    DebugPicture(int tileWidth, int tileHeight, int columns, int rows);

    /// Looks at `centre` from `azimuth` degrees about +Y (0 looks along +Z) and `elevation` degrees above the
    /// horizon, with `across` metres across a tile.
    void SetCamera(glm::vec3 centre, float azimuth, float elevation, float across);
    /// Starts drawing into a tile, cleared to the sky.
    void BeginTile(int index);

    void Sphere(glm::vec3 centre, float radius, glm::vec3 colour);
    void Capsule(const Pose& pose, float radius, float height, glm::vec3 colour);
    void Box(const Pose& pose, glm::vec3 halfExtents, glm::vec3 colour, bool checker = false);

    bool Save(const std::string& path) const;

private:
    struct Ray {
        glm::vec3 origin, direction;
    };
    template <class Hit>
    void Raster(glm::vec3 centre, float extent, Hit&& hit, glm::vec3 colour, bool checker);

    int _tileWidth, _tileHeight, _columns, _rows;
    int _tile = 0;
    std::vector<uint32_t> _pixels;
    std::vector<float> _depth;
    glm::vec3 _centre{0.0f}, _forward{0, 0, 1}, _right{1, 0, 0}, _up{0, 1, 0};
    float _across = 4.0f;
};

}  // namespace engine::testing

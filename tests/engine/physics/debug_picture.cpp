/*
 * Draws shapes by casting one parallel ray per pixel and keeping the nearest hit, then writes the
 * whole sheet of tiles as a PNG. Each shape method hands Raster a bounding radius and a function
 * that finds the hit distance and normal; Raster does the projection, depth test and lighting for
 * all of them, so shapes may be drawn in any order. A shape lands in the tile last begun and is
 * seen through the camera last set, so both calls come before it.
 */
#include "engine/physics/debug_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace engine::testing {

namespace {

// Points from the surface towards the light, so a positive dot product with a normal means lit.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));

// Red goes in the lowest byte and alpha in the highest, as Save's pixel format expects: (1, 0,
// 0.5) gives 0xff7f00ff. Without the clamp a channel above 1 would spill into its neighbour.
uint32_t Pack(glm::vec3 c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return 0xff000000u | (uint32_t(c.b * 255.0f) << 16) | (uint32_t(c.g * 255.0f) << 8) | uint32_t(c.r * 255.0f);
}

/// Distance along the ray to a sphere, or a negative number.
float HitSphere(glm::vec3 ro, glm::vec3 rd, glm::vec3 centre, float radius) {
    const glm::vec3 oc = ro - centre;
    // The ray direction must have unit length, which drops the quadratic's leading factor. From z
    // = -5 along +Z at a unit sphere on the origin: b = -5, c = 24, h = 1, distance 4.
    const float b = glm::dot(oc, rd);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float h = b * b - c;
    return h < 0.0f ? -1.0f : -b - std::sqrt(h);
}

// Tries the infinite cylinder around the axis first and accepts its hit when it lies between the
// ends; otherwise the nearer of the two end spheres decides.
float HitCapsule(glm::vec3 ro, glm::vec3 rd, glm::vec3 a, glm::vec3 b, float radius) {
    const glm::vec3 ba = b - a, oa = ro - a;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, rd), baoa = glm::dot(ba, oa);
    const float rdoa = glm::dot(rd, oa), oaoa = glm::dot(oa, oa);
    const float qa = baba - bard * bard;
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
    const float h = qb * qb - qa * qc;
    // When qa is near zero the ray runs along the axis or the capsule has no height; the division
    // is skipped and the end spheres answer.
    if (h >= 0.0f && qa > 1e-9f) {
        const float t = (-qb - std::sqrt(h)) / qa;
        // This is the position along the axis times the axis length, hence the comparison with the
        // squared length.
        const float y = baoa + t * bard;
        if (y > 0.0f && y < baba) return t;
    }
    const float ta = HitSphere(ro, rd, a, radius), tb = HitSphere(ro, rd, b, radius);
    if (ta < 0.0f) return tb;
    if (tb < 0.0f) return ta;
    return std::min(ta, tb);
}

}  // namespace

DebugPicture::DebugPicture(int tileWidth, int tileHeight, int columns, int rows)
    : _tileWidth(tileWidth), _tileHeight(tileHeight), _columns(columns), _rows(rows) {
    _pixels.assign(size_t(tileWidth * columns) * size_t(tileHeight * rows), Pack({0.1f, 0.1f, 0.12f}));
    _depth.assign(_pixels.size(), 1e30f);
}

void DebugPicture::SetCamera(glm::vec3 centre, float azimuth, float elevation, float across) {
    const float a = glm::radians(azimuth), e = glm::radians(elevation);
    _centre = centre;
    // Elevation must stay short of 90 degrees either way, where this runs parallel to +Y and the
    // cross product below loses its direction.
    _forward = glm::vec3(std::sin(a) * std::cos(e), -std::sin(e), std::cos(a) * std::cos(e));
    _right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), _forward));
    _up = glm::cross(_forward, _right);
    _across = across;
}

void DebugPicture::BeginTile(int index) {
    _tile = index;
    // Tiles run row by row: with 4 columns, index 5 is column 1 of row 1.
    const int x0 = (index % _columns) * _tileWidth, y0 = (index / _columns) * _tileHeight;
    const int stride = _tileWidth * _columns;
    for (int y = 0; y < _tileHeight; ++y) {
        for (int x = 0; x < _tileWidth; ++x) {
            const size_t at = size_t(y0 + y) * stride + size_t(x0 + x);
            const float sky = 0.55f + 0.35f * float(y) / float(_tileHeight);
            _pixels[at] = (x == 0 || y == 0) ? Pack({0.0f, 0.0f, 0.0f}) : Pack({sky * 0.8f, sky * 0.9f, sky});
            _depth[at] = 1e30f;
        }
    }
}

// `hit` takes a ray and returns the distance or a negative number for a miss, setting the normal
// when it hits. `extent` must reach the farthest point of the shape from `centre`, or the shape is
// cut off.
template <class Hit>
void DebugPicture::Raster(glm::vec3 centre, float extent, Hit&& hit, glm::vec3 colour, bool checker) {
    const float scale = float(_tileWidth) / _across;
    const glm::vec3 rel = centre - _centre;
    const float cx = float(_tileWidth) * 0.5f + glm::dot(rel, _right) * scale;
    const float cy = float(_tileHeight) * 0.5f - glm::dot(rel, _up) * scale;
    // Clamping to the tile keeps a shape from painting over its neighbours; the extra pixel makes
    // up for the truncation to int.
    const int x0 = std::max(0, int(cx - extent * scale) - 1),
              x1 = std::min(_tileWidth - 1, int(cx + extent * scale) + 1);
    const int y0 = std::max(0, int(cy - extent * scale) - 1),
              y1 = std::min(_tileHeight - 1, int(cy + extent * scale) + 1);
    const int ox = (_tile % _columns) * _tileWidth, oy = (_tile / _columns) * _tileHeight;
    const int stride = _tileWidth * _columns;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float u = (float(x) + 0.5f - float(_tileWidth) * 0.5f) / scale;
            const float v = (float(_tileHeight) * 0.5f - float(y) - 0.5f) / scale;
            // Rays start 100 units behind the camera's centre, so shapes between the viewer and
            // that centre are hit too.
            const glm::vec3 origin = _centre + _right * u + _up * v - _forward * 100.0f;
            glm::vec3 normal;
            const float t = hit(origin, _forward, normal);
            if (t < 0.0f) continue;
            const size_t at = size_t(oy + y) * stride + size_t(ox + x);
            if (t >= _depth[at]) continue;
            _depth[at] = t;
            glm::vec3 c = colour;
            if (checker) {
                const glm::vec3 p = origin + _forward * t;
                // Squares are one unit wide in world space. Rounding down keeps the pattern even
                // across zero: x = -0.5, z = 0.5 gives -1, odd, so darker.
                if ((int(std::floor(p.x)) + int(std::floor(p.z))) & 1) c *= 0.8f;
            }
            const float light = 0.35f + 0.65f * std::max(0.0f, glm::dot(normal, kLight));
            _pixels[at] = Pack(c * light);
        }
    }
}

void DebugPicture::Sphere(glm::vec3 centre, float radius, glm::vec3 colour) {
    Raster(
        centre, radius,
        [&](glm::vec3 ro, glm::vec3 rd, glm::vec3& n) {
            const float t = HitSphere(ro, rd, centre, radius);
            if (t >= 0.0f) n = glm::normalize(ro + rd * t - centre);
            return t;
        },
        colour, false);
}

void DebugPicture::Capsule(const Pose& pose, float radius, float height, glm::vec3 colour) {
    // `height` is the distance between the centres of the round ends, so the full length is height
    // plus twice the radius.
    const glm::vec3 axis = pose.rotation * glm::vec3(0.0f, height * 0.5f, 0.0f);
    const glm::vec3 a = pose.position - axis, b = pose.position + axis;
    Raster(
        pose.position, radius + height * 0.5f,
        [&](glm::vec3 ro, glm::vec3 rd, glm::vec3& n) {
            const float t = HitCapsule(ro, rd, a, b, radius);
            if (t >= 0.0f) {
                const glm::vec3 p = ro + rd * t;
                const glm::vec3 ba = b - a;
                // Finds the nearest point on the axis, so the normal is square to it on the side
                // and radial on the ends. The lower bound avoids dividing by zero at zero height.
                const float h = std::clamp(glm::dot(p - a, ba) / std::max(1e-9f, glm::dot(ba, ba)), 0.0f, 1.0f);
                n = glm::normalize(p - (a + ba * h));
            }
            return t;
        },
        colour, false);
}

void DebugPicture::Box(const Pose& pose, glm::vec3 half, glm::vec3 colour, bool checker) {
    const glm::quat inverse = glm::conjugate(pose.rotation);
    Raster(
        pose.position, glm::length(half),
        [&](glm::vec3 ro, glm::vec3 rd, glm::vec3& n) {
            // Works in the box's frame, where its faces line up with the axes. Rotation keeps
            // lengths, so the distance found holds in the world too.
            const glm::vec3 o = inverse * (ro - pose.position), d = inverse * rd;
            float near = -1e30f, far = 1e30f;
            int axis = 0;
            float sign = 1.0f;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < 1e-9f) {
                    if (std::fabs(o[i]) > half[i]) return -1.0f;
                    continue;
                }
                float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
                // A ray moving in the positive direction enters through the negative face, so the
                // normal's sign is -1 until the two crossings are swapped.
                float s = -1.0f;
                if (t0 > t1) {
                    std::swap(t0, t1);
                    s = 1.0f;
                }
                if (t0 > near) {
                    near = t0;
                    axis = i;
                    sign = s;
                }
                far = std::min(far, t1);
            }
            // The ray is inside the box only while it is between all three pairs of faces; if the
            // last entry comes after the first exit, it misses.
            if (near > far || far < 0.0f) return -1.0f;
            glm::vec3 local(0.0f);
            local[axis] = sign;
            n = pose.rotation * local;
            return near;
        },
        colour, checker);
}

bool DebugPicture::Save(const std::string& path) const {
    const int width = _tileWidth * _columns, height = _tileHeight * _rows;
    // The surface borrows the pixels rather than copying them, so freeing it leaves the buffer
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(_pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine::testing

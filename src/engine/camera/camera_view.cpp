/*
 * Holds the geometry behind the cameras: box transforms, frustum tests, view and projection
 * matrices, and conversions between world, viewport and screen points. World space is left handed
 * while the matrices follow OpenGL, and ViewMatrix makes the change by flipping z. Viewport points
 * go back to the world through the pose and lens directly, without inverting a matrix, and rays
 * and frustum corners are built on that.
 */
#include "engine/camera/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Moves the centre and sums the absolute matrix columns scaled by the half sizes, which bounds all
// eight corners without visiting them. A quarter turn about z takes half sizes (1, 2, 3) to (2, 1,
// 3). The matrix must be affine, as w is dropped.
Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    if (IsEmpty()) return *this;
    glm::vec3 center = glm::vec3(matrix * glm::vec4(Center(), 1.0f));
    glm::vec3 extents = Extents();
    glm::vec3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(matrix[axis])) * extents[axis];
    return {center - reach, center + reach};
}

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    glm::vec4 row[4];
    // GLM indexes by column first, so each row is gathered across the four columns.
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    Frustum frustum;
    // Each plane is one clip inequality: -w <= x becomes row 3 plus row 0, and x <= w becomes row
    // 3 minus row 0.
    frustum.planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                      row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    // Dividing by the normal's length makes the plane test give a true distance and leaves its
    // sign unchanged.
    for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    for (const glm::vec4& plane : planes) {
        glm::vec3 normal(plane);
        // This is the corner farthest along the inward normal; if even it lies outside, the whole
        // box does. A box near a frustum corner can pass all six tests without touching the
        // frustum.
        glm::vec3 farthest{normal.x >= 0.0f ? box.max.x : box.min.x, normal.y >= 0.0f ? box.max.y : box.min.y,
                           normal.z >= 0.0f ? box.max.z : box.min.z};
        if (glm::dot(normal, farthest) + plane.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(glm::vec3 point) const {
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0.0f) return false;
    return true;
}

void CameraView::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 forward = target - _position;
    // Closer than a millionth of a metre there is no usable direction, and normalising zero would
    // give NaN.
    if (glm::dot(forward, forward) < 1e-12f) return;
    forward = glm::normalize(forward);
    // Looking straight up or down with the default up, the cross product below would vanish, so +Z
    // stands in.
    if (glm::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // The operand order suits left-handed axes: +Y cross +Z gives +X.
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 trueUp = glm::cross(forward, right);
    _rotation = glm::quat_cast(glm::mat3(right, trueUp, forward));
}

glm::mat4 CameraView::ViewMatrix() const {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), _position) * glm::mat4_cast(_rotation);
    // The flip comes after the inverse, so a point 5 m ahead of the camera ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 CameraView::ProjectionMatrix() const {
    if (_orthographic) {
        float halfHeight = _orthographicSize;
        float halfWidth = halfHeight * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _near, _far);
    }
    return glm::perspective(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 CameraView::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    float depth = glm::dot(world - _position, Forward());
    // An orthographic projection leaves w at 1, so no division is needed.
    if (_orthographic) return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, depth};
    // w is the view depth; a point behind the camera mirrors, as it does on every engine's screen.
    float w = glm::abs(clip.w) < 1e-20f ? 1e-20f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

glm::vec3 CameraView::ViewportToWorldPoint(glm::vec3 viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    if (_orthographic) {
        glm::vec2 half{_orthographicSize * Aspect(), _orthographicSize};
        return _position + Right() * (ndc.x * half.x) + Up() * (ndc.y * half.y) + Forward() * viewport.z;
    }
    float tanHalf = glm::tan(glm::radians(_fieldOfView) * 0.5f);
    glm::vec3 local{ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f};
    // The local point lies at depth 1, so scaling by z puts it at that distance along Forward.
    // With a 60 degree view, viewport (0.5, 1, 10) is 10 m ahead and about 5.77 m up.
    return _position + _rotation * (local * viewport.z);
}

glm::vec3 CameraView::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * float(_pixelSize.x), viewport.y * float(_pixelSize.y), viewport.z};
}

glm::vec3 CameraView::ScreenToViewportPoint(glm::vec3 screen) const {
    // SetPixelSize keeps both sizes at 1 or more, so this never divides by zero.
    return {screen.x / float(_pixelSize.x), screen.y / float(_pixelSize.y), screen.z};
}

Ray CameraView::ViewportPointToRay(glm::vec3 viewport) const {
    // Two points on the same line of sight serve both projections: orthographic rays come out
    // parallel, perspective ones spread. The clip distances must differ, or there is no direction
    // to normalise.
    glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _far});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

std::array<glm::vec3, 4> CameraView::FrustumCorners(float distance) const {
    return {ViewportToWorldPoint({0.0f, 0.0f, distance}), ViewportToWorldPoint({0.0f, 1.0f, distance}),
            ViewportToWorldPoint({1.0f, 1.0f, distance}), ViewportToWorldPoint({1.0f, 0.0f, distance})};
}

}  // namespace engine

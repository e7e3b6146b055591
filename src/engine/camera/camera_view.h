#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine {

/// A half line. `direction` has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box in metres. An empty box has min > max.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool IsEmpty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(glm::vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.IsEmpty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    /// The box that holds this one after `matrix` is applied.
    Bounds Transformed(const glm::mat4& matrix) const;
};

/// Six planes facing inward: a point p is inside plane i when dot(xyz, p) + w >= 0.
struct Frustum {
    std::array<glm::vec4, 6> planes{};

    /// Planes of a view-projection matrix whose clip space is OpenGL's (-1 to 1 in z).
    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    /// False only when the box is wholly outside one plane.
    bool Intersects(const Bounds& box) const;
    bool Contains(glm::vec3 point) const;
};

/// A perspective or orthographic view. World space is left handed: +X right, +Y up, +Z forward.
/// Viewport points span 0 to 1 in x and y from the bottom left, and z is the signed distance in front of the
/// camera in metres. Screen points are pixels from the bottom left, z as for viewport points.
class CameraView {
public:
    glm::vec3 Position() const { return _position; }
    glm::quat Rotation() const { return _rotation; }
    void SetPosition(glm::vec3 position) { _position = position; }
    void SetRotation(glm::quat rotation) { _rotation = glm::normalize(rotation); }
    void SetPose(glm::vec3 position, glm::quat rotation) {
        SetPosition(position);
        SetRotation(rotation);
    }
    /// Turns the camera to look at a point; up defaults to +Y. A target at the camera keeps the rotation.
    void LookAt(glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    glm::vec3 Forward() const { return _rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Right() const { return _rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return _rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

    /// Vertical field of view in degrees. Default 60.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = glm::clamp(degrees, 0.01f, 179.0f); }
    /// Metres. Defaults 0.3 and 1000.
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetNearClip(float metres) { _near = metres; }
    void SetFarClip(float metres) { _far = metres; }
    bool IsOrthographic() const { return _orthographic; }
    /// Half the view's height in metres, for an orthographic camera.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    void SetOrthographicSize(float metres) { _orthographicSize = metres; }

    /// Size of the image in pixels. Default 540 x 960.
    glm::ivec2 PixelSize() const { return _pixelSize; }
    void SetPixelSize(glm::ivec2 pixels) { _pixelSize = glm::max(pixels, glm::ivec2(1)); }
    float Aspect() const { return float(_pixelSize.x) / float(_pixelSize.y); }

    /// World to view space; view space is OpenGL's (looking down -Z).
    glm::mat4 ViewMatrix() const;
    /// View to clip space, OpenGL's (-1 to 1 in z).
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    Frustum ViewFrustum() const { return Frustum::FromViewProjection(ViewProjectionMatrix()); }

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    /// The ray from the near plane through a viewport point (z ignored).
    Ray ViewportPointToRay(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

    /// World positions of the view's corners at a distance in front of the camera: bottom left, top left, top right,
    /// bottom right.
    std::array<glm::vec3, 4> FrustumCorners(float distance) const;

private:
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    glm::ivec2 _pixelSize{540, 960};
};

}  // namespace engine

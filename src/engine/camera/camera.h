#pragma once

#include "engine/camera/camera_view.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A view of the world from its object: the object's pose with this lens. The main camera is the enabled one on an
/// object tagged "MainCamera", else the first enabled. Screen points are pixels from the bottom left of the image
/// drawn; viewport points span 0 to 1, and z is the signed distance in front.
class Camera final : public Component {
public:
    void Describe(Fields& fields) override;

    static Camera* Main();

    /// Degrees, vertical.
    float FieldOfView() const { return _view.FieldOfView(); }
    void SetFieldOfView(float degrees) { _view.SetFieldOfView(degrees); }
    float NearClipPlane() const { return _view.NearClip(); }
    void SetNearClipPlane(float metres) { _view.SetNearClip(metres); }
    float FarClipPlane() const { return _view.FarClip(); }
    void SetFarClipPlane(float metres) { _view.SetFarClip(metres); }
    bool Orthographic() const { return _view.IsOrthographic(); }
    void SetOrthographic(bool orthographic) { _view.SetOrthographic(orthographic); }
    float OrthographicSize() const { return _view.OrthographicSize(); }
    void SetOrthographicSize(float metres) { _view.SetOrthographicSize(metres); }
    /// The object layers it shows, one bit a layer (bit 0 for layer 0); all by default. Content: "cullingMask".
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer & 1u) != 0; }
    glm::ivec2 PixelSize() const { return _view.PixelSize(); }
    void SetPixelSize(glm::ivec2 pixels) { _view.SetPixelSize(pixels); }

    /// The view at the object's current pose.
    const CameraView& View() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return View().WorldToScreenPoint(world); }
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const { return View().WorldToViewportPoint(world); }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return View().ScreenToWorldPoint(screen); }
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const { return View().ViewportToWorldPoint(viewport); }
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const { return View().ScreenToViewportPoint(screen); }
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const { return View().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(glm::vec3 screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(glm::vec3 viewport) const { return View().ViewportPointToRay(viewport); }
    /// World corners at a distance in front: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> FrustumCorners(float distance) const { return View().FrustumCorners(distance); }

    static void Reset() { _enabled.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable CameraView _view;
    std::uint32_t _cullingMask = ~0u;
    static inline std::vector<Camera*> _enabled;
};

}  // namespace engine

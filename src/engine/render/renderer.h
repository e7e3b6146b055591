#pragma once

#include "engine/camera/camera_view.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Display;
class LineMesh;
class Model;
class ParticleSimulation;
class Texture;
class TubeMesh;

struct RendererOptions {
    glm::ivec2 size{540, 960};  ///< Pixels of the image drawn.
    int samples = 4;            ///< Multisampling for anti-aliased edges; held to what the device has.
    int shadowMapSize = 2048;   ///< Pixels along a side of the sun's shadow map.
};

/// What one frame cost.
struct FrameStats {
    int drawCalls = 0;        ///< Draws of the main pass, sky and effects included.
    int shadowDrawCalls = 0;  ///< Draws into the shadow map.
    int triangles = 0;        ///< Triangles of the main pass.
    int shadowTriangles = 0;  ///< Triangles drawn into the shadow map.
    int objects = 0;          ///< Mesh draws that passed culling.
    int culled = 0;           ///< Mesh draws that were out of view and cast no shadow into it.
};

/// A corner of a quad drawn over the world. Pixels from the bottom left of the image; colour multiplies the texture.
struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// How one mesh draw is made: the overrides of its values and whether it is skinned.
struct DrawParams {
    const PropertyBlock* properties = nullptr;          ///< For every material of the draw.
    std::span<const PropertyBlock* const> perMaterial;  ///< By material index; null entries are skipped.
    std::span<const glm::mat4> skin;                    ///< Skin matrices of a skinned mesh.
    const Bounds* worldBounds = nullptr;                ///< Culls by this box in place of the mesh's own.
    bool castShadows = true;
};

/// Draws a frame of meshes, skinned models, particles and lines into an anti-aliased image with a sun, soft
/// shadows, sky and fog, then anything drawn over it. Submitting allocates nothing once the frame's lists have
/// grown. Needs the GPU context; one renderer per context.
class Renderer {
public:
    /// `shaderFolder` holds the GLSL sources. Throws GraphicsError for a shader that does not build.
    Renderer(const std::filesystem::path& shaderFolder, const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }

    /// Starts a frame seen by `camera`; its pixel size should match the renderer's.
    void BeginFrame(const CameraView& camera, const RenderSettings& settings, float seconds = 0.0f);
    /// Queues a mesh's range. Returns whether it is in the camera's view.
    bool Draw(const Mesh& mesh, const Material& material, const glm::mat4& world, const DrawParams& params = {},
              int subMesh = 0);
    /// Queues every range of a model with its materials. Returns whether it is in the camera's view.
    bool Draw(const Model& model, const glm::mat4& world, const DrawParams& params = {});
    /// Queues live particles as camera-facing quads, one draw for the system.
    bool Draw(const ParticleSimulation& particles, const Material& material);
    /// Rebuilds a line to face the camera and queues it.
    bool Draw(LineMesh& line);
    /// Rebuilds a tube and queues it.
    bool Draw(TubeMesh& tube);
    /// Whether a box in world space is in the camera's view this frame.
    bool IsVisible(const Bounds& worldBounds) const { return _frustum.Intersects(worldBounds); }
    /// Draws the queued frame: shadows, opaque world, sky, transparent world, then resolves the samples.
    /// Drawing over it (the UI) goes to the resolved image until the next BeginFrame.
    const FrameStats& EndFrame();
    const FrameStats& Stats() const { return _stats; }

    /// Starts a second view drawn into part of the resolved image, over what is there, as the UI asks between its
    /// layers. `viewport` and `clip` are pixels (x, y from the bottom left, width, height); the camera's pixel size
    /// should match the viewport's. Queue its draws as for a frame.
    void BeginView(const CameraView& camera, const RenderSettings& settings, glm::ivec4 viewport, glm::ivec4 clip,
                   float seconds = 0.0f);
    /// Draws the queued view inside the clip: its depth starts clear, it has no sky and is not multisampled.
    /// The resolved image stays bound with the whole image as viewport.
    const FrameStats& EndView();

    /// Queues a quad over the world, corners in order round it, drawn at the next FlushOverlay in the order queued.
    /// Quads in a row that share texture and clip become one draw. A null texture is white.
    void DrawOverlayQuad(const Texture* texture, std::span<const OverlayVertex, 4> corners);
    /// Clips the quads queued after it to a rectangle in pixels (x, y from the bottom left, width, height); none
    /// clears the clip.
    void SetOverlayClip(std::optional<glm::ivec4> rectangle);
    /// Draws the queued quads over the resolved image, alpha blended. Returns the draws it took.
    int FlushOverlay();

    /// Binds the resolved image as the framebuffer, the whole image as viewport, for drawing over it directly.
    void BindImage();
    /// The resolved image as RGBA bytes, top row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    /// One pixel of the resolved image; (0, 0) is the top left.
    glm::u8vec4 ReadPixel(int x, int y) const;
    /// Writes the resolved image as a PNG. Throws GraphicsError naming the file.
    void SaveScreenshot(const std::filesystem::path& path) const;
    /// Copies the resolved image to the window's framebuffer of `windowSize` pixels, scaled to fit and centred;
    /// the caller then swaps.
    void PresentToWindow(glm::ivec2 windowSize);
    /// Presents to a display and shows it.
    void Present(Display& display);

    /// A white texture, for materials without one.
    const Texture& WhiteTexture() const;

private:
    struct Impl;
    void DrawQueued(bool intoView);
    std::unique_ptr<Impl> _impl;
    glm::ivec2 _size;
    int _samples = 4;
    Frustum _frustum;
    FrameStats _stats;
};

}  // namespace engine

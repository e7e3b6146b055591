#pragma once

#include "engine/core/event.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

class Camera;
class Mesh;
class RenderAssets;
class SceneObject;
class Renderable;

/// The game's drawing: each frame's Draw phase shows every enabled renderer through the main camera with the light
/// and air of Environment(), then raises Overlay for what is drawn over the world (the UI). Without an installed
/// renderer nothing is drawn, and the components still work.
class Graphics final {
public:
    /// Uses `renderer` from now on; not owned, and it must outlive its use. Install it after the App is made.
    static void Install(Renderer* renderer);
    static Renderer* GetRenderer() { return _renderer; }
    /// Lets Resources load "models/materials/..." and "models/..." paths. Once, at start-up.
    static void RegisterLoaders();
    /// Sky, fog, ambient light and sun, as the level sets them. A Light component overrides the sun.
    static RenderSettings& Environment() { return _environment; }
    /// The models, materials and textures of the content folder.
    static RenderAssets& Assets();
    /// The figures of the frame drawn last.
    static const FrameStats& LastFrame() { return _lastFrame; }
    /// A 1 x 1 metre square in the XY plane, centred, for sprites.
    static const Mesh& UnitQuad();
    /// Pixels of the image drawn: the renderer's, or 540 x 960 with none.
    static glm::ivec2 ScreenSize();

    /// Raised after the world is drawn, for the UI: quads it queues with Renderer::DrawOverlayQuad are drawn over
    /// the world once every handler has run.
    static inline Event<> Overlay;

    /// Draws `source` into a rectangle of the image, over what is drawn there already, as the UI's scene views ask
    /// between their layers: with a Camera, what its culling mask shows through it (fog off, the viewport
    /// filled); without one, the renderers of its tree through the main camera. Renderers on layers the main
    /// camera does not see are drawn only so. Pixels from the bottom left: x, y, width, height.
    static void DrawView(SceneObject& source, glm::ivec4 viewport, glm::ivec4 clip);

    /// Draws a frame now; the Draw phase calls it.
    static void DrawFrame();
    static void Reset();

private:
    friend class Renderable;
    static void Hook();
    static inline Renderer* _renderer = nullptr;
    static inline RenderSettings _environment;
    static inline FrameStats _lastFrame;
    static inline std::vector<Renderable*> _renderables;
};

}  // namespace engine

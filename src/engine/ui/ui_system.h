#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>

namespace engine {

class SceneObject;
class UiMesh;

/// What one UI pass drew.
struct UiStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
};

/// The UI's frame: it lays every canvas out, routes pointers (see UiEvents) and draws, after the 3D pass, with one
/// program and a few batches. It starts with the first canvas and hooks itself into the engine's frame.
///
/// Each pointer event from the engine's input is routed against a fresh layout. With a renderer installed, the UI
/// is drawn in its overlay pass, over the resolved world; without one, at Frame::Draw over whatever the current GL
/// ES context holds. Without a context (the scripted player) it still lays out and takes touches.
class Ui final {
public:
    /// Hooks the UI into the frame and the input, once per App.
    static void Start();
    static bool Started();

    /// The picture the UI draws on, in pixels: the renderer's image, or the window when there is no renderer.
    static Vec2 ScreenSize();
    /// A point of the window, as the engine's input gives it, on the UI's picture; and back. The renderer shows its
    /// picture scaled to fit the window and centred.
    static Vec2 FromInput(Vec2 window);
    static Vec2 ToInput(Vec2 screen);
    /// Lays every canvas out now. Pointer events and drawing do this themselves.
    static void Layout();

    /// Builds and draws the UI into the current GL ES context, over what it holds; lays out first. Does nothing
    /// without a context. The frame calls it after the 3D pass; a screenshot may call it too.
    static void Draw();
    /// Builds what the UI would draw now, without drawing it.
    static const UiMesh& Build();
    static const UiStats& LastStats();

    static void Reset();
};

}  // namespace engine

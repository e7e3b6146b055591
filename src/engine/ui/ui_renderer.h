#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneView;
class UiMesh;
struct UiStats;

/// One step of the UI's drawing: a run of triangles under one stencil state, a mask entering or leaving the
/// stencil, or a scene view that something else draws.
struct UiBatch {
    enum class Kind : uint8_t { Draw, MaskIn, MaskOut, View };
    Kind kind = Kind::Draw;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint8_t depth = 0;     ///< the stencil value inside the masks around it
    bool outside = false;  ///< drawn where the innermost mask is not
    Ref<SceneView> view;
};

/// Draws the UI's batches with one GL ES 3.0 program over the sprite and glyph atlases. Internal to the UI.
class UiRenderer final {
public:
    /// Draws into the current context's framebuffer of `screen` pixels.
    static void Render(const UiMesh& mesh, const std::vector<UiBatch>& batches, Vec2 screen, UiStats& stats);
    /// True when a GL ES context is current on this thread.
    static bool HasContext();
    /// Forgets GL objects, as when their context is gone.
    static void Reset();
};

}  // namespace engine

#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// A place in the UI where something else draws: a camera's picture of a 3D preview, or particles, between what
/// the UI draws before it and after it. The UI pauses its own drawing there and raises Drawing with the view; the
/// renderer that listens draws `source` inside the view's screen rectangle and leaves the GL state as it likes.
class SceneView final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The camera or effect to show.
    SceneObject* Source() const { return _source.TryGet(); }
    void SetSource(SceneObject* source) { _source = source; }
    /// The view's rectangle on screen and the part of it left by enclosing masks, in pixels, as last drawn.
    const Rect& ScreenRect() const { return _screenRect; }
    const Rect& ClipRect() const { return _clipRect; }
    /// The alpha of the groups above it, 0 to 1.
    float Alpha() const { return _alpha; }

    static inline Event<SceneView&> Drawing;

private:
    friend class UiDrawing;
    Ref<SceneObject> _source;
    Rect _screenRect;
    Rect _clipRect;
    float _alpha = 1;
};

}  // namespace engine

#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiMesh;

/// Something the UI draws inside its object's rectangle. Its colour multiplies everything it draws; a tint set by
/// code (a button's pressed state) multiplies on top without changing it.
///
/// A graphic with `raycastTarget` takes touches over its rectangle, also where it is fully transparent.
class Graphic : public Component, public TweenColorTarget {
public:
    void Describe(Fields& fields) override;

    const engine::Color& Color() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    const engine::Color& Tint() const { return _tint; }
    void SetTint(const engine::Color& tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// Drawn, and touched, only where the innermost enclosing mask is not: a dark cover with a hole, for one.
    bool DrawsOutsideMask() const { return _outsideMask; }
    void SetDrawsOutsideMask(bool outside) { _outsideMask = outside; }

    /// The object's rectangle; null when the object has none.
    RectTransform* Rectangle() const;
    /// Whether a touch at this point of the object's own space hits the graphic.
    virtual bool HitTest(Vec2 local) const;
    /// Appends what it draws to `mesh`, in the object's own space. `color` is its colour with tint and the alphas of
    /// the groups above applied.
    virtual void Build(UiMesh& mesh, const engine::Color& color) = 0;
    /// The size it would take by itself, in canvas units, for layout; negative along an axis where it has no opinion.
    /// `width` is the width it will be given, for sizes that wrap.
    virtual float PreferredSize(int axis, float width) const;

    engine::Color TweenColor() const override { return _color; }
    void SetTweenColor(const engine::Color& color) override { _color = color; }

protected:
    engine::Color _color;
    engine::Color _tint;
    bool _raycastTarget = true;
    bool _outsideMask = false;
    mutable Ref<RectTransform> _rect;
};

}  // namespace engine

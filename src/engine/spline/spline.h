#pragma once

#include "engine/scene/component.h"
#include "engine/spline/spline_curve.h"

#include <vector>

namespace engine {

/// A path through the world positions of this object's children (its knots), in child order. The curve follows
/// the knots when they move.
class Spline final : public Component {
public:
    /// Rebuilt on use when a knot was added, removed or moved.
    const SplineCurve& Curve() const;

    int KnotCount() const;
    /// The knot's object; throws MissingReference when out of range.
    SceneObject& Knot(int index) const;
    /// The index of `knot` among the knots, or -1 when it is not one.
    int IndexOf(const SceneObject& knot) const;
    /// The knot after `index`, or -1 after the last.
    int NextKnot(int index) const { return index + 1 < KnotCount() ? index + 1 : -1; }

    /// Metres.
    float Length() const { return Curve().Length(); }
    float KnotDistance(int index) const { return Curve().KnotDistance(index); }
    Vec3 PositionAt(float distance) const { return Curve().PositionAt(distance); }
    /// World rotation facing along the path, up toward +Y.
    Quat RotationAt(float distance) const { return Curve().RotationAt(distance); }

private:
    mutable SplineCurve _curve;
    mutable std::vector<uint64_t> _revisions;  ///< Of each knot's transform when the curve was built.
    mutable std::vector<Vec3> _scratch;
    mutable bool _built = false;
};

}  // namespace engine

#pragma once

#include "engine/core/math.h"

#include <span>
#include <vector>

namespace engine {

/// A smooth curve through knots (centripetal Catmull-Rom: no loops or cusps between close knots), measured by arc
/// length. Distances are metres along the curve from its first knot; positions outside 0..Length() are clamped.
class SplineCurve final {
public:
    SplineCurve() = default;
    explicit SplineCurve(std::span<const Vec3> knots) { SetKnots(knots); }

    void SetKnots(std::span<const Vec3> knots);
    const std::vector<Vec3>& Knots() const { return _knots; }
    int KnotCount() const { return static_cast<int>(_knots.size()); }

    float Length() const { return _knotDistance.empty() ? 0.0f : _knotDistance.back(); }
    /// Where knot `index` lies along the curve; throws MissingReference when out of range.
    float KnotDistance(int index) const;
    /// The first knot beyond `distance` (strictly), or -1 when none is.
    int NextKnotAfter(float distance) const;
    /// The last knot before `distance` (strictly), or -1 when none is.
    int PreviousKnotBefore(float distance) const;
    /// The segment, from knot i to knot i + 1, that holds `distance`; 0 for a curve of fewer than two knots.
    int SegmentAt(float distance) const;

    Vec3 PositionAt(float distance) const;
    /// Unit direction of travel; +Z on a curve of fewer than two distinct knots.
    Vec3 TangentAt(float distance) const;
    /// Faces along the tangent with up leaning toward `up`.
    Quat RotationAt(float distance, const Vec3& up = axis::Up) const;

private:
    struct Segment {
        Vec3 p1, p2, m1, m2;  ///< Hermite form over u in 0..1.
        Vec3 At(float u) const;
        Vec3 Derivative(float u) const;
    };
    /// Segment index and the curve parameter u in it for a distance.
    std::pair<int, float> Locate(float distance) const;

    static constexpr int kSamplesPerSegment = 24;
    std::vector<Vec3> _knots;
    std::vector<Segment> _segments;
    std::vector<float> _knotDistance;  ///< One for each knot.
    std::vector<float> _samples;       ///< Distance at each of kSamplesPerSegment + 1 steps of each segment.
};

}  // namespace engine

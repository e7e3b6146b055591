/*
 * Turns knots into cubic segments and a table of distances, so that a place on the curve can be
 * asked for in metres. SetKnots builds both and must run again when a knot changes; Locate then
 * turns a distance into a segment and its parameter u, from which position and tangent are worked
 * out.
 */
#include "engine/spline/spline_curve.h"

#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Parameter step between two knots of a centripetal curve: the square root of their distance.
float Knot(const Vec3& a, const Vec3& b) {
    // The floor keeps SetKnots from dividing by zero when two knots coincide; knots 4 apart give
    // 2.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

}  // namespace

Vec3 SplineCurve::Segment::At(float u) const {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 + (u3 - u2) * m2;
}

Vec3 SplineCurve::Segment::Derivative(float u) const {
    const float u2 = u * u;
    return (6 * u2 - 6 * u) * p1 + (3 * u2 - 4 * u + 1) * m1 + (-6 * u2 + 6 * u) * p2 + (3 * u2 - 2 * u) * m2;
}

void SplineCurve::SetKnots(std::span<const Vec3> knots) {
    _knots.assign(knots.begin(), knots.end());
    _segments.clear();
    _knotDistance.assign(_knots.size(), 0.0f);
    _samples.clear();
    const size_t n = _knots.size();
    // One knot or none leaves no segments and a length of 0; the queries check for that.
    if (n < 2) return;

    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3& p1 = _knots[i];
        const Vec3& p2 = _knots[i + 1];
        // Beyond the ends the curve continues straight, through mirrored knots.
        const Vec3 p0 = i > 0 ? _knots[i - 1] : 2.0f * p1 - p2;
        const Vec3 p3 = i + 2 < n ? _knots[i + 2] : 2.0f * p2 - p1;
        const float t01 = Knot(p0, p1), t12 = Knot(p1, p2), t23 = Knot(p2, p3);
        Vec3 m1 = (p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12;
        Vec3 m2 = (p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23;
        // The tangents are per unit of knot parameter; the factor t12 restates them for u, which
        // runs from 0 to 1 over the segment.
        _segments.push_back({p1, p2, m1 * t12, m2 * t12});
    }

    _samples.reserve(_segments.size() * (kSamplesPerSegment + 1));
    float total = 0.0f;
    for (size_t s = 0; s < _segments.size(); ++s) {
        _knotDistance[s] = total;
        Vec3 previous = _segments[s].p1;
        // A segment's block of 25 entries opens with the distance at which the segment before
        // ended, so Locate can search one block alone.
        _samples.push_back(total);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 point = _segments[s].At(static_cast<float>(k) / kSamplesPerSegment);
            total += glm::length(point - previous);
            previous = point;
            _samples.push_back(total);
        }
    }
    _knotDistance[n - 1] = total;
}

float SplineCurve::KnotDistance(int index) const {
    return CheckedAt(_knotDistance, index, "knot");
}

int SplineCurve::NextKnotAfter(float distance) const {
    // With knots at 0, 5 and 9, distance 5 gives 2 and distance 9 gives -1.
    const auto it = std::upper_bound(_knotDistance.begin(), _knotDistance.end(), distance);
    return it == _knotDistance.end() ? -1 : static_cast<int>(it - _knotDistance.begin());
}

int SplineCurve::PreviousKnotBefore(float distance) const {
    // With knots at 0, 5 and 9, distance 5 gives 0 and distance 0 gives -1.
    const auto it = std::lower_bound(_knotDistance.begin(), _knotDistance.end(), distance);
    return it == _knotDistance.begin() ? -1 : static_cast<int>(it - _knotDistance.begin()) - 1;
}

int SplineCurve::SegmentAt(float distance) const {
    return Locate(distance).first;
}

std::pair<int, float> SplineCurve::Locate(float distance) const {
    if (_segments.empty()) return {0, 0.0f};
    distance = std::clamp(distance, 0.0f, Length());
    // At the full length the search runs past the last knot, and the clamp brings the result back
    // to the last segment.
    const int segment =
        std::clamp(static_cast<int>(std::upper_bound(_knotDistance.begin(), _knotDistance.end(), distance) -
                                    _knotDistance.begin()) -
                       1,
                   0, static_cast<int>(_segments.size()) - 1);
    const auto first = _samples.begin() + segment * (kSamplesPerSegment + 1);
    const auto last = first + kSamplesPerSegment + 1;
    // Keeps both ends of the step inside the block. Halfway between entries 6 and 7 gives step
    // 6.5, so u is about 0.27.
    const auto above = std::clamp(std::upper_bound(first, last, distance), first + 1, last - 1);
    const float from = *(above - 1), to = *above;
    const float within = to > from ? (distance - from) / (to - from) : 0.0f;
    const float step = static_cast<float>(above - first - 1) + std::clamp(within, 0.0f, 1.0f);
    return {segment, step / kSamplesPerSegment};
}

Vec3 SplineCurve::PositionAt(float distance) const {
    if (_knots.empty()) return Vec3(0.0f);
    if (_segments.empty()) return _knots.front();
    const auto [segment, u] = Locate(distance);
    return _segments[static_cast<size_t>(segment)].At(u);
}

Vec3 SplineCurve::TangentAt(float distance) const {
    if (_segments.empty()) return axis::Forward;
    const auto [segment, u] = Locate(distance);
    const Vec3 tangent = NormalizedOrZero(_segments[static_cast<size_t>(segment)].Derivative(u));
    // Where the derivative vanishes, as with coinciding knots, there is no direction, so the
    // forward axis stands in.
    return tangent == Vec3(0.0f) ? axis::Forward : tangent;
}

Quat SplineCurve::RotationAt(float distance, const Vec3& up) const {
    return LookRotation(TangentAt(distance), up);
}

}  // namespace engine

#pragma once

#include "engine/spline/spline_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// Rides a curve: a distance along it, a speed and a facing that turns smoothly toward the curve's direction.
/// Plain state over whatever curve it is handed each step, so that a curve can go away under it.
class SplineRider final {
public:
    /// Metres a second along the curve; negative rides back toward the start. 0 stands still where it is.
    float Speed() const { return _speed; }
    void SetSpeed(float metresPerSecond) { _speed = metresPerSecond; }
    bool IsPlaying() const { return _playing; }
    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    /// Pauses and goes back to the start, without reporting knots.
    void Stop() {
        _playing = false;
        _distance = 0.0f;
        _atEnd = false;
    }

    /// Metres from the curve's start. Placing the rider reports no knot, also one that it is put exactly on.
    float Distance() const { return _distance; }
    void SetDistance(float distance) {
        _distance = std::max(distance, 0.0f);
        _atEnd = false;
    }

    /// Seconds in which the facing closes most (63%) of its gap to the curve's direction; 0 turns at once.
    float RotationSmoothing() const { return _smoothing; }
    void SetRotationSmoothing(float seconds) { _smoothing = std::max(seconds, 0.0f); }

    /// Moves by `seconds` at the speed while playing, calling `onKnot(index)` for each knot passed (once, in order)
    /// and `onEnd()` on reaching either end. A handler that pauses the rider or sets its speed to 0 leaves it on
    /// that knot; one that changes the speed changes it for the rest of the step. Then turns `facing` toward the
    /// curve's direction at the rider, also while it stands.
    template <class OnKnot, class OnEnd>
    void Advance(const SplineCurve& curve, float seconds, Quat& facing, OnKnot&& onKnot, OnEnd&& onEnd) {
        const float length = curve.Length();
        _distance = std::min(_distance, length);
        float left = seconds;
        for (int guard = curve.KnotCount() + 2; guard > 0 && left > 0.0f && _playing && _speed != 0.0f; --guard) {
            const bool forward = _speed > 0.0f;
            const float reach = std::clamp(_distance + _speed * left, 0.0f, length);
            const int knot = forward ? curve.NextKnotAfter(_distance) : curve.PreviousKnotBefore(_distance);
            const bool passes =
                knot >= 0 && (forward ? curve.KnotDistance(knot) <= reach : curve.KnotDistance(knot) >= reach);
            const float stop = passes ? curve.KnotDistance(knot) : reach;
            left -= std::abs(stop - _distance) / std::abs(_speed);
            _distance = stop;
            if (_distance > 0.0f && _distance < length) _atEnd = false;
            if (passes) onKnot(knot);
            if ((_distance >= length || _distance <= 0.0f) && !_atEnd && _playing && _speed != 0.0f &&
                (_distance >= length) == forward) {
                _atEnd = true;
                onEnd();
            }
            if (!passes) break;
        }
        const Quat target = curve.RotationAt(_distance);
        const float blend = _smoothing > 0.0f ? 1.0f - std::exp(-seconds / _smoothing) : 1.0f;
        facing = glm::normalize(glm::slerp(facing, target, blend));
    }

private:
    float _distance = 0.0f;
    float _speed = 0.0f;
    float _smoothing = 0.2f;
    bool _playing = false;
    bool _atEnd = false;
};

}  // namespace engine

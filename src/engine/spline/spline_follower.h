#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_rider.h"

namespace engine {

/// Moves its object along a Spline each frame, in metres a second of scaled time, and faces it along the path.
/// Plays from its creation; a speed of 0 makes it stand where it is. With no spline, or once the spline is
/// destroyed, it leaves its transform alone.
class SplineFollower final : public Component {
public:
    void Describe(Fields& fields) override;
    /// The index of each knot passed, once each, in order; never for the knot it is placed on.
    Event<int> KnotPassed;
    /// Reaching the end it is riding toward; once until it leaves that end again.
    Event<> EndReached;

    Spline* GetSpline() const { return _spline.TryGet(); }
    /// Rides `spline` from its start, reporting no knot.
    void SetSpline(Spline* spline);

    /// 0 at the spline's start, 1 at its end.
    float RelativePosition() const;
    /// Places the follower, reporting no knot.
    void SetRelativePosition(float relative);
    /// Metres from the spline's start.
    float Distance() const { return _rider.Distance(); }
    void SetDistance(float metres) { _rider.SetDistance(metres); }

    /// Metres a second. Takes effect at once, also from a knot or end handler: 0 stops it on that knot.
    float Speed() const { return _rider.Speed(); }
    void SetSpeed(float metresPerSecond) { _rider.SetSpeed(metresPerSecond); }
    bool IsPlaying() const { return _rider.IsPlaying(); }
    void Play() { _rider.Play(); }
    void Pause() { _rider.Pause(); }
    /// Pauses and goes back to the start.
    void Stop() { _rider.Stop(); }
    /// Seconds; see SplineRider. The facing keeps turning toward the path while the follower stands.
    float RotationSmoothing() const { return _rider.RotationSmoothing(); }
    void SetRotationSmoothing(float seconds) { _rider.SetRotationSmoothing(seconds); }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    Ref<Spline> _spline;
    SplineRider _rider;
};

}  // namespace engine

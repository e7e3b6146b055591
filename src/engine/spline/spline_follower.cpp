/*
 * Connects a rider, which holds the distance, speed and play state, to the spline it rides and the
 * transform it moves. An update with a spline advances the rider along the current curve and then
 * writes position and facing in one go.
 */
#include "engine/spline/spline_follower.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

void SplineFollower::Describe(Fields& fields) {
    fields.Optional("spline", _spline);
    float speed = _rider.Speed();
    float distance = _rider.Distance();
    float smoothing = _rider.RotationSmoothing();
    fields.Optional("speed", speed);
    fields.Optional("distance", distance);
    fields.Optional("rotationSmoothing", smoothing);
    // Writing ends here: SetDistance would clear the rider's end mark, and EndReached could be
    // raised again at the same end.
    if (!fields.IsReading()) return;
    _rider.SetSpeed(speed);
    _rider.SetDistance(distance);
    _rider.SetRotationSmoothing(smoothing);
}

void SplineFollower::OnCreate() {
    _rider.Play();
    ReceiveFrames(FrameCall::Update);
}

void SplineFollower::SetSpline(Spline* spline) {
    _spline = spline;
    _rider.SetDistance(0.0f);
}

float SplineFollower::RelativePosition() const {
    const Spline* spline = GetSpline();
    const float length = spline ? spline->Length() : 0.0f;
    // A missing spline or one of zero length gives 0 instead of a division by zero.
    return length > 0.0f ? _rider.Distance() / length : 0.0f;
}

void SplineFollower::SetRelativePosition(float relative) {
    const Spline* spline = GetSpline();
    _rider.SetDistance(spline ? Clamp01(relative) * spline->Length() : 0.0f);
}

void SplineFollower::OnUpdate(float deltaTime) {
    Spline* spline = GetSpline();
    if (!spline) return;
    Quat facing = Transform().Rotation();
    _rider.Advance(
        spline->Curve(), deltaTime, facing, [this](int knot) { KnotPassed.Raise(knot); },
        [this] { EndReached.Raise(); });
    // A handler may have destroyed the spline or given another.
    if (Spline* now = GetSpline()) Transform().SetPose(now->PositionAt(_rider.Distance()), facing);
}

}  // namespace engine

/*
 * Checks curves measured by distance along them, and the component that rides one frame by frame.
 * The first two tests build curves straight from points. The Follower tests share a fixture whose
 * spline takes its knots from child objects; listeners record what the follower reports, and
 * RunFrame drives the motion. Speed times frame time gives the metres ridden, and the expected
 * positions and knots follow from that.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"

#include <cmath>
#include <vector>

namespace {

using engine::SplineCurve;
using engine::Vec3;

// Runs from (radius, 0, 0) through (0, 0, radius) to (-radius, 0, 0). Dividing by knots - 1 puts
// the last knot on the far end, so knots must be at least 2; 9 knots lie 22.5 degrees apart.
std::vector<Vec3> Circle(int knots, float radius) {
    std::vector<Vec3> points;
    for (int i = 0; i < knots; ++i) {
        const float angle = engine::kPi * static_cast<float>(i) / static_cast<float>(knots - 1);  // a half circle
        points.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    }
    return points;
}

TEST(SplineCurve, PassesThroughItsKnotsAtItsArcLength) {
    const std::vector<Vec3> knots = Circle(9, 10.0f);
    const SplineCurve curve(knots);
    EXPECT_NEAR(curve.Length(), engine::kPi * 10.0f, 0.01f * engine::kPi * 10.0f);
    for (int i = 0; i < curve.KnotCount(); ++i)
        EXPECT_LT(glm::distance(curve.PositionAt(curve.KnotDistance(i)), knots[static_cast<size_t>(i)]), 1e-3f);
    // Equal steps of distance are equal steps along the curve, so a follower moves at an even speed.
    for (float d = 0.0f; d + 0.5f < curve.Length(); d += 1.7f)
        EXPECT_NEAR(glm::distance(curve.PositionAt(d), curve.PositionAt(d + 0.5f)), 0.5f, 0.01f) << d;
    // The half circle starts heading +Z and its middle heads -X.
    EXPECT_GT(glm::dot(curve.TangentAt(0.0f), Vec3(0, 0, 1)), 0.95f);
    EXPECT_GT(glm::dot(curve.RotationAt(curve.Length() / 2) * engine::axis::Forward, Vec3(-1, 0, 0)), 0.99f);
    // Distances off either end clamp to the end knots.
    EXPECT_EQ(curve.PositionAt(-5.0f), knots.front());
    EXPECT_LT(glm::distance(curve.PositionAt(1e6f), knots.back()), 1e-3f);
}

TEST(SplineCurve, FindsKnotsAroundADistance) {
    // Uneven gaps of 2, 3 and 4 put the knots at distances 0, 2, 5 and 9, so an index mistaken for
    // a distance shows up.
    const std::vector<Vec3> knots{{0, 0, 0}, {0, 0, 2}, {0, 0, 5}, {0, 0, 9}};
    const SplineCurve curve(knots);
    EXPECT_NEAR(curve.Length(), 9.0f, 1e-4f);
    EXPECT_NEAR(curve.KnotDistance(2), 5.0f, 1e-4f);
    EXPECT_EQ(curve.NextKnotAfter(0.0f), 1);
    EXPECT_EQ(curve.NextKnotAfter(curve.KnotDistance(1)), 2);  // strictly beyond
    EXPECT_EQ(curve.NextKnotAfter(9.0f), -1);
    EXPECT_EQ(curve.PreviousKnotBefore(curve.KnotDistance(2)), 1);
    EXPECT_EQ(curve.PreviousKnotBefore(0.0f), -1);
    // 3 lies between knot 1 at 2 and knot 2 at 5; a segment has the index of the knot that starts
    // it.
    EXPECT_EQ(curve.SegmentAt(3.0f), 1);
    EXPECT_THROW(curve.KnotDistance(4), engine::MissingReference);

    // Straight up, the tangent is parallel to the up axis, so the two alone give no sideways
    // direction and a careless rotation would hold NaN.
    const SplineCurve rising(std::vector<Vec3>{{0, 0, 0}, {0, 5, 0}});
    EXPECT_TRUE(engine::IsFinite(rising.RotationAt(1.0f)));
    const SplineCurve single(std::vector<Vec3>{{1, 2, 3}});
    EXPECT_EQ(single.PositionAt(4.0f), Vec3(1, 2, 3));
    EXPECT_EQ(single.Length(), 0.0f);
}

/// A straight path north with knots every 5 m, ridden by one follower at 10 m/s.
class Follower : public testing::Test {
protected:
    // The knots become children after the Spline component is added, so the spline has to pick up
    // late ones. They stand at z = 0 to 20.
    void SetUp() override {
        engine::SceneObject& path = engine::SceneObject::Create("Path", scene);
        spline = &path.AddComponent<engine::Spline>();
        for (int i = 0; i < 5; ++i)
            engine::SceneObject::Create("Knot", path).Transform().SetPosition({0.0f, 0.0f, 5.0f * i});
        engine::SceneObject& rider = engine::SceneObject::Create("Rider", scene);
        follower = &rider.AddComponent<engine::SplineFollower>();
        follower->KnotPassed.Listen(this, [this](int knot) { passed.push_back(knot); });
        follower->EndReached.Listen(this, [this] { ++ends; });
        follower->SetSpline(spline);
        follower->SetSpeed(10.0f);
    }
    void Frames(int count, float seconds = 0.05f) {
        for (int i = 0; i < count; ++i) app.RunFrame(seconds);
    }
    engine::Vec3 At() const { return follower->Transform().Position(); }

    // Keep this above scene: members are built in order of declaration, and the app has to stand
    // before Scenes::Create runs.
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
    engine::Spline* spline = nullptr;
    engine::SplineFollower* follower = nullptr;
    std::vector<int> passed;
    int ends = 0;
};

TEST_F(Follower, ReportsEachKnotPassedOnceAndTheEndOnce) {
    Frames(50);  // 2.5 s: more than the whole 20 m
    EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(At().z, 20.0f, 1e-3f);

    // Placed on a knot, it does not report it; riding on from there reports the next.
    passed.clear();
    // From 10 m, six frames of 1 m reach 16 m: past knot 3 at 15 m, short of knot 4 at 20 m.
    follower->SetDistance(spline->KnotDistance(2));
    Frames(6, 0.1f);
    EXPECT_EQ(passed, (std::vector<int>{3}));
    // Setting the same spline again must not replay knots. The next frame covers 0.5 m, which
    // reaches no knot from 0 m or from 16 m.
    follower->SetSpline(spline);
    Frames(1);
    EXPECT_EQ(passed, (std::vector<int>{3}));
}

TEST_F(Follower, AHandlerThatSetsTheSpeedToZeroStopsItOnTheKnot) {
    follower->KnotPassed.Listen(this, [this](int knot) {
        if (knot == 2) follower->SetSpeed(0.0f);
    });
    // 4 m a frame: 4 m, then 8 m, past knot 1 at 5 m.
    follower->SetSpeed(40.0f);
    Frames(2, 0.1f);
    EXPECT_EQ(passed, (std::vector<int>{1}));
    EXPECT_NEAR(At().z, 8.0f, 1e-4f);
    Frames(1, 0.1f);  // would reach 12 m, past knot 2 at 10 m
    EXPECT_EQ(passed, (std::vector<int>{1, 2}));
    // The handler runs in the middle of the move, and the rest of that frame's travel is dropped.
    EXPECT_NEAR(At().z, 10.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(At().z, 10.0f, 1e-4f);
    follower->SetSpeed(10.0f);
    Frames(2, 0.1f);
    EXPECT_NEAR(At().z, 12.0f, 1e-3f);
    EXPECT_EQ(passed, (std::vector<int>{1, 2}));
}

TEST_F(Follower, KeepsTurningTowardThePathWhileItStands) {
    follower->SetSpeed(0.0f);
    follower->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::axis::Up));
    float angle = 90.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // In degrees. The angle must shrink on each of the 20 frames, so a turn that finished
        // early would fail too.
        const float now = engine::Angle(follower->Transform().Rotation(), spline->RotationAt(0.0f));
        EXPECT_LT(now, angle);
        angle = now;
    }
    EXPECT_LT(angle, 5.0f);
}

TEST_F(Follower, LeavesItsTransformAloneOnceTheSplineIsGone) {
    Frames(2);
    const Vec3 before = At();
    engine::Destroy(&spline->Owner());
    // Gives the follower an update without its spline before the test places it by hand.
    Frames(1);
    follower->Transform().SetPosition({7.0f, 0.0f, 7.0f});
    Frames(3);
    EXPECT_FALSE(follower->GetSpline());
    EXPECT_EQ(At(), Vec3(7.0f, 0.0f, 7.0f));
    EXPECT_NE(before, At());
}

TEST_F(Follower, FollowsKnotsThatMove) {
    follower->SetSpeed(0.0f);
    follower->SetDistance(20.0f);
    Frames(1);
    EXPECT_NEAR(At().z, 20.0f, 1e-3f);
    spline->Knot(4).Transform().SetPosition({0.0f, 0.0f, 30.0f});
    EXPECT_EQ(spline->IndexOf(spline->Knot(4)), 4);
    // Read with no frame in between, so the length has to follow the moved knot at once.
    EXPECT_NEAR(spline->Length(), 30.0f, 1e-3f);
}

}  // namespace

/*
 * Checks the engine's rotation helpers, rounding and random numbers, mostly at the inputs where a
 * simple formula breaks down: steep pitches, zero vectors, halves, NaN and empty ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

#include <cmath>
#include <limits>

namespace {

TEST(Math, EulerAnglesRoundTrip) {
    const engine::Vec3 cases[] = {{0, 0, 0},    {10, 20, 30}, {350, 5, 270}, {89, 45, 0},
                                  {270, 10, 0}, {90, 0, 0},   {45, 180, 90}, {300, 359, 1}};
    for (const engine::Vec3& angles : cases) {
        engine::Quat rotation = engine::Euler(angles);
        // Rotations are compared instead of angles, since several triples can describe one
        // rotation. At an X of 90 or 270, Y and Z turn about the same axis and cannot be told
        // apart.
        engine::Quat again = engine::Euler(engine::ToEuler(rotation));
        EXPECT_LT(engine::Angle(rotation, again), 0.05f) << angles.x << "," << angles.y << "," << angles.z;
    }
    // Z first, then X, then Y: turning 90 about Y takes forward to right.
    engine::Vec3 turned = engine::Euler({0, 90, 0}) * engine::axis::Forward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
}

TEST(Math, LookRotationIsAlwaysFinite) {
    const engine::Vec3 forwards[] = {{0, 0, 0}, {0, 1, 0}, {0, -3, 0}, {1, 0, 0}, {0, 0, -1}};
    for (const engine::Vec3& forward : forwards) {
        engine::Quat rotation = engine::LookRotation(forward);
        EXPECT_TRUE(engine::IsFinite(rotation));
        // A zero vector has no direction to compare with, and normalizing it would give NaN, so
        // there only finiteness is required.
        if (glm::length(forward) > 0) {
            EXPECT_LT(glm::distance(rotation * engine::axis::Forward, glm::normalize(forward)), 1e-5f);
        }
    }
}

TEST(Math, RoundingAndSaturation) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(engine::RoundToInt32(2.5), 2);
    EXPECT_EQ(engine::RoundToInt32(3.5), 4);
    EXPECT_EQ(engine::RoundToInt32(-2.5), -2);
    // A plain cast of an out-of-range double or NaN to an integer is undefined in C++, so these
    // results must come from explicit checks.
    EXPECT_EQ(engine::SaturateToInt32(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(engine::SaturateToInt32(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(engine::SaturateToInt32(std::nan("")), 0);
    // Exact equality is intended: the end value must come back without rounding error, and a
    // factor above 1 is clamped.
    EXPECT_EQ(engine::Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(engine::Lerp(0.1f, 0.7f, 5.0f), 0.7f);
}

TEST(Math, RandomRangesAndReplay) {
    engine::RandomGenerator a(42), b(42);
    bool sawMax = false;
    for (int i = 0; i < 200000; ++i) {
        int32_t value = a.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        EXPECT_EQ(b.Range(0, 3), value);
        float f = a.Value();
        // Drawn only to keep b in step with a; without it the next Range values would differ.
        b.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawMax = sawMax || f == 1.0f;
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    (void)sawMax;  // reachable in principle; too rare to demand in a test
}

}  // namespace

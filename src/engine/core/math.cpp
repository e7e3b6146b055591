/*
 * Supplies the scalar, vector, colour and rotation helpers used for movement, blending and
 * conversion. Degenerate input such as equal bounds or zero-length vectors mostly gets a defined
 * result instead of a division by zero. Euler and ToEuler share one axis order and must change
 * together. The vector and colour forms of Lerp and SmoothDamp apply the scalar form to each
 * component.
 */
#include "engine/core/math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace engine {

// Reads red from the highest of the three low bytes and ignores bits above them: 0xFF8000 gives 1,
// about 0.502, and 0.
Color Color::Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float Lerp(float a, float b, float t) {
    // Returns b itself, as a + (b - a) can miss it by a rounding error.
    if (t >= 1.0f) return b;
    return a + (b - a) * Clamp01(t);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Also works with a above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal bounds give 0.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Lands exactly on the target instead of overshooting: from 2 towards 10 by 3 gives 5, from 9
// gives 10.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    // Steps along the straight line: from the origin towards (3, 4, 0) by 2, the distance is 5 and
    // the result (1.2, 1.6, 0).
    return current + delta / distance * maxDistance;
}

// Follows the target like a critically damped spring. The caller must keep velocity between calls,
// as it carries the motion over. From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.1,
// decay is about 0.819, so the result is about 0.173 and velocity about 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has passed the target; it then stops there with no velocity, so it does
    // not oscillate.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

// Gives the shortest signed turn, from -180 to 180: from 350 to 10 the difference is -340, which
// becomes 20.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never falls below 1e-6: near 1000 it is
    // about 0.001. NaN compares false.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which the game never changes from round-to-nearest-even.
    return std::nearbyint(value);
}

// Drops the fraction towards zero, so -2.7 gives -2. The range is checked first because casting a
// double that does not fit is undefined behaviour.
int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t SaturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // As a double this literal rounds up to 2^63, so >= is needed: 2^63 itself does not fit, and
    // the next double below it does.
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt32(double value) {
    return SaturateToInt32(RoundHalfEven(value));
}

Quat Euler(const Vec3& degrees) {
    Quat x = glm::angleAxis(degrees.x * kDegToRad, axis::Right);
    Quat y = glm::angleAxis(degrees.y * kDegToRad, axis::Up);
    Quat z = glm::angleAxis(degrees.z * kDegToRad, axis::Forward);
    // Quaternion products apply from the right: first z, then x, then y.
    return glm::normalize(y * x * z);
}

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to
    // keep the result below 360.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz. Its third column is (cx sy, -sx, cx cy) and its second row is (cx sz, cx cz, -sx).
    Mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes column first, so this is the third column's second row. Rounding can push it
    // just past 1, where asin would give NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999999f) {
        // The common factor cx is positive here and cancels in atan2; close to vertical it nears
        // zero, hence the other branch.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined, so put it all in y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // Angles come back from 0 up to 360, so an x of -30 reads as 330.
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float length = glm::length(forward);
    // Written as a negated comparison so that NaN fails it too; a zero, NaN or infinite direction
    // gives the identity rotation.
    if (!(length > 1e-6f) || !std::isfinite(length)) return Quat(1, 0, 0, 0);
    Vec3 f = forward / length;
    Vec3 u = up;
    Vec3 r = glm::cross(u, f);
    // An up that is zero or parallel to forward spans no plane with it, so a substitute axis is
    // chosen.
    if (glm::length(r) < 1e-6f) {
        u = std::abs(f.y) < 0.99f ? axis::Up : axis::Forward;
        if (std::abs(glm::dot(u, f)) > 0.99f) u = axis::Right;
        r = glm::cross(u, f);
    }
    r = glm::normalize(r);
    // Recomputed from the other two, so the axes are perpendicular even when the given up was
    // tilted towards forward.
    u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(Mat3(r, u, f)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // Takes the fraction of the arc that the limit allows: 30 degrees of a 90 degree turn is a
    // third.
    return glm::slerp(from, to, maxDegrees / angle);
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps acos in its domain.
    float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 0.9999999f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

float Angle(const Vec3& a, const Vec3& b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    // The sign follows the right-hand rule about axis: X to Y is 90 about +Z and -90 about -Z.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& normal) {
    float squared = glm::dot(normal, normal);
    if (squared < 1e-12f) return vector;
    // Dividing by the squared length spares the normal from being unit: (3, 4, 0) with normal (0,
    // 2, 0) loses 8 / 4 times it, leaving (3, 0, 0).
    return vector - normal * (glm::dot(vector, normal) / squared);
}

Vec3 NormalizedOrZero(const Vec3& vector) {
    // Shorter vectors become zero, since dividing by a tiny length would magnify rounding noise
    // into a direction.
    float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3(0.0f);
}

Vec3 ClampMagnitude(const Vec3& vector, float maxLength) {
    float length = glm::length(vector);
    return length > maxLength && length > 0.0f ? vector * (maxLength / length) : vector;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Scales, then rotates, then translates. The rotation must be unit length, as it is not normalised
// here.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat3 r = glm::mat3_cast(rotation);
    Mat4 m(1.0f);
    // Each column is a rotated axis, so scaling whole columns applies the scale in local space,
    // before the rotation.
    m[0] = Vec4(r[0] * scale.x, 0.0f);
    m[1] = Vec4(r[1] * scale.y, 0.0f);
    m[2] = Vec4(r[2] * scale.z, 0.0f);
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace engine

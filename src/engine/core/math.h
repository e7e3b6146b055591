#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// Linear colour, components 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Hex(uint32_t rgb, float alpha = 1.0f);
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

/// a + (b - a) * t with t clamped to 0..1; at t >= 1 it returns b exactly.
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float value);
float Clamp01(float value);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
/// Critically damped approach of `target`; `velocity` carries over between calls. Times in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
/// Shortest signed difference between two angles in degrees, -180 to 180.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

/// Rounds half to even, as the game's rewards do.
double RoundHalfEven(double value);
/// Float to integer that saturates at the type's limits; NaN gives 0.
int32_t SaturateToInt32(double value);
int64_t SaturateToInt64(double value);
/// Rounds half to even, then saturates.
int32_t RoundToInt32(double value);

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quat Euler(const Vec3& degrees);
/// Euler angles in degrees, each 0 to 360, that Euler() turns back into the same rotation.
Vec3 ToEuler(const Quat& rotation);
/// The rotation whose forward (+Z) is `forward` and whose up leans toward `up`. Always finite: a zero forward
/// gives identity, and a forward parallel to up picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::Up);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);
/// Angle between two directions in degrees, 0 to 180; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& normal);
/// The unit vector, or zero for a vector too short to normalise.
Vec3 NormalizedOrZero(const Vec3& vector);
Vec3 ClampMagnitude(const Vec3& vector, float maxLength);
bool IsFinite(const Vec3& vector);
bool IsFinite(const Quat& rotation);

/// Position, rotation and scale composed into a matrix, scale first.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace engine

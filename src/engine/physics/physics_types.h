#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>

namespace engine {

/// A weak handle into one of the physics world's pools: a slot and the generation that slot had when the handle
/// was made. A handle to something destroyed stays false-y for the world's checks; it never reaches freed memory.
template <class Tag>
struct PhysicsHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  ///< 0 never names a live object.

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
    friend auto operator<=>(PhysicsHandle, PhysicsHandle) = default;
};

struct BodyTag;
struct ColliderTag;
struct JointTag;
using BodyId = PhysicsHandle<BodyTag>;
using ColliderId = PhysicsHandle<ColliderTag>;
using JointId = PhysicsHandle<JointTag>;

/// A rigid placement: position in metres, rotation as a unit quaternion.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 operator*(const glm::vec3& local) const { return position + rotation * local; }
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const glm::quat inverse = glm::conjugate(rotation);
        return {inverse * -position, inverse};
    }
};

enum class BodyType : uint8_t {
    Static,     ///< Never moves; costs nothing while nothing touches it.
    Kinematic,  ///< Moved by the game; pushes dynamic bodies and is not pushed.
    Dynamic,    ///< Moved by forces, contacts and joints.
};

/// How a force argument is read. Force and Acceleration act over the next step; Impulse and VelocityChange at once.
enum class ForceMode : uint8_t {
    Force,           ///< Newtons (newton metres for a torque).
    Impulse,         ///< Newton seconds.
    Acceleration,    ///< m/s² (rad/s² for a torque), whatever the mass.
    VelocityChange,  ///< m/s (rad/s), whatever the mass.
};

enum class ShapeType : uint8_t { Sphere, Box, Capsule, ConvexHull, Mesh };

/// The geometry of a collider, in the collider's own space. A capsule's axis is its local Y.
struct ShapeDesc {
    ShapeType type = ShapeType::Sphere;
    float radius = 0.5f;                ///< Sphere and capsule, metres.
    float height = 1.0f;                ///< Capsule: distance between the centres of its two end spheres.
    glm::vec3 halfExtents{0.5f};        ///< Box, metres.
    const glm::vec3* points = nullptr;  ///< Convex hull and mesh vertices; copied at creation.
    uint32_t pointCount = 0;
    const uint32_t* indices = nullptr;  ///< Mesh triangles, three indices each; copied at creation.
    uint32_t indexCount = 0;

    static ShapeDesc Sphere(float radius) { return {ShapeType::Sphere, radius}; }
    static ShapeDesc Capsule(float radius, float height) { return {ShapeType::Capsule, radius, height}; }
    static ShapeDesc Box(glm::vec3 halfExtents) { return {ShapeType::Box, 0.0f, 0.0f, halfExtents}; }
};

inline constexpr int kLayerCount = 32;
using LayerMask = uint32_t;  ///< One bit per layer.
inline constexpr LayerMask kAllLayers = 0xffffffffu;

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    float mass = 1.0f;          ///< Kilograms; dynamic bodies only.
    float inertiaScale = 1.0f;  ///< Multiplies the inertia computed from the shapes.
    float minInertia = 0.0f;    ///< kg m², the least inertia about any axis, applied after the scale.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool gravity = true;
    bool continuous = true;    ///< Sweeps fast motion so that thrown things do not pass through thin walls.
    uint32_t ignoreGroup = 0;  ///< Bodies sharing a non-zero group never collide with each other.
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose local;            ///< Placement in the body's space.
    uint8_t layer = 0;     ///< 0 to 31.
    bool trigger = false;  ///< Reports overlaps, pushes nothing.
    float friction = 0.6f;
    float restitution = 0.0f;
};

/// Each of a joint's six axes, in the joint's own frame (the first body's axes at its anchor).
enum class JointMotion : uint8_t { Locked, Limited, Free };

/// A six-axis joint between a body and a connected body (or the world).
struct JointDesc {
    glm::vec3 anchor{0.0f};           ///< In the first body's space.
    glm::vec3 connectedAnchor{0.0f};  ///< In the connected body's space; world space when connected to nothing.
    std::array<JointMotion, 3> linear{JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
    std::array<JointMotion, 3> angular{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    float linearLimit = 0.0f;          ///< Metres either side of the anchor, for limited linear axes.
    float lowAngularX = 0.0f;          ///< Degrees, for a limited angular X, measured from the rest orientation.
    float highAngularX = 0.0f;         ///< Degrees.
    float angularYLimit = 0.0f;        ///< Degrees either side, for a limited angular Y.
    float angularZLimit = 0.0f;        ///< Degrees either side, for a limited angular Z.
    float massScale = 1.0f;            ///< Scales the first body's inverse mass inside this joint.
    float connectedMassScale = 1.0f;   ///< Scales the connected body's inverse mass inside this joint.
    float maxCorrectionSpeed = 10.0f;  ///< m/s (and rad/s) at most spent closing the joint's error.
    bool collideConnected = false;
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

/// One side of a touching pair, delivered after the step. Every pair is delivered twice, once to each side.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;  ///< One of the two is a trigger; no point or impulse then.
    BodyId body;           ///< The receiver.
    ColliderId collider;
    BodyId otherBody;
    ColliderId otherCollider;
    glm::vec3 point{0.0f};             ///< World space, the deepest point of the pair.
    glm::vec3 normal{0.0f};            ///< Unit, points at the receiver; exactly axial for axial faces.
    glm::vec3 relativeVelocity{0.0f};  ///< The receiver's velocity minus the other's at the point, m/s.
    float impulse = 0.0f;              ///< Newton seconds spent on the pair in this step.
};

struct RaycastHit {
    BodyId body;
    ColliderId collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  ///< Metres along the ray or sweep; 0 for what a sweep overlaps at its start.
};

struct OverlapHit {
    BodyId body;
    ColliderId collider;
};

/// What a query looks at.
struct QueryFilter {
    LayerMask layers = kAllLayers;
    bool triggers = false;  ///< Also report trigger colliders.
    BodyId ignore;          ///< One body left out, such as the caller's own.
};

}  // namespace engine

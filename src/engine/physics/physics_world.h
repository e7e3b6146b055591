#pragma once

#include "engine/physics/physics_types.h"

#include <memory>
#include <span>

namespace engine {

/// Rigid bodies, colliders, triggers and joints, advanced in fixed steps of exactly 0.02 s.
///
/// Everything is named by handles that test invalid once their object is destroyed; every call accepts a stale
/// handle and does nothing (or returns a neutral value) with it. Non-finite input is refused with a logged error.
/// The same calls in the same order give the same state, bit for bit: nothing depends on addresses.
///
/// A body's centre of mass is its origin. Its solid colliders collide as one object, on the layer of the first
/// of them; triggers are separate objects with layers of their own that follow their body.
class PhysicsWorld final {
public:
    static constexpr float kStep = 0.02f;  ///< Seconds per step.

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// m/s²; default (0, -9.81, 0).
    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;
    /// Whether colliders on the two layers touch. All pairs do by default.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    /// Constraint solver iterations per step; default 10.
    void SetSolverIterations(int iterations);

    // Bodies ------------------------------------------------------------------------------------------------------

    BodyId CreateBody(const BodyDesc& desc);
    /// Its colliders go with it; joints on it are destroyed, joints connected to it hold on to the world where the
    /// body was. Touching pairs receive an exit after the next step.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    int BodyCount() const;

    BodyType Type(BodyId body) const;
    void SetType(BodyId body, BodyType type);

    Pose GetPose(BodyId body) const;
    /// Teleports: no sweep, velocity kept, the body woken.
    void SetPose(BodyId body, const Pose& pose);
    /// Grows whenever the body's placement may have changed; 0 for a stale handle. Two reads of GetPose between
    /// which it did not grow give the same pose.
    uint64_t PoseRevision(BodyId body) const;
    /// The placement between the last two steps, for drawing: alpha 0 is the step before, 1 the last one.
    Pose InterpolatedPose(BodyId body, float alpha) const;
    /// Kinematic bodies: reach this placement at the end of the next step, pushing what is in the way.
    void MoveKinematic(BodyId body, const Pose& target);

    glm::vec3 Velocity(BodyId body) const;
    glm::vec3 AngularVelocity(BodyId body) const;  ///< rad/s, world axes.
    glm::vec3 PointVelocity(BodyId body, glm::vec3 worldPoint) const;
    /// Both wake the body. A kinematic body keeps what it is given only until its next move.
    void SetVelocity(BodyId body, glm::vec3 velocity);
    void SetAngularVelocity(BodyId body, glm::vec3 velocity);

    void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);

    float Mass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    void SetDamping(BodyId body, float linear, float angular);
    bool GravityEnabled(BodyId body) const;
    void SetGravityEnabled(BodyId body, bool enabled);
    /// Frozen axes are world axes; a frozen axis neither moves nor is pushed.
    void SetFrozenAxes(BodyId body, glm::bvec3 position, glm::bvec3 rotation);
    void SetContinuous(BodyId body, bool continuous);
    void SetIgnoreGroup(BodyId body, uint32_t group);

    bool IsSleeping(BodyId body) const;
    void Sleep(BodyId body);
    void WakeUp(BodyId body);

    // Colliders ---------------------------------------------------------------------------------------------------

    ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
    void RemoveCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    BodyId BodyOf(ColliderId collider) const;
    /// A disabled collider touches nothing; its pairs exit. Enabled again, what it overlaps enters again.
    void SetColliderEnabled(ColliderId collider, bool enabled);
    /// Whether the collider's side of a lasting contact, with a trigger or with a solid, gets a Stay event in every
    /// step; on for a new collider. Off, those contacts still begin and end.
    void SetColliderReportsStay(ColliderId collider, bool withTrigger, bool reports);
    bool ColliderReportsStay(ColliderId collider, bool withTrigger) const;
    bool ColliderEnabled(ColliderId collider) const;
    void SetColliderTrigger(ColliderId collider, bool trigger);
    bool IsTrigger(ColliderId collider) const;
    void SetColliderLayer(ColliderId collider, int layer);
    int ColliderLayer(ColliderId collider) const;
    ShapeDesc ColliderShape(ColliderId collider) const;  ///< Without its points.
    Pose ColliderPose(ColliderId collider) const;        ///< World placement.
    /// World-space box around the collider: min and max corners.
    void ColliderBounds(ColliderId collider, glm::vec3& min, glm::vec3& max) const;

    // Joints ------------------------------------------------------------------------------------------------------

    /// Joins `body` to `connected`, or to the world when `connected` is invalid. The rest orientation is the one
    /// the two have now. A joint made far from satisfied closes at `maxCorrectionSpeed`.
    JointId CreateJoint(BodyId body, BodyId connected, const JointDesc& desc);
    /// Gone at once: the next step does not feel it.
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    /// Changes axes, limits, anchors and scales; the rest orientation stays the one taken at creation.
    void SetJointDesc(JointId joint, const JointDesc& desc);
    JointDesc GetJointDesc(JointId joint) const;
    BodyId JointBody(JointId joint) const;
    BodyId JointConnectedBody(JointId joint) const;  ///< Invalid when held by the world.
    /// Metres between the anchor and the connected anchor in world space.
    float JointGap(JointId joint) const;
    int JointCount(BodyId body) const;  ///< Joints on the body or connected to it.

    // Stepping and events -----------------------------------------------------------------------------------------

    /// Advances exactly kStep seconds, then fills Events().
    void Step();
    /// What happened in the last step, ordered by receiver; both sides of each pair. Handlers may destroy anything:
    /// check handles before use.
    std::span<const ContactEvent> Events() const;
    /// Forgets what the body touches, so that the pairs that still touch enter again after the next step.
    void ResetContacts(BodyId body);
    uint64_t StepCount() const;

    // Queries: each fills the caller's buffer, nearest first for casts, and returns the number written. ----------

    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {}) const;
    int RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                   const QueryFilter& filter = {}) const;
    /// Includes, at distance 0, what the sphere overlaps where it starts.
    int SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                   const QueryFilter& filter = {}) const;
    int OverlapSphere(glm::vec3 centre, float radius, std::span<OverlapHit> hits, const QueryFilter& filter = {}) const;
    int OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, std::span<OverlapHit> hits,
                   const QueryFilter& filter = {}) const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine

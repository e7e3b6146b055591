#pragma once

#include "engine/content/fields.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

/// Puts its object under physics. Its colliders are those on its object and below it that have no nearer body.
/// Writing the object's transform teleports the body; a parent's motion carries it; re-parenting keeps its pose
/// and velocity; scaling rescales its colliders and its joints' anchors.
class RigidBody final : public Component {
public:
    void Describe(Fields& fields) override;

    BodyId Body();  ///< Made on first use while enabled; invalid otherwise.

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _gravity; }
    void SetUseGravity(bool gravity);
    void SetFrozen(glm::bvec3 position, glm::bvec3 rotation);
    /// Bodies that share a non-zero group never collide with each other (a ragdoll's bones share one).
    void SetIgnoreGroup(uint32_t group);
    /// Frozen on every axis, moving and turning.
    bool IsFullyFrozen() const { return glm::all(_freezePosition) && glm::all(_freezeRotation); }

    Vec3 Velocity();
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity();
    void SetAngularVelocity(const Vec3& velocity);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping();
    void Sleep();
    void WakeUp();
    /// Where to draw it this frame: between its last two steps, by how far the frame is past the last one.
    Pose InterpolatedPose() const;

    /// Kinematic bodies: reaches the placement at the end of the next step; others teleport.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    /// Physics' side: moved transforms into the body, and the body back into the transform.
    void PullTransform();
    void PushTransform();
    void ForgetWorld();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    BodyDesc MakeDesc() const;
    void Release();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _gravity = true;
    bool _kinematic = false;
    bool _continuous = true;
    glm::bvec3 _freezePosition{false};
    glm::bvec3 _freezeRotation{false};
    uint32_t _ignoreGroup = 0;
    BodyId _body;
    uint64_t _revision = ~0ull;
    Vec3 _scale{1.0f};
};

}  // namespace engine

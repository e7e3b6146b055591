#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Ragdoll;
class RigidBody;
}  // namespace engine

namespace hands {

/// What a rope hand takes hold of by touch, as the hand sees it: held like an enemy (thrown along the hand's
/// forward with its throw force) or like an obstacle (thrown flat with a fixed impulse).
class RopeGrabbable : public engine::Component {
public:
    enum class Hold : uint8_t { Enemy, Obstacle };

    virtual Hold Kind() const = 0;
    /// Whether a free hand may take it now: not held elsewhere, not broken.
    virtual bool CanBeGrabbed() const = 0;
    /// Joints it to the hand's body.
    virtual void Stick(engine::RigidBody& hand) = 0;
    /// Drops the joint.
    virtual void FreeUp() = 0;
    /// After FreeUp: sends it off. Newtons for one step (enemy hold) or newton seconds (obstacle hold).
    virtual void Throw(const engine::Vec3& force) = 0;
    /// A slap of the rope, newtons for one step.
    virtual void Hit(const engine::Vec3& /*force*/, const engine::Vec3& /*point*/) {}
    bool IsHeld() const { return _held; }

    /// The grabbable that a collider belongs to: on its object or the nearest above.
    static RopeGrabbable* Of(const engine::Collider& collider);

protected:
    bool _held = false;
};

/// A loose rigid body held as an obstacle: locked to the hand by a joint whose mass scales let the hand lead.
class GrabbableBody final : public RopeGrabbable {
public:
    void Describe(engine::Fields& fields) override;

    Hold Kind() const override { return Hold::Obstacle; }
    bool CanBeGrabbed() const override;
    void Stick(engine::RigidBody& hand) override;
    void FreeUp() override;
    void Throw(const engine::Vec3& impulse) override;

private:
    void OnDisable() override;

    engine::Ref<engine::RigidBody> body;
    engine::Vec3 handAnchor{0.0f, -0.5f, 1.0f};  ///< Where it hangs, in the hand's space.
    engine::JointId _joint;
};

/// A ragdoll held as an enemy, by the bone the hand touched. The hand leads because its velocity is set at every
/// step and it is frozen at rest, so a held figure swings from it and never drags it; a joint mass scale that
/// weights the hand further makes a held ragdoll shake. Thrown, it goes limp.
class GrabbableRagdoll final : public RopeGrabbable {
public:
    void Describe(engine::Fields& fields) override;

    Hold Kind() const override { return Hold::Enemy; }
    bool CanBeGrabbed() const override;
    void Stick(engine::RigidBody& hand) override;
    void FreeUp() override;
    void Throw(const engine::Vec3& force) override;
    void Hit(const engine::Vec3& force, const engine::Vec3& point) override;

    /// The bone the next Stick takes; set from the touched collider.
    void SetTouched(const engine::Collider& collider);

private:
    void OnDisable() override;

    engine::Ref<engine::Ragdoll> ragdoll;
    float handMassScale = 1.0f;  ///< Of the hand's inverse mass inside the joint.
    int _bone = 0;
    engine::JointId _joint;
};

}  // namespace hands

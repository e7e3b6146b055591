#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/rope_solver.h"

#include <vector>

namespace engine {

class Collider;
class ConfigurableJoint;
class RigidBody;

/// One side of a contact, as a receiver hears it after the step.
struct Collision {
    Ref<Collider> collider;       ///< The other collider; empty when it is already gone.
    Ref<RigidBody> body;          ///< The other collider's rigid body; empty for a collider without one.
    Vec3 point{0.0f};             ///< World space.
    Vec3 normal{0.0f};            ///< Unit, pointing at the receiver.
    Vec3 relativeVelocity{0.0f};  ///< The receiver's velocity minus the other's at the point, m/s.
    float impulse = 0.0f;         ///< Newton seconds.
};

/// Components that want contacts and triggers implement this; the physics finds them on the collider's object and
/// on its rigid body's object. Called after the physics step, so handlers may add joints and destroy objects.
///
/// Most listeners care when a contact begins and ends, few about every step of it. The stock Stay handlers do
/// nothing but note that the listener's type leaves them alone; a collider around which no listener hears them is
/// then no longer told of its lasting contacts, until a component joins or leaves an object somewhere.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(Collider& /*own*/, const Collision& /*other*/) {}
    virtual void OnCollisionStay(Collider& own, const Collision& other);
    virtual void OnCollisionExit(Collider& /*own*/, const Collision& /*other*/) {}
    virtual void OnTriggerEnter(Collider& /*own*/, Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& own, Collider& other);
    virtual void OnTriggerExit(Collider& /*own*/, Collider& /*other*/) {}
};

/// Something that works around each rigid-body step, such as a ragdoll's muscles.
class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    virtual void BeforePhysicsStep() {}
    virtual void AfterPhysicsStep() {}
    /// The world is going away with the App: forget every handle into it.
    virtual void OnPhysicsWorldGone() {}
};

/// The running App's physics: the world, the rope updater and the scene components over them. Made on first use;
/// each physics step of the frame syncs moved transforms into bodies, steps bodies, then ropes, and writes bodies
/// back to their transforms; the contacts phase delivers contacts to listeners.
class Physics final {
public:
    static PhysicsWorld& World();
    /// The world, or null when none was made for this App.
    static PhysicsWorld* Existing();
    static RopeUpdater& Ropes();

    /// Resolves what components have changed since the last step: new colliders and joints exist after this.
    static void Refresh();

    static void Add(RigidBody& body);
    static void Remove(RigidBody& body);
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void MarkDirty(Collider& collider);
    static void Add(ConfigurableJoint& joint);
    static void Remove(ConfigurableJoint& joint);
    /// The body's scale changed: the joints on it and to it take their anchors anew.
    static void Rescaled(RigidBody& body);
    static void Add(PhysicsStepHook& hook);
    static void Remove(PhysicsStepHook& hook);

    /// The components behind world handles, or null.
    static Collider* ColliderOf(ColliderId id);
    static RigidBody* BodyOf(BodyId id);
    static void Register(ColliderId id, Collider* collider);
    static void Register(BodyId id, RigidBody* body);

    static void Reset();

private:
    static void Step(float deltaTime);
    static void DeliverContacts();
};

}  // namespace engine

#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "engine/rope/rope_solver.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine {

class Collider;
class RigidBody;

/// Puts the collider on its object into rope physics: ropes collide with it when their filters meet. Every rope
/// collider has an index in one list, which the ropes' contacts name.
class RopeCollider final : public Component {
public:
    void Describe(Fields& fields) override;

    RopeFilter Filter() const { return MakeRopeFilter(uint16_t(_category), uint16_t(_mask)); }
    void SetFilter(RopeFilter filter);
    /// Whether it collides with ropes of one category bit (0 to 15, taken modulo 16).
    void SetCollidesWith(int categoryBit, bool collides);
    int Index() const { return _index; }
    /// The first live collider on the object.
    Collider* Wrapped() const;

    /// The rope collider at an index of the list, or null.
    static RopeCollider* At(int index);
    static int Count();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int _category = 1;   ///< Bits, 16 of them.
    int _mask = 0xffff;  ///< The categories it collides with.
    int _index = -1;
    mutable Ref<Collider> _wrapped;  ///< the last answer of Wrapped
};

/// A rope solver whose space is its object: ropes simulate there, so a pose kept in that space comes back anywhere
/// the object has gone. It steps when it is in Physics::Ropes(), after the rigid bodies. Before each rope step it
/// mirrors the rope colliders, the rope rigid bodies and the rope attachments into its solver.
class RopeSystem final : public Component, public PhysicsStepHook {
public:
    void Describe(Fields& fields) override;

    RopeSolver* Solver() const { return _solver.get(); }
    /// Grows each time a new solver is made (the component enabled again): what was made in an older one is gone.
    uint64_t SolverGeneration() const { return _generation; }
    /// A rope in the object's space; null before the component is enabled.
    Rope* AddRope(const RopeDesc& desc);
    /// While set, the particles attached to the body do not move it.
    void SetKinematicForParticles(RigidBody& body, bool kinematic);

    /// After each step of the solver: the step's contacts, then the end of the step.
    Event<std::span<const RopeContact>> Contacts;
    Event<> EndStep;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void AfterPhysicsStep() override;
    void OnPhysicsWorldGone() override;
    void SyncBodies();
    void Release();

    int _capacity = 512;
    float _radius = 0.05f;
    std::unique_ptr<RopeSolver> _solver;
    uint64_t _generation = 0;
};

}  // namespace engine

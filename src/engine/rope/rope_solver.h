#pragma once

#include "engine/physics/physics_world.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A rope collision filter: the category bits in the low 16, the categories it collides with in the high 16.
using RopeFilter = uint32_t;
inline constexpr RopeFilter MakeRopeFilter(uint16_t category, uint16_t mask) {
    return uint32_t(mask) << 16 | category;
}
inline constexpr bool RopeFiltersMeet(RopeFilter a, RopeFilter b) {
    return ((a & 0xffffu) & (b >> 16)) != 0 && ((b & 0xffffu) & (a >> 16)) != 0;
}

/// A particle touching a rope collider, in the solver's space.
struct RopeContact {
    int particle = 0;        ///< Solver slot.
    int collider = 0;        ///< Index given by AddCollider.
    float distance = 0.0f;   ///< Metres between the particle's surface and the collider's; negative when inside.
    glm::vec3 normal{0.0f};  ///< Unit, from the collider toward the particle.
};

/// What the rope collides with: a sphere, capsule or box carried by a body (or fixed in the world).
struct RopeColliderDesc {
    ShapeDesc shape;
    Pose local;   ///< In the body's space, or in the world without a body.
    BodyId body;  ///< Where the collider is; invalid: fixed at `local`.
    RopeFilter filter = MakeRopeFilter(1, 0xffff);
};

enum class AttachmentType : uint8_t {
    Static,   ///< The particle is placed on the body and does not pull it.
    Dynamic,  ///< The particle and the body pull on each other.
};

class RopeSolver;

/// Particles in order from the anchor, held at their spacing. Its length cursor adds and removes particles just
/// before the hand end, so that what is attached at either end stays attached.
class Rope final {
public:
    /// Number of particles in use, and each one's slot in the solver, from the anchor.
    int ActiveCount() const { return int(_slots.size()); }
    int Slot(int index) const { return _slots[index]; }
    std::span<const int> Slots() const { return _slots; }
    /// Metres: the sum of the rest lengths of its segments.
    float RestLength() const { return _restLength; }
    /// The length cursor: grows or shrinks the rope at the hand end. Limited by the solver's free slots.
    void SetLength(float length);
    float Spacing() const { return _spacing; }
    RopeFilter Filter() const { return _filter; }
    void SetFilter(RopeFilter filter) { _filter = filter; }

private:
    friend class RopeSolver;
    explicit Rope(RopeSolver& solver) : _solver(solver) {}

    RopeSolver& _solver;
    std::vector<int> _slots;
    std::vector<float> _rest;    // Rest length of segment i, between particles i and i + 1.
    std::vector<float> _lambda;  // Per segment, for the compliance.
    float _restLength = 0.0f;
    float _spacing = 0.1f;
    float _compliance = 0.0f;
    float _inverseMass = 20.0f;  // Of the particles the cursor adds.
    RopeFilter _filter = MakeRopeFilter(1, 0xffff);
};

struct RopeDesc {
    glm::vec3 start{0.0f};                  ///< Solver space.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< Along which it is laid out.
    float length = 1.0f;                    ///< Metres.
    float spacing = 0.1f;                   ///< Metres between particles.
    float particleMass = 0.05f;             ///< Kilograms.
    float compliance = 0.0f;                ///< m/N: 0 is inextensible.
    RopeFilter filter = MakeRopeFilter(1, 0xffff);
};

/// A position-based rope simulation over flat arrays, in its own space: a pose saved in that space is restored
/// anywhere the space has moved to. Particles have slots that can be read and written directly. A step allocates
/// nothing.
class RopeSolver final {
public:
    /// `world` supplies the bodies that colliders and attachments follow; it must outlive the solver.
    RopeSolver(PhysicsWorld& world, int capacity = 512, int contactCapacity = 256);
    ~RopeSolver();
    RopeSolver(const RopeSolver&) = delete;
    RopeSolver& operator=(const RopeSolver&) = delete;

    /// Where the solver's space is in the world.
    const Pose& Space() const { return _space; }
    void SetSpace(const Pose& space);

    Rope& AddRope(const RopeDesc& desc);
    std::span<const std::unique_ptr<Rope>> Ropes() const { return _ropes; }

    // Particle slots, in the solver's space. The fourth components are the caller's.
    int Capacity() const { return int(_position.size()); }
    glm::vec4 Position(int slot) const { return _position[slot]; }
    void SetPosition(int slot, glm::vec4 position);
    glm::quat Orientation(int slot) const { return _orientation[slot]; }
    void SetOrientation(int slot, glm::quat orientation);
    glm::vec4 Velocity(int slot) const { return _velocity[slot]; }
    void SetVelocity(int slot, glm::vec4 velocity);
    glm::vec4 AngularVelocity(int slot) const { return _angularVelocity[slot]; }
    void SetAngularVelocity(int slot, glm::vec4 velocity);
    /// 1/kg; 0 holds the particle where it is put, as an anchor.
    float InverseMass(int slot) const { return _inverseMass[slot]; }
    void SetInverseMass(int slot, float inverseMass);
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = std::max(0.001f, radius); }

    bool CollisionsEnabled() const { return _collisions; }
    void SetCollisionsEnabled(bool enabled) { _collisions = enabled; }
    int AddCollider(const RopeColliderDesc& desc);
    /// Puts a collider at an index, growing the list with disabled colliders up to it.
    void SetCollider(int index, const RopeColliderDesc& desc);
    void SetColliderEnabled(int collider, bool enabled);
    bool ColliderEnabled(int collider) const;
    int ColliderCount() const { return int(_colliders.size()); }

    /// Holds a particle at a point in the body's space.
    int Attach(int slot, BodyId body, glm::vec3 localPoint, AttachmentType type);
    void SetAttachmentType(int attachment, AttachmentType type);
    void Detach(int attachment);
    /// While set, the particles attached to the body do not move it.
    void SetKinematicForParticles(BodyId body, bool kinematic);
    bool IsKinematicForParticles(BodyId body) const;
    void ClearKinematicForParticles() { _kinematicBodies.clear(); }

    /// Advances `dt` seconds in `substeps` equal parts, then reports the contacts and the end of the step.
    void Step(float dt, int substeps);

    std::function<void(std::span<const RopeContact>)> onContacts;
    std::function<void()> onEndStep;

    float damping = 0.02f;  ///< Fraction of velocity lost per second.
    float friction = 0.3f;  ///< 0 to 1, of the sliding along a collider.

private:
    friend class Rope;
    struct Collider {
        RopeColliderDesc desc;
        Pose pose;  // In the solver's space, this step.
        glm::vec3 min{0.0f}, max{0.0f};
        bool enabled = true;
    };
    struct Attachment {
        int slot = -1;
        BodyId body;
        glm::vec3 localPoint{0.0f};
        AttachmentType type = AttachmentType::Static;
        glm::vec3 target{0.0f};   // In the solver's space, this step.
        glm::vec3 impulse{0.0f};  // Solver space, gathered over the step.
        float bodyInverseMass = 0.0f;
        bool live = false;
    };

    int AllocateSlot();
    void FreeSlot(int slot);
    void Prepare();
    void Integrate(float h, glm::vec3 gravity);
    void SolveSegments(float h);
    void Tether(const Rope& rope);
    bool IsPinned(int slot) const;
    void SolveAttachments(float dt);
    void SolveCollisions(bool record);
    void Finish();

    PhysicsWorld& _world;
    Pose _space;
    std::vector<glm::vec4> _position, _previous, _velocity, _angularVelocity;
    std::vector<glm::quat> _orientation;
    std::vector<float> _inverseMass;
    std::vector<int> _free;
    std::vector<int> _contactOf;  // Per slot: its contact this step, or -1.
    std::vector<std::unique_ptr<Rope>> _ropes;
    std::vector<Collider> _colliders;
    std::vector<int> _nearColliders;  // Scratch: those that may touch the rope being solved.
    std::vector<Attachment> _attachments;
    std::vector<BodyId> _kinematicBodies;
    std::vector<RopeContact> _contacts;
    size_t _contactCapacity;
    float _radius = 0.05f;
    bool _collisions = true;
};

/// Advances a list of solvers once per physics step, each in the same number of substeps.
class RopeUpdater final {
public:
    void Add(RopeSolver& solver);
    void Remove(RopeSolver& solver);
    bool Contains(const RopeSolver& solver) const;
    int Substeps() const { return _substeps; }
    void SetSubsteps(int substeps) { _substeps = std::max(1, substeps); }
    void Step(float dt);

private:
    std::vector<RopeSolver*> _solvers;
    int _substeps = 8;
};

}  // namespace engine

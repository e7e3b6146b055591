/*
 * Keeps one list of rope colliders for all systems, and gives each system a solver that follows
 * its object. A collider takes a place in the list when enabled and leaves a null there when
 * disabled, so the indices of the others never shift. After a physics step, AfterPhysicsStep moves
 * the solver's space to the object, copies the collider list into the solver index for index, then
 * lets SyncBodies pass on kinematic bodies and attachments. The solver lives from OnEnable to
 * Release, and its callbacks are raised again as the system's own events.
 */
#include "engine/rope/rope_system.h"

#include "engine/core/reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace engine {

namespace {

std::vector<RopeCollider*>& Registry() {
    static std::vector<RopeCollider*> registry;
    return registry;
}

void ResetRegistry() {
    Registry().clear();
}
// Exists for its initialiser, which hooks the clearing of the list to the app's reset.
const bool kRegistered = OnAppReset(&ResetRegistry);

}  // namespace

// Rope colliders ------------------------------------------------------------------------------------------------------

void RopeCollider::Describe(Fields& fields) {
    fields.Optional("category", _category);
    fields.Optional("mask", _mask);
}

void RopeCollider::SetFilter(RopeFilter filter) {
    // Undoes the packing of MakeRopeFilter: 0x00060001 gives category 1 and mask 6.
    _category = int(filter & 0xffffu);
    _mask = int(filter >> 16);
}

void RopeCollider::SetCollidesWith(int categoryBit, bool collides) {
    // Adding 16 before the second modulo keeps the shift within 0 to 15 for negative input too: -1
    // gives bit 15, and 17 gives bit 1.
    const int bit = 1 << (((categoryBit % 16) + 16) % 16);
    _mask = collides ? (_mask | bit) : (_mask & ~bit);
}

Collider* RopeCollider::Wrapped() const {
    // Components are only ever added after the others, so the first live collider stays the first until it goes.
    Collider* collider = _wrapped.TryGet();
    // The cached collider counts only while it is alive and still on this object; otherwise it is
    // looked up again, and a null answer is retried on the next call.
    if (collider && !collider->IsDestroying() && &collider->Owner() == &Owner()) return collider;
    collider = GetComponent<Collider>();
    _wrapped = collider;
    return collider;
}

RopeCollider* RopeCollider::At(int index) {
    auto& registry = Registry();
    return index >= 0 && size_t(index) < registry.size() ? registry[index] : nullptr;
}

int RopeCollider::Count() {
    return int(Registry().size());
}

void RopeCollider::OnEnable() {
    (void)kRegistered;
    auto& registry = Registry();
    // The old index is taken back if its place is still empty, so a collider switched off and on
    // usually keeps it. If another has moved in, the first hole is used, and only a full list
    // grows.
    if (_index >= 0 && size_t(_index) < registry.size() && !registry[_index]) {
        registry[_index] = this;
        return;
    }
    for (size_t i = 0; i < registry.size(); ++i) {
        if (!registry[i]) {
            registry[i] = this;
            _index = int(i);
            return;
        }
    }
    registry.push_back(this);
    _index = int(registry.size() - 1);
}

void RopeCollider::OnDisable() {
    // _index is kept after leaving, so the place may by now belong to another collider or be gone
    // after a reset. The check also makes the second call, from OnDestroy, do nothing.
    if (RopeCollider::At(_index) == this) Registry()[_index] = nullptr;
}

void RopeCollider::OnDestroy() {
    OnDisable();
}

// Rope systems --------------------------------------------------------------------------------------------------------

void RopeSystem::Describe(Fields& fields) {
    fields.Optional("capacity", _capacity);
    fields.Optional("particleRadius", _radius);
}

void RopeSystem::OnEnable() {
    if (_solver) return;
    _solver = std::make_unique<RopeSolver>(Physics::World(), _capacity);
    // Strands compare this number to learn that their rope went with an older solver. The first
    // solver gets 1.
    ++_generation;
    _solver->SetRadius(_radius);
    _solver->SetSpace({Transform().Position(), Transform().Rotation()});
    _solver->onContacts = [this](std::span<const RopeContact> contacts) { Contacts.Raise(contacts); };
    _solver->onEndStep = [this] { EndStep.Raise(); };
    Physics::Add(*static_cast<PhysicsStepHook*>(this));
}

void RopeSystem::OnDisable() {
    Release();
}
void RopeSystem::OnDestroy() {
    Release();
}

void RopeSystem::Release() {
    Physics::Remove(*static_cast<PhysicsStepHook*>(this));
    // The updater keeps bare pointers, so the solver must leave it before it is freed.
    if (_solver) Physics::Ropes().Remove(*_solver);
    _solver.reset();
}

void RopeSystem::OnPhysicsWorldGone() {
    // The solver holds a reference to the world and must not outlive it.
    _solver.reset();
}

Rope* RopeSystem::AddRope(const RopeDesc& desc) {
    return _solver ? &_solver->AddRope(desc) : nullptr;
}

void RopeSystem::SetKinematicForParticles(RigidBody& body, bool kinematic) {
    if (_solver) _solver->SetKinematicForParticles(body.Body(), kinematic);
}

void RopeSystem::AfterPhysicsStep() {
    if (!_solver || IsDestroying()) return;
    _solver->SetSpace({Transform().Position(), Transform().Rotation()});
    // The solver's colliders mirror the one list of rope colliders, index for index.
    PhysicsWorld& world = Physics::World();
    const auto& registry = Registry();
    for (size_t i = 0; i < registry.size(); ++i) {
        RopeCollider* rope = registry[i];
        Collider* collider = rope && rope->IsActiveAndEnabled() ? rope->Wrapped() : nullptr;
        if (!collider || !world.IsValid(collider->Id()) || !world.ColliderEnabled(collider->Id())) {
            // An index the solver has not reached needs no disabling: SetCollider fills any gap
            // below a later index with disabled entries.
            if (int(i) < _solver->ColliderCount()) _solver->SetColliderEnabled(int(i), false);
            continue;
        }
        RopeColliderDesc desc;
        desc.shape = world.ColliderShape(collider->Id());
        desc.body = world.BodyOf(collider->Id());
        // The collider's pose as seen from its body: an unrotated body at x = 1 with a collider at
        // x = 3 gives a local x of 2.
        desc.local = world.GetPose(desc.body).Inverse() * world.ColliderPose(collider->Id());
        desc.filter = rope->Filter();
        _solver->SetCollider(int(i), desc);
    }
    // The list shrinks only when it is reset; entries the solver still has beyond its end are
    // switched off.
    for (int i = int(registry.size()); i < _solver->ColliderCount(); ++i) _solver->SetColliderEnabled(i, false);
    SyncBodies();
}

void RopeSystem::SyncBodies() {
    // The set is rebuilt on every step, so a body that no longer asks for this drops out by
    // itself.
    _solver->ClearKinematicForParticles();
    for (const Ref<RopeRigidBody>& rope : RopeRigidBody::All()) {
        RigidBody* body = rope ? rope->Body() : nullptr;
        if (rope->KinematicForParticles() && body && body->IsActiveAndEnabled())
            _solver->SetKinematicForParticles(body->Body(), true);
    }
    for (const Ref<RopeAttachment>& attachment : RopeAttachment::All()) {
        RopeStrand* strand = attachment ? attachment->Rope() : nullptr;
        // The attachments of all systems share one list, so each system syncs only those whose
        // strand is its own.
        if (strand && strand->System() == this) attachment->Sync(*_solver);
    }
}

}  // namespace engine

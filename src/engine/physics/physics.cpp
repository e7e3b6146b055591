#include "engine/physics/physics.h"

#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world;
    // Colliders no longer told of lasting contacts of one kind (with a trigger or not), as nothing around them hears.
    std::vector<std::pair<ColliderId, bool>> silent;
    uint64_t silentRevision = 0;  // The scene structure that they were found silent in.
    RopeUpdater ropes;
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<ConfigurableJoint*> joints;
    std::vector<PhysicsStepHook*> hooks;
    std::vector<std::pair<ColliderId, Ref<Collider>>> colliderOwners;  // By collider slot.
    std::vector<std::pair<BodyId, Ref<RigidBody>>> bodyOwners;         // By body slot.
};

State& S() {
    static State state;
    return state;
}

const bool kRegistered = OnAppReset(&Physics::Reset);

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

/// What is known of one most-derived component type as a listener.
struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool resolved = false;  // Whether it was cast once.
    bool listens = false;
    bool leavesCollisionStay = false;  // Its OnCollisionStay is the stock one.
    bool leavesTriggerStay = false;    // Its OnTriggerStay is the stock one.
};

/// A cast from a component to the listener is the same fixed step for every object of one most-derived type, so
/// the last answer for each type is kept in a small table by its type.
Known& KnownOf(const std::type_info& type) {
    static std::array<Known, 256> known;
    Known& entry = known[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % known.size()];
    if (entry.type != &type) entry = Known{&type};
    return entry;
}

/// The component as a listener, or null.
CollisionListener* AsListener(Component& component, Known*& known) {
    Known& entry = KnownOf(typeid(component));
    if (!entry.resolved) {
        auto* listener = dynamic_cast<CollisionListener*>(&component);
        entry.resolved = true;
        entry.listens = listener != nullptr;
        entry.offset = listener ? reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(&component) : 0;
    }
    known = &entry;
    if (!entry.listens) return nullptr;
    return reinterpret_cast<CollisionListener*>(reinterpret_cast<char*>(&component) + entry.offset);
}

/// Calls `visit(listener, known)` on every listener on the collider's object, then on its rigid body's object when
/// that differs.
template <class Visit>
void ForEachListener(Collider& collider, Visit&& visit) {
    SceneObject& own = collider.Owner();
    RigidBody* body = collider.AttachedBody();
    SceneObject* other = body ? &body->Owner() : nullptr;
    for (SceneObject* object : {&own, other == &own ? nullptr : other}) {
        if (!object) continue;
        const auto& components = object->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->IsDestroying()) continue;
            Known* known = nullptr;
            if (CollisionListener* listener = AsListener(*component, known)) visit(*listener, *known);
        }
    }
}

/// Tells a lasting contact to every listener around the collider that may hear it; when none may, the collider is
/// no longer told of lasting contacts of that kind.
template <class Tell>
void DeliverStay(State& s, Collider& own, ColliderId id, bool trigger, Tell&& tell) {
    bool heard = false;
    ForEachListener(own, [&](CollisionListener& listener, const Known& known) {
        if (trigger ? known.leavesTriggerStay : known.leavesCollisionStay) return;
        tell(listener);
        // The call may just have taught that the type leaves this kind alone.
        heard = heard || !(trigger ? known.leavesTriggerStay : known.leavesCollisionStay);
    });
    if (heard || !s.world->ColliderReportsStay(id, trigger)) return;
    if (s.silent.empty()) s.silentRevision = SceneObject::StructureRevision();
    s.world->SetColliderReportsStay(id, trigger, false);
    s.silent.emplace_back(id, trigger);
}

/// A component joined or left an object, or an object moved in the tree, since the silent colliders were found
/// silent: each may have a listener now, so all are told again until they prove silent once more.
void WakeSilent(State& s) {
    if (s.silent.empty() || s.silentRevision == SceneObject::StructureRevision()) return;
    for (const auto& [id, trigger] : s.silent) s.world->SetColliderReportsStay(id, trigger, true);
    s.silent.clear();
}

}  // namespace

void CollisionListener::OnCollisionStay(Collider&, const Collision&) {
    KnownOf(typeid(*this)).leavesCollisionStay = true;
}

void CollisionListener::OnTriggerStay(Collider&, Collider&) {
    KnownOf(typeid(*this)).leavesTriggerStay = true;
}

PhysicsWorld& Physics::World() {
    State& s = S();
    if (!s.world) {
        (void)kRegistered;
        s.world = std::make_unique<PhysicsWorld>();
        Frame::PhysicsStep.Add(&Physics::Step);
        Frame::Contacts.Add(&Physics::DeliverContacts);
    }
    return *s.world;
}

PhysicsWorld* Physics::Existing() {
    return S().world.get();
}
RopeUpdater& Physics::Ropes() {
    return S().ropes;
}

void Physics::Reset() {
    State& s = S();
    for (PhysicsStepHook* hook : s.hooks) hook->OnPhysicsWorldGone();
    for (RigidBody* body : s.bodies) body->ForgetWorld();
    for (Collider* collider : s.colliders) collider->ForgetWorld();
    for (ConfigurableJoint* joint : s.joints) joint->ForgetWorld();
    s.hooks.clear();
    s.silent.clear();
    s.bodies.clear();
    s.colliders.clear();
    s.joints.clear();
    s.colliderOwners.clear();
    s.bodyOwners.clear();
    s.ropes = RopeUpdater();
    s.world.reset();
}

void Physics::Add(RigidBody& body) {
    AddOnce(S().bodies, &body);
}
void Physics::Remove(RigidBody& body) {
    std::erase(S().bodies, &body);
}
void Physics::Add(Collider& collider) {
    AddOnce(S().colliders, &collider);
    collider.MarkDirty();
}
void Physics::Remove(Collider& collider) {
    std::erase(S().colliders, &collider);
}
void Physics::MarkDirty(Collider& collider) {
    collider.MarkDirty();
}
void Physics::Add(ConfigurableJoint& joint) {
    AddOnce(S().joints, &joint);
}
void Physics::Remove(ConfigurableJoint& joint) {
    std::erase(S().joints, &joint);
}
void Physics::Rescaled(RigidBody& body) {
    for (ConfigurableJoint* joint : S().joints) {
        if (joint->ConnectedBody() == &body || joint->GetComponent<RigidBody>() == &body)
            joint->SetSettings(joint->Settings());
    }
}

void Physics::Add(PhysicsStepHook& hook) {
    AddOnce(S().hooks, &hook);
}
void Physics::Remove(PhysicsStepHook& hook) {
    std::erase(S().hooks, &hook);
}

void Physics::Register(ColliderId id, Collider* collider) {
    auto& owners = S().colliderOwners;
    if (owners.size() <= id.slot) owners.resize(id.slot + 1);
    owners[id.slot] = {id, collider};
}

void Physics::Register(BodyId id, RigidBody* body) {
    auto& owners = S().bodyOwners;
    if (owners.size() <= id.slot) owners.resize(id.slot + 1);
    owners[id.slot] = {id, body};
}

Collider* Physics::ColliderOf(ColliderId id) {
    const auto& owners = S().colliderOwners;
    if (id.slot >= owners.size() || owners[id.slot].first != id) return nullptr;
    Collider* collider = owners[id.slot].second.TryGet();
    return collider && collider->Id() == id ? collider : nullptr;
}

RigidBody* Physics::BodyOf(BodyId id) {
    const auto& owners = S().bodyOwners;
    if (id.slot >= owners.size() || owners[id.slot].first != id) return nullptr;
    return owners[id.slot].second.TryGet();
}

void Physics::Refresh() {
    State& s = S();
    if (!s.world) return;
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        if (s.colliders[i]->NeedsResolve()) s.colliders[i]->Resolve();
    }
    for (size_t i = 0; i < s.joints.size(); ++i) {
        if (s.joints[i]->NeedsResolve()) s.joints[i]->Resolve();
    }
}

void Physics::Step(float deltaTime) {
    State& s = S();
    if (!s.world) return;
    WakeSilent(s);
    for (size_t i = 0; i < s.bodies.size(); ++i) s.bodies[i]->PullTransform();
    for (size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->PullTransform();
    Refresh();
    for (size_t i = 0; i < s.hooks.size(); ++i) s.hooks[i]->BeforePhysicsStep();
    s.world->Step();
    for (size_t i = 0; i < s.hooks.size(); ++i) s.hooks[i]->AfterPhysicsStep();
    for (size_t i = 0; i < s.bodies.size(); ++i) s.bodies[i]->PushTransform();
    s.ropes.Step(deltaTime);
}

void Physics::DeliverContacts() {
    State& s = S();
    if (!s.world) return;
    const std::span<const ContactEvent> events = s.world->Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent event = events[i];
        Collider* own = ColliderOf(event.collider);
        if (!own || own->IsDestroying()) continue;
        Collider* other = ColliderOf(event.otherCollider);
        if (event.trigger) {
            if (!other || other->IsDestroying()) continue;
            if (event.phase == ContactPhase::Stay) {
                DeliverStay(s, *own, event.collider, true,
                            [&](CollisionListener& listener) { listener.OnTriggerStay(*own, *other); });
                continue;
            }
            ForEachListener(*own, [&](CollisionListener& listener, const Known&) {
                if (event.phase == ContactPhase::Enter) {
                    listener.OnTriggerEnter(*own, *other);
                } else {
                    listener.OnTriggerExit(*own, *other);
                }
            });
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.body = other ? other->AttachedBody() : nullptr;
        collision.point = event.point;
        collision.normal = event.normal;
        collision.relativeVelocity = event.relativeVelocity;
        collision.impulse = event.impulse;
        if (event.phase == ContactPhase::Stay) {
            DeliverStay(s, *own, event.collider, false,
                        [&](CollisionListener& listener) { listener.OnCollisionStay(*own, collision); });
            continue;
        }
        ForEachListener(*own, [&](CollisionListener& listener, const Known&) {
            if (event.phase == ContactPhase::Enter) {
                listener.OnCollisionEnter(*own, collision);
            } else {
                listener.OnCollisionExit(*own, collision);
            }
        });
    }
}

}  // namespace engine

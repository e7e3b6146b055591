/*
 * Keeps a component's shape in the physics world in line with its settings and its object's
 * transform. Most changes mark the collider dirty, and Physics::Refresh then has Resolve drop the
 * old one and make another, on the nearest enabled rigid body above or on a static body of its
 * own. Before each step PullTransform moves such a static body after its object. A collider bound
 * from outside skips all of this and only lends its id.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace engine {

namespace {

// A capsule's radius follows the wider of X and Z and its height Y alone, while a sphere follows
// the largest axis: at scale (2, 4, 3) a radius of 0.5 becomes 1.5 for a capsule and 2 for a
// sphere.
ShapeDesc Scaled(ShapeDesc shape, Vec3 scale) {
    // A mirrored object has negative scale, which must not turn sizes negative.
    scale = glm::abs(scale);
    shape.radius *=
        shape.type == ShapeType::Capsule ? std::max(scale.x, scale.z) : std::max({scale.x, scale.y, scale.z});
    shape.height *= scale.y;
    shape.halfExtents *= scale;
    return shape;
}

/// The nearest enabled rigid body at or above the object.
RigidBody* BodyAbove(SceneObject& object) {
    for (SceneObject* at = &object; at; at = at->Parent()) {
        RigidBody* body = at->GetComponent<RigidBody>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

}  // namespace

void Collider::Describe(Fields& fields) {
    fields.Optional("center", _center);
    fields.Optional("isTrigger", _trigger);
    fields.Optional("friction", _friction);
    fields.Optional("bounciness", _bounciness);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", _size);
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", _radius);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", _radius);
    fields.Optional("height", _height);
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    Changed();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetSize(float radius, float height) {
    _radius = radius;
    _height = height;
    Changed();
}

void Collider::SetTrigger(bool trigger) {
    // An external collider's trigger state belongs to whoever made it.
    if (_trigger == trigger || _external) return;
    _trigger = trigger;
    if (PhysicsWorld* world = Physics::Existing()) world->SetColliderTrigger(_collider, trigger);
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    Changed();
}

// Remakes the collider at once when a world exists; otherwise the mark stays until one does. An
// external collider is never resolved, so its setters only store the value.
void Collider::Changed() {
    _dirty = true;
    Physics::Refresh();
}

RigidBody* Collider::AttachedBody() const {
    return _attached.TryGet();
}

void Collider::Bounds(Vec3& min, Vec3& max) const {
    // Without a world the box shrinks to the object's position.
    min = max = Transform().Position();
    if (PhysicsWorld* world = Physics::Existing()) world->ColliderBounds(_collider, min, max);
}

void Collider::OnEnable() {
    // Making the world also hooks the physics step to the frame. Physics::Add marks the collider
    // dirty, so the next Refresh makes it.
    Physics::World();
    Physics::Add(*this);
}

void Collider::OnDisable() {
    Release();
    Physics::Remove(*this);
}

void Collider::OnDestroy() {
    Release();
    Physics::Remove(*this);
}

void Collider::BindExternal(ColliderId collider) {
    // Must come before _external is set, as Release leaves external colliders alone.
    Release();
    _external = true;
    _dirty = false;
    _collider = collider;
    Physics::Register(collider, this);
}

void Collider::Release() {
    if (_external) return;
    if (PhysicsWorld* world = Physics::Existing()) {
        world->RemoveCollider(_collider);
        world->DestroyBody(_ownStatic);
    }
    _collider = {};
    _ownStatic = {};
    _attached = nullptr;
}

// Only forgets the ids: the world they belong to is going away with everything in it.
void Collider::ForgetWorld() {
    _collider = {};
    _ownStatic = {};
    _attached = nullptr;
}

void Collider::Resolve() {
    Release();
    _dirty = false;
    // Checked after Release, so a disabled collider ends up with nothing in the world.
    if (!IsActiveAndEnabled() || IsDestroying()) return;
    PhysicsWorld& world = Physics::World();
    const Vec3 scale = Transform().LossyScale();
    const Pose own{Transform().Position(), Transform().Rotation()};
    ColliderDesc desc;
    desc.shape = Scaled(Shape(), scale);
    desc.layer = uint8_t(Owner().Layer());
    desc.trigger = _trigger;
    desc.friction = _friction;
    desc.restitution = _bounciness;
    BodyId body;
    if (RigidBody* rigid = BodyAbove(Owner())) {
        body = rigid->Body();
        _attached = rigid;
        const Pose bodyPose{rigid->Transform().Position(), rigid->Transform().Rotation()};
        // The object's pose seen from the body: with no rotation, a body at x 10 and a collider at
        // x 12 give a local x of 2.
        desc.local = bodyPose.Inverse() * own;
    } else {
        BodyDesc staticDesc;
        staticDesc.type = BodyType::Static;
        staticDesc.pose = own;
        _ownStatic = body = world.CreateBody(staticDesc);
    }
    // The scale keeps its sign here, so mirroring moves the center to the other side. A center of
    // (0, 1, 0) at scale 2 is offset by (0, 2, 0), turned by the local rotation.
    desc.local.position += desc.local.rotation * (_center * scale);
    _collider = world.AddCollider(body, desc);
    Physics::Register(_collider, this);
    _revision = Transform().Revision();
}

void Collider::PullTransform() {
    if (_external) return;
    const uint64_t revision = Transform().Revision();
    if (revision == _revision || _dirty) return;
    _revision = revision;
    // Under a rigid body there is no static body to move.
    if (!_ownStatic) return;
    // A static collider follows its object; a change of scale remakes its shape.
    PhysicsWorld& world = Physics::World();
    const ShapeDesc now = world.ColliderShape(_collider);
    const ShapeDesc wanted = Scaled(Shape(), Transform().LossyScale());
    if (now.radius != wanted.radius || now.height != wanted.height || now.halfExtents != wanted.halfExtents) {
        // Physics::Step refreshes right after pulling transforms, so the new shape is there for
        // the same step.
        _dirty = true;
        return;
    }
    world.SetPose(_ownStatic, {Transform().Position(), Transform().Rotation()});
}

}  // namespace engine

#pragma once

#include "engine/content/fields.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;

/// A shape of the nearest rigid body above it (or of a static body of its own when there is none), on its
/// object's layer. Disabled, it touches nothing; enabled again, what it overlaps enters again.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    /// The rigid body it belongs to, or null for a static collider.
    RigidBody* AttachedBody() const;
    ColliderId Id() const { return _collider; }
    /// World-space box around it.
    void Bounds(Vec3& min, Vec3& max) const;

    /// Physics' side: (re)makes the collider in the world where it now belongs.
    void Resolve();
    void PullTransform();
    void ForgetWorld();
    bool NeedsResolve() const { return _dirty && !_external; }
    void MarkDirty() { _dirty = true; }
    /// Speaks for a collider that something else made and owns, such as a ragdoll's bone: contacts and queries
    /// on it then reach this component's object. Its shape and placement stay the owner's.
    void BindExternal(ColliderId collider);

protected:
    /// The shape in the collider's own space, before its object's scale.
    virtual ShapeDesc Shape() const = 0;
    void Changed();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Release();

    Vec3 _center{0.0f};
    bool _trigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    ColliderId _collider;
    BodyId _ownStatic;  // When no rigid body is above it.
    Ref<RigidBody> _attached;
    uint64_t _revision = ~0ull;
    bool _dirty = true;
    bool _external = false;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

private:
    ShapeDesc Shape() const override { return ShapeDesc::Box(_size * 0.5f); }
    Vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    ShapeDesc Shape() const override { return ShapeDesc::Sphere(_radius); }
    float _radius = 0.5f;
};

/// Upright along its object's Y; `height` includes the two caps.
class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetSize(float radius, float height);

private:
    ShapeDesc Shape() const override { return ShapeDesc::Capsule(_radius, std::max(0.0f, _height - 2.0f * _radius)); }
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine

#pragma once

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

class SceneObject;

/// Where a scene object is: local position, rotation and scale under its parent. World values are derived and
/// cached; writing any of them moves the object and everything below it.
class Transform final {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return _owner; }

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(const Vec3& position, const Quat& rotation);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPose(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * axis::Forward; }
    Vec3 Right() const { return Rotation() * axis::Right; }
    Vec3 Up() const { return Rotation() * axis::Up; }
    void SetForward(const Vec3& forward) { SetRotation(LookRotation(forward)); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& point) const;
    Vec3 InverseTransformPoint(const Vec3& point) const;
    /// Rotation only.
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformDirection(const Vec3& direction) const { return glm::inverse(Rotation()) * direction; }
    /// Rotation and scale.
    Vec3 TransformVector(const Vec3& vector) const;
    Vec3 InverseTransformVector(const Vec3& vector) const;

    void Translate(const Vec3& offset, bool inWorld = false);
    /// Rotates by Euler angles in degrees, about the local axes or the world's.
    void Rotate(const Vec3& degrees, bool inWorld = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = axis::Up);

    Transform* Parent() const;
    /// Moves the object under `parent` (null: the scene's top level). With `keepWorldPose` its world pose stays.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A descendant by a path of names separated by '/', searched among active and inactive objects alike.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Grows whenever the world pose changes, by a write here or above. Lets systems notice teleports.
    uint64_t Revision() const {
        if (_dirty) UpdateWorld();
        return _revision;
    }

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    SceneObject& _owner;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1.0f};
    mutable Mat4 _world{1.0f};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable bool _dirty = false;
    mutable uint64_t _revision = 0;  ///< counts the world poses worked out
};

}  // namespace engine

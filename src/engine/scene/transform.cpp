/*
 * Stores a local pose per object and derives the world matrix and rotation from it on demand.
 * Local setters mark the object and its descendants dirty; world setters first convert their input
 * to the parent's space and then go through the local ones. Reading a world position, rotation or
 * matrix brings dirty ancestors up to date first and caches the result. SetParent also moves the
 * owning pointer between child lists and a scene's roots.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void Transform::MarkDirty() {
    // A dirty transform has only dirty transforms below it: working out a world pose works out its parent's first,
    // so none below is clean while this one is not.
    if (_dirty) return;
    _dirty = true;
    for (const auto& child : _owner._children) child->_transform.MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    Mat4 local = Compose(_localPosition, _localRotation, _localScale);
    if (const SceneObject* parent = _owner._parent) {
        _world = parent->_transform.LocalToWorld() * local;
        // The rotation is kept beside the matrix so that it can be read without taking scale out
        // again; normalising stops rounding error from growing down a deep hierarchy.
        _worldRotation = glm::normalize(parent->_transform.Rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
    // Counts rebuilds rather than writes: three SetLocalPosition calls followed by one Position
    // call raise it by 1.
    ++_revision;
}

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vec3 Transform::LossyScale() const {
    Vec3 scale = _localScale;
    for (const SceneObject* parent = _owner._parent; parent; parent = parent->_parent)
        scale *= parent->_transform._localScale;
    return scale;
}

void Transform::SetPosition(const Vec3& position) {
    const SceneObject* parent = _owner._parent;
    // A parent at (10, 0, 0), unrotated and with scale 2, turns world (14, 0, 0) into local (2, 0,
    // 0).
    SetLocalPosition(parent ? parent->_transform.InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    const SceneObject* parent = _owner._parent;
    SetLocalRotation(parent ? glm::inverse(parent->_transform.Rotation()) * rotation : rotation);
}

void Transform::SetPose(const Vec3& position, const Quat& rotation) {
    const SceneObject* parent = _owner._parent;
    if (!parent) {
        SetLocalPose(position, rotation);
        return;
    }
    SetLocalPose(parent->_transform.InverseTransformPoint(position),
                 glm::inverse(parent->_transform.Rotation()) * rotation);
}

// The reference is to the cache: its contents change when a later read works out a new pose.
const Mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _world;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::TransformPoint(const Vec3& point) const {
    return Vec3(LocalToWorld() * Vec4(point, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    // Undo position, rotation and scale in turn; a zero scale axis maps to 0 rather than infinity.
    Vec3 local = glm::inverse(Rotation()) * (point - Position());
    Vec3 scale = LossyScale();
    return {scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
            scale.z != 0 ? local.z / scale.z : 0};
}

Vec3 Transform::TransformVector(const Vec3& vector) const {
    return Vec3(LocalToWorld() * Vec4(vector, 0.0f));
}

// Same steps as InverseTransformPoint without subtracting the position, so the result does not
// depend on where the object is.
Vec3 Transform::InverseTransformVector(const Vec3& vector) const {
    Vec3 local = glm::inverse(Rotation()) * vector;
    Vec3 scale = LossyScale();
    return {scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
            scale.z != 0 ? local.z / scale.z : 0};
}

void Transform::Translate(const Vec3& offset, bool inWorld) {
    // TransformDirection turns the offset without scaling it, so a local step of 1 moves 1 world
    // unit whatever the object's scale.
    SetPosition(Position() + (inWorld ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vec3& degrees, bool inWorld) {
    Quat delta = Euler(degrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (inWorld)
        SetRotation(delta * Rotation());
    else
        SetLocalRotation(_localRotation * delta);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axisOfTurn, float degrees) {
    Vec3 axisUnit = NormalizedOrZero(axisOfTurn);
    if (axisUnit == Vec3(0.0f)) return;
    Quat turn = glm::angleAxis(degrees * kDegToRad, axisUnit);
    // The offset from the pivot is turned and added back: from (2, 0, 0), half a turn about Y
    // around (1, 0, 0) ends at (0, 0, 0).
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

Transform* Transform::Parent() const {
    return _owner._parent ? &_owner._parent->_transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    SceneObject& object = _owner;
    SceneObject* newParent = parent ? &parent->_owner : nullptr;
    if (newParent == object._parent) return;
    // Walking up from the new parent also catches the object itself, and throws before anything
    // has changed.
    for (SceneObject* walk = newParent; walk; walk = walk->_parent)
        if (walk == &object) throw std::invalid_argument("'" + object.Name() + "' cannot become its own descendant");

    // Read while the old parent link still stands, since these values are derived through it.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();

    // Detach: take ownership away from the old parent or scene.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* oldParent = object._parent) {
        auto& siblings = oldParent->_children;
        auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        // Moving the pointer out first leaves an empty one for erase, which would otherwise
        // destroy the object.
        owned = std::move(*found);
        siblings.erase(found);
    } else if (object._scene) {
        owned = object._scene->Release(object);
    }
    if (!owned) throw std::logic_error("'" + object.Name() + "' is owned by nothing");

    bool wasActive = object._activeInHierarchy;
    object._parent = newParent;
    ++SceneObject::_structureRevision;
    if (newParent) {
        newParent->_children.push_back(std::move(owned));
        object._scene = newParent->_scene;
    } else {
        Scene* scene = object._scene;
        if (!scene) throw std::logic_error("'" + object.Name() + "' has no scene to return to");
        scene->_roots.push_back(std::move(owned));
    }
    object.PropagateScene();

    if (keepWorldPose) {
        Vec3 parentScale = newParent ? newParent->_transform.LossyScale() : Vec3(1.0f);
        // World scale is the product down the chain, so dividing gives the local part: 6 under a
        // parent of 3 becomes 2.
        _localScale = {parentScale.x != 0 ? scale.x / parentScale.x : 0,
                       parentScale.y != 0 ? scale.y / parentScale.y : 0,
                       parentScale.z != 0 ? scale.z / parentScale.z : 0};
        MarkDirty();
        SetPose(position, rotation);
    } else {
        MarkDirty();
    }
    // Comes last, with the state from before the move, so that whatever it sets off finds the new
    // parent and pose in place.
    object.RefreshActive(wasActive);
}

int Transform::ChildCount() const {
    return static_cast<int>(_owner._children.size());
}

Transform& Transform::Child(int index) const {
    return CheckedAt(_owner._children, index, "child index")->_transform;
}

int Transform::SiblingIndex() const {
    const SceneObject* parent = _owner._parent;
    // An object with neither parent nor scene searches its own children, where it cannot be, and
    // so falls through to 0.
    const auto& siblings = parent ? parent->_children : (_owner._scene ? _owner._scene->_roots : _owner._children);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &_owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* parent = _owner._parent;
    if (!parent && !_owner._scene) return;
    auto& siblings = parent ? parent->_children : _owner._scene->_roots;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto moved = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The target is the final index: moving A to 2 in A B C D leaves B C D, then B C A D.
    siblings.insert(siblings.begin() + to, std::move(moved));
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = _owner.FindChild(path);
    return found ? &found->_transform : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the object itself, so a transform counts as a child of itself.
    for (const SceneObject* walk = &_owner; walk; walk = walk->_parent)
        if (&walk->_transform == &ancestor) return true;
    return false;
}

}  // namespace engine

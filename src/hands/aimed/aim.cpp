/*
 * Moves an aim target inside a box, from either a world point or a drag offset. A drag has two
 * steps: SaveLocalPos stores the start, then TranslateFromSavedPos adds the whole offset to it and
 * clamps the result. Both ways of moving set _lastPos, the point from which the next direction is
 * measured.
 */
#include "hands/aimed/aim.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace hands {
namespace {

constexpr float kDirectionThreshold = 0.07f;  ///< Of the box's width.

}  // namespace

void Aim::Describe(engine::Fields& fields) {
    fields.Required("target", _target);
    fields.Required("radius", _radius);
}

engine::Transform& Aim::Target() const {
    return _target->Transform();
}

engine::Vec3 Aim::TargetPosition() const {
    return Target().Position();
}

engine::Vec3 Aim::LocalTargetPosition() const {
    return Target().LocalPosition();
}

void Aim::SetTargetDirection(const engine::Vec3& direction) {
    float length = glm::length(direction);
    // Near-zero vectors become zero, as dividing by such a length would give huge or NaN parts.
    _targetDirection = length > 0.00001f ? direction / length : engine::Vec3(0);
}

void Aim::SetWorldPosition(const engine::Vec3& worldPos) {
    engine::Vec3 local = ClampByRadius(Transform().InverseTransformPoint(worldPos));
    Target().SetLocalPosition(local);
    _lastPos = local;
    SetTargetDirection({0, -1, 0});
}

engine::Vec3 Aim::ClampByRadius(const engine::Vec3& pos) const {
    return glm::clamp(pos, -_radius, _radius);
}

void Aim::SaveLocalPos() {
    _savedPos = Target().LocalPosition();
}

void Aim::TranslateFromSavedPos(const engine::Vec3& translation) {
    engine::Vec3 local = ClampByRadius(_savedPos + translation);
    Target().SetLocalPosition(local);
    engine::Vec3 moved = local - _lastPos;
    // A small move leaves _lastPos alone, so slow drags add up: with _radius.x 1, two moves of 0.1
    // the same way give 0.05, skipped, then 0.1, taken.
    if (glm::length(moved) / (2 * _radius.x) <= kDirectionThreshold) return;
    SetTargetDirection(moved);
    _lastPos = local;
}

engine::Vec3 Aim::GetNormalizedTargetPosition() const {
    engine::Vec3 local = Target().LocalPosition();
    return {local.x / _radius.x, local.y / _radius.y, 0};
}

}  // namespace hands

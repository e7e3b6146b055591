#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace hands {

/// The aim target of an aimed hand: a child object kept inside a box about the aim's own object. Positions are
/// in the aim's local space unless they say world.
class Aim final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// World position of the target.
    engine::Vec3 TargetPosition() const;
    engine::Vec3 LocalTargetPosition() const;
    /// Unit direction of the last move larger than 0.07 box widths; (0, 0, 0) when set to a zero vector.
    const engine::Vec3& TargetDirection() const { return _targetDirection; }
    void SetTargetDirection(const engine::Vec3& direction);
    /// Half extents of the box.
    const engine::Vec3& Radius() const { return _radius; }

    /// Puts the target at the world point clamped into the box and points the direction down.
    void SetWorldPosition(const engine::Vec3& worldPos);
    engine::Vec3 ClampByRadius(const engine::Vec3& pos) const;
    /// Remembers where the target is, as the start of a drag.
    void SaveLocalPos();
    /// Target = the saved position plus `translation`, clamped into the box.
    void TranslateFromSavedPos(const engine::Vec3& translation);
    /// The target over the box's half extents, in x and y; z is 0.
    engine::Vec3 GetNormalizedTargetPosition() const;

private:
    engine::Transform& Target() const;

    engine::Ref<engine::SceneObject> _target;
    engine::Vec3 _radius{1};
    engine::Vec3 _targetDirection{0, -1, 0};
    engine::Vec3 _savedPos{0};
    engine::Vec3 _lastPos{0};
};

}  // namespace hands

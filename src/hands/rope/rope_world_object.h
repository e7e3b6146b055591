#pragma once

#include "engine/content/fields.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class RopeCollider;
class RopeRigidBody;
class SceneObject;
}  // namespace engine

namespace hands {

/// The rope colliders and rope rigid bodies of one world object (a trap, a box, a barrel, a glass wall), switched
/// together. The lists are taken once, from the object and its active children, and are not refreshed.
class RopeWorldObject {
public:
    RopeWorldObject() = default;
    explicit RopeWorldObject(const engine::SceneObject& worldObject);

    /// Content form: the two lists, by reference.
    void Describe(engine::Fields& fields);

    void Activate() { SwitchState(true); }
    void Deactivate() { SwitchState(false); }
    /// Colliders first, then bodies; a component already in the wanted state is left alone.
    void SwitchState(bool enabled);

    const std::vector<engine::Ref<engine::RopeCollider>>& Colliders() const { return colliders; }
    const std::vector<engine::Ref<engine::RopeRigidBody>>& RigidBodies() const { return rbs; }

private:
    std::vector<engine::Ref<engine::RopeCollider>> colliders;
    std::vector<engine::Ref<engine::RopeRigidBody>> rbs;
};

}  // namespace hands

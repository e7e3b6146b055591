#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

namespace engine {
class BoxCollider;
class RigidBody;
class RopeStrand;
class SceneObject;
}  // namespace engine

namespace hands {

/// Lets the debug panel resize a rope hand's grab box and show a copy of it. Its object hides itself when made;
/// it keeps listening and watching while hidden.
class GrabAreaChanger final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    /// The box grows forward from the hand: `size` in metres, centred at half its depth.
    void OnResizeGrabArea(engine::Vec3 size);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    /// Follows the debug option that shows the copy, once a frame.
    void OnSystemUpdate(float deltaTime) override;
    void PlaceVisualizer();

    engine::Ref<engine::BoxCollider> grabAreaCollider;
    engine::Ref<engine::SceneObject> grabVisualizerTr;
    engine::Ref<engine::SceneObject> grabVisualizer;
    bool watching = false;
    bool shown = false;  ///< The option's value at the last poll.
};

/// A keyboard rig for trying the rope without touch: W, A, S and D push a body along the world axes, and W and
/// S lengthen and shorten a rope.
class TestControlls final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnFixedUpdate(float deltaTime) override;

    float acceleration = 50;  ///< m/s² at full push.
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::RopeStrand> cursor;
    engine::Ref<engine::RopeStrand> rope;
    float ropeChangeSpeed = 0;  ///< Metres a second.
};

}  // namespace hands

#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_events.h"

namespace ui {

/// Turns a preview model about its own up axis while the player drags across the area this component sits on.
/// The rotation the model had when it became the target is the one a reset returns to.
class ObjectRotator final : public engine::Component, public engine::DragHandler {
public:
    void Describe(engine::Fields& fields) override;

    /// The target's local rotation at this moment becomes the reset rotation; without an object, no target.
    void SetTarget(engine::SceneObject* newTarget);
    void ResetToStartRotation();
    engine::SceneObject* Target() const { return target.TryGet(); }

    void OnBeginDrag(engine::PointerEvent& /*event*/) override {}
    /// Degrees: rotationSpeed x horizontal pixels of the drag x the frame's unscaled seconds.
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& /*event*/) override {}

private:
    void OnCreate() override;

    float rotationSpeed = 20;  ///< Degrees per pixel per second.
    engine::Ref<engine::SceneObject> target;
    engine::Quat startRotation{1, 0, 0, 0};
    bool hasTarget = false;
};

}  // namespace ui

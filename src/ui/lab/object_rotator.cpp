/*
 * Turns a preview model by horizontal drags and can return it to the rotation recorded when it
 * became the target.
 */
#include "ui/lab/object_rotator.h"

#include "engine/core/time.h"

namespace ui {

void ObjectRotator::Describe(engine::Fields& fields) {
    fields.Optional("rotationSpeed", rotationSpeed);
    fields.Optional("target", target);
}

void ObjectRotator::OnCreate() {
    hasTarget = static_cast<bool>(target);
    // Covers a target assigned in the content; later ones come through SetTarget.
    if (hasTarget) startRotation = target->Transform().LocalRotation();
}

void ObjectRotator::SetTarget(engine::SceneObject* newTarget) {
    target = newTarget;
    hasTarget = newTarget != nullptr;
    if (newTarget) startRotation = newTarget->Transform().LocalRotation();
}

void ObjectRotator::ResetToStartRotation() {
    if (auto* model = target.TryGet()) model->Transform().SetLocalRotation(startRotation);
}

void ObjectRotator::OnDrag(engine::PointerEvent& event) {
    auto* model = target.TryGet();
    if (!model) return;
    // At speed 20, a 10-pixel move in a 0.02-second frame turns the model by 4 degrees.
    float degrees = rotationSpeed * event.delta.x * engine::Time::UnscaledDelta();
    model->Transform().Rotate(engine::Vec3(0, degrees, 0));
}

}  // namespace ui

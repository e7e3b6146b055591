/*
 * Spends health on hits and, when none is left, sets a latch and runs the object's own action
 * once, until a reset arms it again. Element damage is scaled first and then goes through the
 * one-argument TakeDamage, so one method decides on activation. Creation fills the health before
 * it subscribes to the hub and to the optional visibility component; destruction drops both
 * subscriptions before the derived hook runs.
 */
#include "enemies/objects/interactable_object.h"

#include "data/hub.h"
#include "enemies/fx/feedback.h"
#include "enemies/objects/tracking.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene_object.h"

namespace enemies {

using data::Hub;

void ObjectVisibility::Describe(engine::Fields& fields) {
    fields.Optional("_renderer", _renderer);
}

void ObjectVisibility::OnCreate() {
    engine::Renderable* renderable = dynamic_cast<engine::Renderable*>(_renderer.TryGet());
    // An unset reference, or one to a component that is no Renderable, falls back to the
    // renderable on this object; with neither, this component reports no visibility change.
    if (!renderable) renderable = GetComponent<engine::Renderable>();
    if (!renderable) return;
    renderable->BecameVisible.Add(this, &ObjectVisibility::OnBecameVisible);
    renderable->BecameInvisible.Add(this, &ObjectVisibility::OnBecameInvisible);
}

void ObjectVisibility::OnDestroy() {
    VisibilityChangedTo.Clear();
}

void InteractableObject::Describe(engine::Fields& fields) {
    fields.Optional("_maxHealth", _maxHealth);
    fields.Optional("_damageSettings", _damageSettings);
    fields.Optional("_isSticky", _isSticky);
    fields.Optional("objectVisibility", objectVisibility);
}

void InteractableObject::OnCreate() {
    _transform = &Owner().Transform();
    ResetToInitialState();
    OnAwake();
}

void InteractableObject::OnAwake() {
    Hub::PlatformChangeStart.Add(this, &InteractableObject::OnPlatformChangeStart);
    if (ObjectVisibility* visibility = objectVisibility.TryGet()) {
        hasObjectVisibility = true;
        visibility->VisibilityChangedTo.Add(this, &InteractableObject::OnVisibilityChangedTo);
    }
}

void InteractableObject::OnDestroy() {
    foundation::PoolingExt::RemoveFromPool(*this);
    if (hasObjectVisibility)
        if (ObjectVisibility* visibility = objectVisibility.TryGet())
            visibility->VisibilityChangedTo.Remove(this, &InteractableObject::OnVisibilityChangedTo);
    Hub::PlatformChangeStart.Remove(this, &InteractableObject::OnPlatformChangeStart);
    OnDestroyEvent();
}

void InteractableObject::ResetToInitialState() {
    _isActivated = false;
    _currentHealth = _maxHealth;
}

void InteractableObject::TakeDamage(float damage) {
    if (_isActivated) return;
    _currentHealth -= damage;
    if (_currentHealth > 0) return;
    // The latch goes up before Activate, so a hit that the action itself causes returns at the
    // top. With health 1, a hit of 0.5 leaves 0.5 and a second one reaches 0 and activates.
    _isActivated = true;
    Activate();
    VibrateMedium();
    Hub::InteractableObjectDestroyed.Raise(engine::Ref<InteractableObject>(this));
}

void InteractableObject::TakeDamage(float damage, const Element& element) {
    TakeDamage(damage * _damageSettings.GetMultiplier(element));
}

void InteractableObject::TakeDamage(float damage, const Element& element, float /*fxPower*/) {
    TakeDamage(damage, element);
}

void InteractableObject::Commission() {
    TrackDynamicObject(*this);
    Owner().SetActive(true);
}

void InteractableObject::Decommission() {
    // An element that is not commissioned must not be handed back to the pool again.
    if (!_isCommissioned) return;
    StopTrackingDynamicObject(*this);
    ResetToInitialState();
    Owner().SetActive(false);
    foundation::PoolingExt::ReturnToPool(*this);
}

engine::Routine InteractableObject::DoWaitDo(float duration, std::function<void()> onStart,
                                             std::function<void()> onComplete) {
    if (onStart) onStart();
    float timer = duration;
    // A duration of 0 or less waits no frame. With 0.05 s and frames of 0.02 s the timer goes
    // 0.03, 0.01, -0.01, so three frames pass before onComplete.
    while (timer > 0) {
        timer -= engine::Time::Delta();
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
}

}  // namespace enemies

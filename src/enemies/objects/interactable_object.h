#pragma once

#include "data/elements.h"
#include "enemies/damage_contracts.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"

#include <functional>

namespace levels {
class ControlPoint;
}

namespace enemies {

/// Tells whether its object's renderer is on screen.
class ObjectVisibility final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Event<bool> VisibilityChangedTo;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBecameVisible() { VisibilityChangedTo.Raise(true); }
    void OnBecameInvisible() { VisibilityChangedTo.Raise(false); }

    engine::Ref<engine::Component> _renderer;
};

/// The base of every trap and pickup on a platform. It has health; when a hit, a thrown enemy or object, a lever
/// or a hand empties it, it is activated: its kind's action runs once, the phone vibrates and the hub hears of it.
class InteractableObject : public engine::Component,
                           public IHealth,
                           public IDamagable,
                           public foundation::IGenericPoolElement {
public:
    void Describe(engine::Fields& fields) override;

    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }

    IHealth* Target() override { return this; }
    TargetType Type() const override { return TargetType::Obstacle; }
    bool CanDie() const override = 0;
    /// Ignored once activated; at 0 or below it activates.
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const Element& element) override;
    void TakeDamage(float damage, const Element& element, float fxPower) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void Heal(float healValue) override { _currentHealth += healValue; }
    void ApplyCondition(const data::Condition&) override {}
    void ApplyConditions(std::span<const data::Condition>) override {}

    /// The control point switches its objects at set-up, after settling, at start and on arrival; every kind
    /// returns normally.
    virtual void SwitchToKinematicState(bool state, bool switchRopePhysics) = 0;
    virtual void ResetToInitialState();

    bool IsActivated() const { return _isActivated; }
    bool IsSticky() const { return _isSticky; }
    const engine::Ref<levels::ControlPoint>& TargetPoint() const { return _targetPoint; }
    void SetTargetPoint(engine::Ref<levels::ControlPoint> point) { _targetPoint = point; }

    // Pooled element.
    int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(int32_t value) override { _poolRef = value; }
    bool IsAvailable() const override { return true; }
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool value) override { _isCommissioned = value; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool value) override { _usesAutoPool = value; }
    void Commission() override;
    void Decommission() override;
    engine::SceneObject& GameObject() override { return Owner(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// The kind's own creation step; the base hears platform changes and visibility.
    virtual void OnAwake();
    virtual void OnVisibilityChangedTo(bool isVisible) = 0;
    virtual void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) = 0;
    virtual void OnDestroyEvent() {}
    /// The kind's action.
    virtual void Activate() = 0;
    /// Runs `onStart`, waits `duration` seconds of frames, runs `onComplete`.
    engine::Routine DoWaitDo(float duration, std::function<void()> onStart, std::function<void()> onComplete);
    void SetActivated(bool activated) { _isActivated = activated; }
    void SetCurrentHealth(float health) { _currentHealth = health; }
    const data::DamageSettings& DamageSettings() const { return _damageSettings; }
    engine::Transform* CachedTransform() const { return _transform; }

    float _maxHealth = 1.0f;

private:
    data::DamageSettings _damageSettings;
    bool _isSticky = false;
    engine::Ref<ObjectVisibility> objectVisibility;
    bool _isActivated = false;
    engine::Ref<levels::ControlPoint> _targetPoint;
    engine::Transform* _transform = nullptr;
    bool hasObjectVisibility = false;
    float _currentHealth = 0;
    int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

}  // namespace enemies

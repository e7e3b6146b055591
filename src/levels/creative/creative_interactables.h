#pragma once

#include "data/elements.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Ragdoll;
class Template;
}  // namespace engine

namespace enemies {
class Enemy;
}

namespace hands {
class BeamFX;
}

namespace levels {

/// Something in the creative scene that a delayed activator sets off.
class CreativeInteractable : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("_damageSettings", _damageSettings); }

    virtual void Interact() = 0;
    bool IsActivated() const { return _isActivated; }
    void SetIsActivated(bool activated) { _isActivated = activated; }

protected:
    data::DamageSettings _damageSettings;

private:
    bool _isActivated = false;
};

/// Sets off an interactable `delay` seconds after it is switched on, then switches itself off. It waits switched
/// off from its creation until a run switches it on.
class ActivatorWithDelay final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    float delay = 0;  ///< Seconds.
    engine::Ref<CreativeInteractable> iObject;
    float delayPassed = 0;  ///< Seconds.
};

/// A tower that shocks each listed enemy with a beam from its top for the length of its condition, once set off.
class CreativeElectricityTower final : public CreativeInteractable, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Only the first call acts; with no enemies it only marks the tower activated.
    void Interact() override;
    /// Stops the shock and lets the tower be set off again.
    void ResetToInitialState();
    bool IsShocking() const { return !_beams.empty(); }

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDestroy() override;
    void Activate();
    void StopShock();

    data::Condition _condition{{}, 3.0f, 0.0f, 15.0f, true, false};
    std::vector<engine::Ref<enemies::Enemy>> enemies;
    engine::Ref<engine::SceneObject> _rayOrigin;
    engine::Ref<engine::Template> _beamPrefab;
    engine::Ref<engine::AudioSource> _sound;
    std::vector<engine::Ref<hands::BeamFX>> _beams;
    float _timer = 0;  ///< Seconds.
};

/// A trigger that knocks over each enemy that runs into it, the same one only once in a row.
class CreativePushEnemy final : public engine::Component, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;

private:
    void Push(enemies::Enemy& enemy);

    engine::Vec3 pushforce{0.0f};
    float force = 0;
    bool pushForward = false;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    bool hideAfterInteraction = false;
    engine::Ref<enemies::Enemy> lastEnemy;
};

/// Lets a scene event turn a ragdoll dead. An animator on the same object calls Switch from its clips' events
/// named "Switch".
class SwitchRagdollToDead final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Switch();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClipEvent(const std::string& name);

    engine::Ref<engine::Ragdoll> ragdoll;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace levels

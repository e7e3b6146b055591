#pragma once

#include "data/elements.h"
#include "enemies/objects/interactable_object.h"
#include "foundation/update_system.h"

#include <vector>

namespace foundation {
class Rotator;
}

namespace enemies {

/// Activated, it spins and blows for `_duration` seconds: at every physics step it hurts each damage target of its
/// point with its element and pushes it along the fan's facing, lifting enemies' lower bodies and tumbling loose
/// objects. Traps of the point are among the targets and take its damage too.
class Fan final : public InteractableObject, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    void SwitchToKinematicState(bool, bool) override {}
    /// The base reset, then the blades stop.
    void ResetToInitialState() override;
    bool IsBlowing() const { return _timer > 0; }
    const engine::Vec3& TorqueVector() const { return _torqueVector; }
    void OnSystemFixedUpdate(float deltaTime) override;

private:
    void OnDisable() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;
    void PushEnemy(class Enemy& enemy) const;

    float _duration = 10.0f;  ///< Seconds.
    engine::Ref<data::Symbol> _element;
    float _damage = 0;  ///< A second.
    float _pushForce = 25.0f;
    float _torque = 25.0f;
    float _ragdollPushForce = 100.0f;
    float _ragdollFlyForce = 100.0f;
    engine::Ref<foundation::Rotator> _rotator;
    float _timer = 0;
    std::vector<const IHealth*> _damagedTargets;
    engine::Vec3 _ragdollForceVector{0.0f};
    engine::Vec3 _forceVector{0.0f};
    engine::Vec3 _torqueVector{0.0f};
};

}  // namespace enemies

#pragma once

#include "data/hands.h"
#include "engine/physics/physics_types.h"
#include "hands/aimed/aim_fire.h"
#include "hands/aimed/aim_hand.h"

#include <array>

namespace enemies {
class IHealth;
}

namespace hands {

class CastDetector;

/// An aimed hand that hits everything its cast finds while the finger is down: each damageable target takes the
/// hand's element damage and condition once a physics step, and loose bodies and ragdoll bones are pushed. In
/// additional mode it casts one ray toward the aim target instead and picks up the first free enemy it meets.
class AreaHand : public AimHand {
public:
    static constexpr int kBufferSize = 16;

    void Describe(engine::Fields& fields) override;

    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim, float dt) override;
    void TakeAim(Aim& aim, float dt) override;
    const data::AimedHandConfig& Config() const override;
    const data::AreaHandConfig& AreaConfig() const { return *_config; }

    /// Newtons on a ragdoll bone along the hand's forward axis, and upward.
    virtual float RagdollPushForce() const;
    virtual float RagdollFlyForce() const;
    /// Shows or hides the attack effects.
    virtual void ToggleFX(bool state);

    CastDetector& Detector() const;
    /// Hits the last cast wrote.
    int BufferAmount() const { return _bufferAmount; }
    /// The hand's forward axis at the last cast, world.
    const engine::Vec3& CastDirection() const { return _direction; }
    /// Unit direction of the last pick-up ray, world.
    const engine::Vec3& Direction() const { return _rayDirection; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Last in enabling and disabling the hand.
    virtual void OnEnableEvent() {}
    virtual void OnDisableEvent() {}
    /// Damage, then a push or, in additional mode, a pick-up.
    virtual void OnHit(const engine::RaycastHit& hit, float dt);
    virtual void TryPush(const engine::RaycastHit& hit, float dt);
    /// After damage to an enemy; kinds add their element's effect.
    virtual void OnHitEnemy(enemies::Enemy& /*enemy*/, float /*dt*/) {}
    void Damage(engine::Collider& collider, float dt);
    /// The force and torque on a loose rigid body that is not an enemy's bone.
    void PushBody(engine::RigidBody& body) const;

    void OnCreate() override;

    engine::Ref<data::AreaHandConfig> _config;

private:
    void PickUpRayStep(Aim& aim, float dt);

    engine::Ref<CastDetector> _detector;
    AimFire _fire;
    std::array<engine::RaycastHit, kBufferSize> _buffer{};
    int _bufferAmount = 0;
    engine::Vec3 _direction{0};
    // Targets damaged in this step: at most one for each hit of the cast.
    std::array<const enemies::IHealth*, kBufferSize> _damagedTargets{};
    int _damagedCount = 0;
    engine::Vec3 _rayDirection{0};
};

/// Tuning of the fire hand: fire power per second on what it hits.
class FireHandConfig final : public data::AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float FirePerSecond() const { return _firePerSecond; }

private:
    float _firePerSecond = 0.3f;
};

/// Tuning of the cremation hand: fire power per second, and the health share at or below which it dissolves.
class CremationHandConfig final : public data::AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float FirePerSecond() const { return _firePerSecond; }
    float HealthToDissolve() const { return _healthToDissolve; }

private:
    float _firePerSecond = 0.3f;
    float _healthToDissolve = 0.25f;
};

/// Sets what it hits on fire.
class FireHand final : public AreaHand {
protected:
    void OnHitEnemy(enemies::Enemy& enemy, float dt) override;
};

/// Sets what it hits on fire and burns away an enemy whose health share falls to the configured level.
class CremationHand final : public AreaHand {
protected:
    void OnHitEnemy(enemies::Enemy& enemy, float dt) override;
};

}  // namespace hands

#pragma once

#include "engine/physics/physics_types.h"
#include "hands/aimed/aim_fire.h"
#include "hands/aimed/aim_hand.h"

namespace data {
class BeamHandConfig;
class DarkHandConfig;
class GlassHandConfig;
class IceHandConfig;
}  // namespace data

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace foundation {
class LoopSoundPlayer;
}

namespace hands {

class ParticleFX;

/// What a beam's ray met.
struct BeamHit {
    engine::Collider* collider = nullptr;
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
    float distance = 0;
};

/// An aimed hand that casts one ray from its origin toward the aim target at every physics step while the finger
/// is down: the first collider it meets takes the hand's element damage and conditions and is pushed along the
/// origin's forward axis, and the beam effect runs to the hit point or to the ray's full length. In additional mode
/// the ray picks up the first free enemy it meets instead of pushing.
class BeamHand : public AimHand {
public:
    void Describe(engine::Fields& fields) override;

    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim, float dt) override;
    void TakeAim(Aim& aim, float dt) override;
    const data::AimedHandConfig& Config() const override;
    const data::BeamHandConfig& BeamConfig() const;

    /// Shows or hides the beam effects.
    virtual void ToggleFX(bool state);
    /// Unit direction of the last ray, world.
    const engine::Vec3& Direction() const { return _direction; }
    /// Where the beam starts, in the world.
    engine::Vec3 RayOriginPosition() const;
    /// Metres.
    float MaxDistance() const { return _maxDistance; }

protected:
    /// Damage, then a push or, in additional mode, a pick-up.
    virtual void OnHitCollider(const BeamHit& hit, const engine::Vec3& dir, float dt);
    /// After damage to an enemy; kinds add their element's effect.
    virtual void OnHitEnemy(enemies::Enemy& enemy, float dt);
    virtual void TryPush(engine::Collider& collider, const engine::Vec3& dir, const engine::Vec3& point, float dt);
    /// Pushes a big enemy lying without balance; nothing for the plain beam.
    virtual void PushFallenBigEnemy(enemies::EnemyBone& bone, const engine::Vec3& point);
    void Damage(engine::Collider& collider, float dt);

    engine::Ref<data::BeamHandConfig> _config;

private:
    void OnCreate() override;
    /// Sparks and the sizzle where the beam meets something, none when it meets nothing.
    void ShowImpact(const BeamHit* hit);

    engine::Ref<engine::SceneObject> _rayOrigin;
    float _maxDistance = 25;  ///< Metres.
    engine::LayerMask _layers = engine::kAllLayers;
    AimFire _fire;
    engine::Vec3 _direction{0};
    // The beam's touches beyond the loop: a sound as it starts and stops, and sparks and a sizzle where it hits.
    engine::Ref<engine::AudioSource> _startSound;
    engine::Ref<engine::AudioSource> _stopSound;
    engine::Ref<ParticleFX> _impactFX;
    engine::Ref<foundation::LoopSoundPlayer> _impactSound;
    bool _impactShown = false;
};

/// Dissolves an enemy whose health share falls to the configured level.
class DarkHand final : public BeamHand {
protected:
    void OnHitEnemy(enemies::Enemy& enemy, float dt) override;
};

/// Turns what it hits to glass, at a second rate in additional mode.
class GlassHand final : public BeamHand {
protected:
    void OnHitEnemy(enemies::Enemy& enemy, float dt) override;
};

/// Freezes what it hits.
class IceHand final : public BeamHand {
protected:
    void OnHitEnemy(enemies::Enemy& enemy, float dt) override;
};

/// Leaves water pools where the beam hits flat ground, and knocks over big enemies that have lost their balance.
class WaterHand final : public BeamHand {
public:
    void Describe(engine::Fields& fields) override;
    bool IsGround(int layer) const;

protected:
    void OnHitCollider(const BeamHit& hit, const engine::Vec3& dir, float dt) override;
    void PushFallenBigEnemy(enemies::EnemyBone& bone, const engine::Vec3& point) override;

private:
    engine::LayerMask _groundLayers = 0;
    engine::Ref<engine::Template> _waterPoolFX;
    float _fxInterval = 0.3f;  ///< Seconds.
    float _fxLastTime = 0;     ///< Seconds of game time.
};

}  // namespace hands

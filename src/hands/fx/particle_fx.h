#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace hands {

/// A group of particle systems played as one effect, the game's only particle effect component.
///
/// Pooled: the pool's hand-out restarts it and, while its disappear flag is on, it goes back to its pool after its
/// lifetime. Placed in a scene: PlayInstance restarts it and, with the flag on, stops it after its lifetime; the
/// object stays active. The countdown runs on the update loop's scaled clock, so it stands still at time scale 0.
/// Content: {"lifeTime": 2, "disappear": true, "particleSystems": ["Sparks", "Glow"]}; without a list, every
/// particle system under the object plays.
class ParticleFX final : public foundation::PooledObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// The transform the effect is placed by; its own object's unless content names another.
    engine::Transform& EffectTransform() const;
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }
    void SetParticleSystems(std::vector<engine::Ref<engine::ParticleSystem>> systems);
    /// Any of its systems is emitting.
    bool IsPlaying() const;
    /// Seconds of one play.
    float LifeTime() const { return _lifeTime; }
    bool Disappears() const { return _disappear; }
    /// Seconds left of the running countdown.
    float TimeLeft() const { return _timeLeft; }

    /// World placement of the effect transform.
    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    /// Under `parent` (null: the scene's top level), keeping its world placement.
    void SetParent(engine::Transform* parent);

    /// Plays every system, keeping particles already alive.
    void Play();
    /// Clears and plays every system, in order.
    void Restart();
    /// No new particles; live ones finish.
    void Stop();

    /// For an effect placed in a scene: restarts it and, with the disappear flag on, stops it after its lifetime.
    void PlayInstance();
    void StopInstance() { Stop(); }

    /// Switching off drops a running countdown; switching on starts none until the next hand-out or PlayInstance.
    void SwitchDisappearState(bool newState);
    /// With the flag on, starts the countdown afresh.
    void ActivateDisappear();
    /// Pauses the countdown.
    void DeactivateDisappear();

    /// Handed out by the pool: tracked as a level object, activated, restarted and counting down.
    void Commission() override;
    /// Only while handed out: untracked, deactivated and back in its pool.
    void Decommission() override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;
    void StartCountdown();
    void StopCountdown();

    bool _disappear = true;
    float _lifeTime = 2;  ///< Seconds.
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    engine::Ref<engine::SceneObject> _transform;
    float _timeLeft = 0;  ///< Seconds.
    bool _isPlayingInstance = false;
    bool _counting = false;
};

/// Fits one particle system's lifetime to a distance, so that what it emits at one end dies at the other.
class ParticleSetup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Start lifetime = distance / the largest start speed, in seconds; the start speed must be above 0.
    void SetDistance(float distance);

private:
    engine::Ref<engine::ParticleSystem> _system;
};

/// ParticleSetup for several systems.
class ParticleGroupSetup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetDistance(float distance);
    std::vector<engine::Ref<engine::ParticleSystem>>& Particles() { return _particles; }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

/// Start lifetime of `system` = distance / its largest start speed.
void FitLifetimeToDistance(engine::ParticleSystem& system, float distance);

}  // namespace hands

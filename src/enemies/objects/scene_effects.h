#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
class TweenAnimation;
class VirtualCamera;
struct Particle;
}  // namespace engine
namespace foundation {
class AudioEvent;
}
namespace hands {
class ParticleFX;
}

namespace enemies {

/// Shakes the camera when a rope hand smashes what it holds on the ground.
class CameraShakeFX final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("shakeAnim", shakeAnim); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCameraShake();

    engine::Ref<engine::TweenAnimation> shakeAnim;
};

/// A level's finish show: at the finish it brings in a character and a camera, and after `_particlesDelay` seconds a
/// win sound and particles.
class FinishAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Play();

private:
    void OnCreate() override;
    void OnDestroy() override;
    engine::Routine Celebrate();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _character;
    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<foundation::AudioEvent> _winSound;
    float _particlesDelay = 0.5f;  ///< Seconds of game time.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

/// Pulls the live particles of an effect towards a target each frame; a timed play ends by itself and tells its
/// listeners once, also when its object was switched off meanwhile.
class FlyingToTargetParticlesFX final : public engine::Component, public foundation::IUpdatable {
public:
    /// Particles beyond this many in one system are left where they are.
    static constexpr std::size_t kPulledParticles = 200;

    FlyingToTargetParticlesFX();
    void Describe(engine::Fields& fields) override;

    void Play();
    void Stop();
    void SetTarget(engine::SceneObject* newTarget) { target = newTarget; }
    bool IsPlaying() const { return _isPlaying; }
    /// Heard once, by the listeners of the play that ends; cleared then.
    engine::Event<> fxCompleted;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDestroy() override { fxCompleted.Clear(); }
    void Pull(engine::ParticleSystem& system, float deltaTime);

    engine::Ref<engine::SceneObject> target;
    engine::Ref<hands::ParticleFX> particlesFX;
    bool useDuration = false;
    float duration = 1.0f;           ///< Seconds.
    float speed = 1.0f;              ///< Share of the way a second.
    engine::Vec3 shiftOffset{0.0f};  ///< Metres a second.
    float timePassed = 0;
    std::vector<engine::Particle> particlesBuff;
    bool _isPlaying = false;
};

}  // namespace enemies

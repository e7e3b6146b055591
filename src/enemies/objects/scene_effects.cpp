/*
 * Three scene effects that wait for a call and then run by themselves: a camera shake, a finish
 * show and a pull of live particles towards a target. The shake and the show add themselves to hub
 * events on creation and take themselves off on destruction. The particle pull joins the update
 * system in Play and leaves it in Stop, which a timed play reaches from its own update.
 */
#include "enemies/objects/scene_effects.h"

#include "data/hub.h"
#include "enemies/fx/feedback.h"
#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "foundation/audio/audio_event.h"
#include "hands/fx/particle_fx.h"

#include <algorithm>
#include <span>

namespace enemies {

using data::Hub;

// Camera shake -------------------------------------------------------------------------------------------------------

void CameraShakeFX::OnCreate() {
    Hub::CameraShake.Add(this, &CameraShakeFX::OnCameraShake);
}

void CameraShakeFX::OnDestroy() {
    Hub::CameraShake.Remove(this, &CameraShakeFX::OnCameraShake);
}

void CameraShakeFX::OnCameraShake() {
    if (engine::TweenAnimation* shake = shakeAnim.TryGet()) {
        // Rewinding first makes a shake that arrives during a running one start over from the
        // beginning.
        shake->Rewind();
        shake->Play();
    }
}

// Finish show --------------------------------------------------------------------------------------------------------

void FinishAnimation::Describe(engine::Fields& fields) {
    fields.Required("_animator", _animator);
    fields.Required("_character", _character);
    fields.Required("_camera", _camera);
    fields.Optional("_winSound", _winSound);
    fields.Optional("_particlesDelay", _particlesDelay);
    fields.Optional("_particles", _particles);
}

void FinishAnimation::OnCreate() {
    Hub::PlayFinishAnimation.Add(this, &FinishAnimation::Play);
    _animator->SetEnabled(false);
    _character->SetActive(false);
    _camera->Owner().SetActive(false);
}

void FinishAnimation::OnDestroy() {
    Hub::PlayFinishAnimation.Remove(this, &FinishAnimation::Play);
}

void FinishAnimation::Play() {
    _character->SetActive(true);
    _animator->SetEnabled(true);
    _animator->SetTrigger("Reset");
    _camera->Owner().SetActive(true);
    Start(Celebrate());
    // Raised as the show begins, without waiting for the routine: with the default delay of 0.5
    // the win sound and the particles come about half a second later.
    Hub::FinishAnimationStarted.Raise();
}

engine::Routine FinishAnimation::Celebrate() {
    co_await engine::Seconds(_particlesDelay);
    PlayOnce(_winSound);
    for (const engine::Ref<engine::ParticleSystem>& system : _particles)
        if (engine::ParticleSystem* each = system.TryGet()) each->Play();
}

// Flying particles ---------------------------------------------------------------------------------------------------

FlyingToTargetParticlesFX::FlyingToTargetParticlesFX() : particlesBuff(kPulledParticles) {}

void FlyingToTargetParticlesFX::Describe(engine::Fields& fields) {
    fields.Optional("target", target);
    fields.Required("particlesFX", particlesFX);
    fields.Optional("useDuration", useDuration);
    fields.Optional("duration", duration);
    fields.Optional("speed", speed);
    fields.Optional("shiftOffset", shiftOffset);
}

void FlyingToTargetParticlesFX::Play() {
    // A second call during a running play changes nothing, not even the time passed.
    if (_isPlaying) return;
    _isPlaying = true;
    particlesFX->PlayInstance();
    timePassed = 0;
    foundation::UpdateSystem::StartUpdate(*this);
}

// Called from outside, this ends the play without raising fxCompleted, which belongs to the timed
// end in OnSystemUpdate.
void FlyingToTargetParticlesFX::Stop() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (hands::ParticleFX* effect = particlesFX.TryGet()) effect->StopInstance();
    foundation::UpdateSystem::StopUpdate(*this);
}

void FlyingToTargetParticlesFX::OnSystemUpdate(float deltaTime) {
    timePassed += deltaTime;
    if (hands::ParticleFX* effect = particlesFX.TryGet())
        for (const engine::Ref<engine::ParticleSystem>& system : effect->ParticleSystems())
            if (engine::ParticleSystem* each = system.TryGet()) Pull(*each, deltaTime);
    // Time runs on even when the effect is gone, so a timed play still ends; without useDuration
    // the pull lasts until Stop is called.
    if (!useDuration || timePassed < duration) return;
    // Listeners must find the play already ended: a Play() called from one of them would return at
    // once if _isPlaying were still true.
    Stop();
    fxCompleted.Raise();
    fxCompleted.Clear();
}

void FlyingToTargetParticlesFX::Pull(engine::ParticleSystem& system, float deltaTime) {
    const engine::SceneObject* goal = target.TryGet();
    if (!goal) return;
    const engine::Vec3 to = goal->Transform().Position();
    const std::size_t count = system.GetParticles(particlesBuff);
    // The share of the remaining way covered this frame: speed 1 at 0.02 s gives 0.02, so a
    // particle 5 m away moves 0.1 m and slows as it nears. The clamp prevents overshooting in a
    // long frame: speed 10 at 0.2 s would give 2 and becomes 1.
    const float blend = std::clamp(speed * deltaTime, 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Particle& particle = particlesBuff[i];
        // Within 0.1 of the target a particle is left alone, which also spares it the drift of
        // shiftOffset.
        if (glm::distance(particle.position, to) <= 0.1f) continue;
        particle.position = glm::mix(particle.position, to, blend) + shiftOffset * deltaTime;
    }
    // The buffer serves all systems of the effect in turn, so entries from count on may be left
    // over from another one and must not be written back.
    system.SetParticles(std::span<const engine::Particle>(particlesBuff.data(), count));
}

}  // namespace enemies

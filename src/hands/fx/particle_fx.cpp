/*
 * Plays a list of particle systems as one effect and ends it by a countdown. Commission and
 * PlayInstance both restart the systems and start the countdown while the disappear flag is on;
 * they differ in the instance flag, which decides at expiry between stopping the particles and
 * going back to the pool. Every way out, whether expiry, decommissioning or disabling, goes
 * through StopCountdown. The setup components at the end share one function that derives particle
 * lifetime from a distance.
 */
#include "hands/fx/particle_fx.h"

#include "engine/content/fields.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "hands/fx/level_tracking.h"

#include <algorithm>

namespace hands {

void ParticleFX::Describe(engine::Fields& fields) {
    fields.Optional("disappear", _disappear);
    fields.Optional("lifeTime", _lifeTime);
    fields.Optional("particleSystems", _particleSystems);
    fields.Optional("transform", _transform);
}

void ParticleFX::OnCreate() {
    // A list given by content or set earlier wins; the search under the object fills only an empty
    // one.
    if (!_particleSystems.empty()) return;
    std::vector<engine::ParticleSystem*> found;
    Owner().GetComponentsInChildren(found, true);
    for (engine::ParticleSystem* system : found) _particleSystems.emplace_back(system);
}

engine::Transform& ParticleFX::EffectTransform() const {
    if (engine::SceneObject* own = _transform.TryGet()) return own->Transform();
    return Transform();
}

void ParticleFX::SetParticleSystems(std::vector<engine::Ref<engine::ParticleSystem>> systems) {
    _particleSystems = std::move(systems);
}

bool ParticleFX::IsPlaying() const {
    // An empty list gives false, and entries that no longer resolve count as not playing.
    return std::any_of(_particleSystems.begin(), _particleSystems.end(), [](const auto& system) {
        const engine::ParticleSystem* found = system.TryGet();
        return found && found->IsPlaying();
    });
}

void ParticleFX::SetPosition(const engine::Vec3& position) {
    EffectTransform().SetPosition(position);
}

void ParticleFX::SetRotation(const engine::Quat& rotation) {
    EffectTransform().SetRotation(rotation);
}

void ParticleFX::SetParent(engine::Transform* parent) {
    EffectTransform().SetParent(parent, true);
}

void ParticleFX::Play() {
    for (auto& system : _particleSystems)
        if (engine::ParticleSystem* found = system.TryGet()) found->Play();
}

void ParticleFX::Restart() {
    for (auto& system : _particleSystems) {
        if (engine::ParticleSystem* found = system.TryGet()) {
            found->Clear();
            found->Play();
        }
    }
}

void ParticleFX::Stop() {
    for (auto& system : _particleSystems)
        if (engine::ParticleSystem* found = system.TryGet()) found->Stop();
}

void ParticleFX::PlayInstance() {
    _isPlayingInstance = true;
    Restart();
    if (_disappear) StartCountdown();
}

void ParticleFX::SwitchDisappearState(bool newState) {
    if (newState == _disappear) return;
    // Only the running countdown is dropped; the particles play on, and a pooled effect then stays
    // out until Decommission is called.
    if (!newState) StopCountdown();
    _disappear = newState;
}

void ParticleFX::ActivateDisappear() {
    if (_disappear) StartCountdown();
}

void ParticleFX::DeactivateDisappear() {
    StopCountdown();
}

void ParticleFX::Commission() {
    TrackLevelObject(*this);
    // Clears what an earlier PlayInstance may have left, so that expiry returns this effect to its
    // pool instead of only stopping it.
    _isPlayingInstance = false;
    PooledObject::Commission();
    Restart();
    if (_disappear) StartCountdown();
}

void ParticleFX::Decommission() {
    // A second call, or one on an effect placed in a scene, ends here, so nothing is untracked or
    // returned twice.
    if (!IsCommissioned()) return;
    StopTrackingLevelObject(*this);
    StopCountdown();
    PooledObject::Decommission();
}

void ParticleFX::OnDisable() {
    StopCountdown();
}

void ParticleFX::OnSystemUpdate(float deltaTime) {
    if (!_counting) return;
    _timeLeft -= deltaTime;
    // With a lifetime of 2 and steps of 0.5, the time left runs 1.5, 1, 0.5, 0, and the fourth
    // step ends the play.
    if (_timeLeft > 0) return;
    // Stop leaves the countdown alone, so without this a placed effect would be stopped again at
    // each later step.
    StopCountdown();
    if (_isPlayingInstance)
        Stop();
    else
        Decommission();
}

void ParticleFX::StartCountdown() {
    _timeLeft = _lifeTime;
    _counting = true;
    foundation::StartUpdate(*this);
}

// The loop applies a stop only at its next pass, so the flag keeps a stopped countdown from ticking once more.
void ParticleFX::StopCountdown() {
    _counting = false;
    foundation::StopUpdate(*this);
}

void ParticleSetup::Describe(engine::Fields& fields) {
    fields.Required("system", _system);
}

void ParticleSetup::SetDistance(float distance) {
    FitLifetimeToDistance(*_system, distance);
}

void ParticleGroupSetup::Describe(engine::Fields& fields) {
    fields.Optional("particles", _particles);
}

void ParticleGroupSetup::SetDistance(float distance) {
    for (auto& system : _particles)
        if (engine::ParticleSystem* found = system.TryGet()) FitLifetimeToDistance(*found, distance);
}

void FitLifetimeToDistance(engine::ParticleSystem& system, float distance) {
    engine::ParticleSettings& settings = system.Settings();
    // The fastest particle sets the lifetime: speeds 2 to 5 over distance 10 give 10 / 5 = 2
    // seconds, in which a particle of speed 2 covers only 4.
    float speed = std::max(settings.startSpeed.min, settings.startSpeed.max);
    // Guards the division; a system without forward speed keeps its lifetime.
    if (speed <= 0) return;
    float lifetime = distance / speed;
    settings.startLifetime = {lifetime, lifetime};
}

}  // namespace hands

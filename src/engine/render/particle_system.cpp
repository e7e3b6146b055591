/*
 * Ties a particle simulation to a scene object and a material, and maps its settings to content
 * fields. The simulation knows nothing of the object, so each path that emits, advances or draws
 * first copies in the object's current world matrix. Frame updates and manual stepping share one
 * path, and drawing hands the whole simulation to the renderer with a single material.
 */
#include "engine/render/particle_system.h"

#include "engine/content/fields.h"
#include "engine/render/renderer.h"

namespace engine {

void FloatRange::Describe(Fields& fields) {
    fields.Optional("min", min);
    fields.Optional("max", max);
}

void ColorKey::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("color", color);
}

void ParticleBurst::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("count", count);
}

void ParticleSettings::Describe(Fields& fields) {
    fields.Optional("duration", duration);
    fields.Optional("looping", looping);
    fields.Optional("startLifetime", startLifetime);
    fields.Optional("startSpeed", startSpeed);
    fields.Optional("startSize", startSize);
    fields.Optional("startRotation", startRotation);
    fields.Optional("angularVelocity", angularVelocity);
    fields.Optional("startColorA", startColorA);
    fields.Optional("startColorB", startColorB);
    fields.Optional("gravity", gravity);
    fields.Optional("drag", drag);
    fields.Optional("maxParticles", maxParticles);
    fields.Optional("rateOverTime", rateOverTime);
    fields.Optional("bursts", bursts);
    fields.Optional("shape", shape);
    fields.Optional("shapeRadius", shapeRadius);
    fields.Optional("shapeAngle", shapeAngle);
    fields.Optional("shapeBox", shapeBox);
    fields.Optional("colorOverLifetime", colorOverLifetime);
    fields.Optional("sizeOverLifetime", sizeOverLifetime);
    fields.Optional("worldSpace", worldSpace);
}

ParticleSystem::ParticleSystem() {
    // Asks for the Update phase, which is where OnUpdate advances the simulation.
    ReceiveFrames(FrameCall::Update);
}

void ParticleSystem::Describe(Fields& fields) {
    fields.Required("material", _materialAsset);
    fields.Optional("playOnEnable", _playOnEnable);
    // Content is read straight into the simulation's own settings, so OnCreate must apply them
    // afterwards to reserve room for their maximum.
    fields.Optional("settings", _simulation.Settings());
}

void ParticleSystem::OnCreate() {
    // A material set in code before creation wins over the one from content.
    if (!_material && _materialAsset) _material = _materialAsset->Shared();
    _simulation.ApplySettings();
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    _simulation.SetTransform(Transform().LocalToWorld());
    // Play only starts the clock and emission; the first particles of the cycle appear at the next
    // Simulate.
    if (_playOnEnable) _simulation.Play();
}

void ParticleSystem::Emit(int count) {
    // The object may have moved since the last update, and world-space particles take their place
    // from this matrix at the moment they are emitted.
    _simulation.SetTransform(Transform().LocalToWorld());
    _simulation.Emit(count);
}

void ParticleSystem::Simulate(float seconds) {
    _simulation.SetTransform(Transform().LocalToWorld());
    _simulation.Simulate(seconds);
}

void ParticleSystem::OnUpdate(float deltaTime) {
    Simulate(deltaTime);
}

bool ParticleSystem::Submit(Renderer& renderer) {
    if (!_material) return false;
    // Refreshed again because the object may move after the update; particles simulated locally
    // are placed through this matrix and would otherwise trail behind it.
    _simulation.SetTransform(Transform().LocalToWorld());
    return renderer.Draw(_simulation, *_material);
}

}  // namespace engine

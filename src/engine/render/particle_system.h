#pragma once

#include "engine/render/model_asset.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/renderable.h"

#include <span>

namespace engine {

/// Emits particles from its object and draws them as camera-facing quads, one draw for the system. Its live
/// particles can be read into a buffer and written back. Simulated on game time, in the Update phase.
/// Content: {"material": "models/materials/sparkle", "playOnEnable": true, "settings": {...}}.
class ParticleSystem final : public Renderable {
public:
    ParticleSystem();
    void Describe(Fields& fields) override;

    ParticleSettings& Settings() { return _simulation.Settings(); }
    const ParticleSettings& Settings() const { return _simulation.Settings(); }
    Material* GetMaterial() const { return _material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void Play() { _simulation.Play(); }
    void Stop(bool clear = false) { _simulation.Stop(clear); }
    void Pause() { _simulation.Pause(); }
    void Clear() { _simulation.Clear(); }
    bool IsPlaying() const { return _simulation.IsPlaying(); }
    bool IsAlive() const { return _simulation.IsAlive(); }
    void Emit(int count);
    /// Advances by `seconds` now, outside the frame.
    void Simulate(float seconds);

    std::size_t ParticleCount() const { return _simulation.ParticleCount(); }
    std::size_t GetParticles(std::span<Particle> out) const { return _simulation.GetParticles(out); }
    void SetParticles(std::span<const Particle> particles) { _simulation.SetParticles(particles); }
    const ParticleSimulation& Simulation() const { return _simulation; }

    bool Submit(Renderer& renderer) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;

private:
    ParticleSimulation _simulation;
    Ref<MaterialAsset> _materialAsset;
    std::shared_ptr<Material> _material;
    bool _playOnEnable = true;
};

}  // namespace engine

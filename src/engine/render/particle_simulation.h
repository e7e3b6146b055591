#pragma once

#include "engine/camera/camera_view.h"
#include "engine/content/fields.h"
#include "engine/core/curve.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Fields;
class Material;

/// One live particle. Positions and velocities are in world space, or in the system's space when it simulates
/// locally. Sizes in metres, times in seconds, rotation in radians.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    std::uint32_t randomSeed = 0;
};

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
    void Describe(Fields& fields);
};

/// A colour at a normalised time of a particle's life or along a line.
struct ColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
    void Describe(Fields& fields);
};

/// The colour of a gradient at `t` (0 to 1); white for no keys.
glm::vec4 EvaluateGradient(std::span<const ColorKey> keys, float t);

enum class EmitterShape : std::uint8_t { Point, Sphere, Hemisphere, Cone, Box, Circle };

struct ParticleBurst {
    float time = 0.0f;  ///< Seconds into each cycle.
    int count = 10;
    void Describe(Fields& fields);
};

/// What a particle system emits and how its particles move. Set once, typically from content.
struct ParticleSettings {
    float duration = 5.0f;  ///< Seconds of one emission cycle.
    bool looping = true;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{5.0f, 5.0f};  ///< Metres a second, along the shape's direction.
    FloatRange startSize{0.3f, 0.3f};
    FloatRange startRotation{0.0f, 0.0f};    ///< Degrees.
    FloatRange angularVelocity{0.0f, 0.0f};  ///< Degrees a second.
    glm::vec4 startColorA{1.0f};             ///< Each particle starts at a random mix of A and B.
    glm::vec4 startColorB{1.0f};
    float gravity = 0.0f;  ///< Multiples of 9.81 m/s² downward.
    float drag = 0.0f;     ///< Share of the velocity lost each second.
    int maxParticles = 500;
    float rateOverTime = 10.0f;  ///< Particles a second while playing.
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 0.5f;                 ///< Metres.
    float shapeAngle = 25.0f;                 ///< Degrees, the cone's half angle.
    glm::vec3 shapeBox{1.0f};                 ///< Metres.
    std::vector<ColorKey> colorOverLifetime;  ///< Multiplies the start colour; none keeps it.
    Curve sizeOverLifetime;                   ///< Multiplies the start size; an empty curve keeps it.
    bool worldSpace = true;                   ///< Particles stay where they were emitted when the system moves.

    void Describe(Fields& fields);
};

/// Emits and moves particles on the CPU. Steady simulation allocates nothing.
class ParticleSimulation {
public:
    ParticleSimulation() = default;
    explicit ParticleSimulation(ParticleSettings settings, std::uint32_t seed = 1);

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    /// Reserves room for the settings' maximum, so that emission allocates nothing.
    void ApplySettings();

    /// The emitter's placement; emission follows its +Z axis.
    void SetTransform(const glm::mat4& world) { _transform = world; }
    const glm::mat4& Transform() const { return _transform; }

    /// Starts emitting; particles already alive stay.
    void Play();
    /// Stops emitting; live particles finish their lives. With `clear`, they go at once.
    void Stop(bool clear = false);
    void Pause() { _paused = true; }
    /// Removes every live particle and restarts the cycle's clock.
    void Clear();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    float Time() const { return _time; }

    /// Emits `count` particles now, whether or not playing, up to the maximum.
    void Emit(int count);
    /// Advances emission and motion by `seconds`.
    void Simulate(float seconds);

    std::size_t ParticleCount() const { return _particles.size(); }
    std::span<const Particle> Particles() const { return _particles; }
    /// Copies up to `out.size()` live particles; returns how many were copied.
    std::size_t GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles with these (up to the maximum); one whose remaining life is 0 or less dies.
    void SetParticles(std::span<const Particle> particles);

    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    /// World position of a particle.
    glm::vec3 WorldPosition(const Particle& particle) const;
    /// Holds every live particle, in world space.
    Bounds WorldBounds() const;

private:
    float Random01();
    float Range(FloatRange range) { return range.min + (range.max - range.min) * Random01(); }
    void EmitOne();

    ParticleSettings _settings;
    glm::mat4 _transform{1.0f};
    std::vector<Particle> _particles;
    std::uint32_t _state = 1;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace engine

LONGARM_ENUM(engine::EmitterShape, "point", "sphere", "hemisphere", "cone", "box", "circle");

/*
 * Emits particles and moves them on the CPU, drawing all randomness from one small generator
 * state, so equal seeds, settings and calls give equal effects. Simulate advances the cycle clock,
 * turns bursts and the steady rate into new particles, then ages and moves the whole list,
 * dropping the dead. Emission stops at the maximum count, for which room is reserved up front.
 * Colour, size and world position are worked out on request from a particle's stored start values
 * and age.
 */
#include "engine/render/particle_simulation.h"

#include <glm/gtc/constants.hpp>

namespace engine {

// Expects keys in ascending time. Times outside the keys take the nearest end's colour; between
// two keys the colour is mixed linearly. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 =
// 0.25, a quarter of the way to the second colour.
glm::vec4 EvaluateGradient(std::span<const ColorKey> keys, float t) {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

// A seed of 0 becomes 1, because xorshift never leaves a zero state and every draw would then be
// 0.
ParticleSimulation::ParticleSimulation(ParticleSettings settings, std::uint32_t seed)
    : _settings(std::move(settings)), _state(seed ? seed : 1) {
    ApplySettings();
}

// Call again after raising maxParticles, or emission may have to grow the list. A negative maximum
// counts as 0; cast directly to size_t it would become a huge number.
void ParticleSimulation::ApplySettings() {
    _particles.reserve(std::size_t(glm::max(_settings.maxParticles, 0)));
}

float ParticleSimulation::Random01() {
    // xorshift32: cheap, and the same seed gives the same effect.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by their largest value, so
    // the result runs from 0 to 1 with both ends included.
    return float(_state >> 8) * (1.0f / 16777215.0f);
}

void ParticleSimulation::Play() {
    // Only a fresh start drops the fractional particle owed; calling this while paused or playing
    // keeps it.
    if (!_playing) _emitDebt = 0.0f;
    _playing = true;
    _paused = false;
}

void ParticleSimulation::Stop(bool clear) {
    _playing = false;
    _paused = false;
    if (clear) _particles.clear();
}

// Leaves the playing and paused flags alone, so a playing system goes on emitting from the start
// of its cycle.
void ParticleSimulation::Clear() {
    _particles.clear();
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSimulation::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// Picks a position and direction in the emitter's space, then converts them to the space the
// particles live in. At the maximum it returns before any random draw, so a refused particle
// doesn't advance the sequence.
void ParticleSimulation::EmitOne() {
    if (_particles.size() >= std::size_t(glm::max(_settings.maxParticles, 0))) return;
    const float pi = glm::pi<float>();
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    auto randomDirection = [&] {
        // A uniform z with a uniform angle spreads directions evenly over the sphere; picking two
        // uniform angles would crowd them at the poles.
        float z = Random01() * 2.0f - 1.0f;
        float angle = Random01() * 2.0f * pi;
        float r = glm::sqrt(glm::max(1.0f - z * z, 0.0f));
        return glm::vec3(r * glm::cos(angle), r * glm::sin(angle), z);
    };
    switch (_settings.shape) {
        case EmitterShape::Point: direction = randomDirection(); break;
        case EmitterShape::Sphere:
            direction = randomDirection();
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly. A
            // draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
            position = direction * _settings.shapeRadius * glm::pow(Random01(), 1.0f / 3.0f);
            break;
        case EmitterShape::Hemisphere:
            direction = randomDirection();
            direction.z = glm::abs(direction.z);
            position = direction * _settings.shapeRadius * glm::pow(Random01(), 1.0f / 3.0f);
            break;
        case EmitterShape::Cone: {
            float angle = Random01() * 2.0f * pi;
            // The square root fills the disc evenly by area: a draw of 0.25 lands at half the
            // radius.
            float radial = glm::sqrt(Random01());
            glm::vec2 disc{glm::cos(angle) * radial, glm::sin(angle) * radial};
            position = glm::vec3(disc * _settings.shapeRadius, 0.0f);
            // The clamp keeps the tangent finite and positive. The same disc point sets both place
            // and lean, so a particle from the centre goes straight along +Z and one from the rim
            // leans by the full angle.
            float spread = glm::tan(glm::radians(glm::clamp(_settings.shapeAngle, 0.0f, 89.0f)));
            direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
            break;
        }
        case EmitterShape::Box:
            // The direction stays +Z, so a box emits along its axis from anywhere inside it.
            position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * _settings.shapeBox;
            break;
        case EmitterShape::Circle: {
            float angle = Random01() * 2.0f * pi;
            direction = glm::vec3(glm::cos(angle), glm::sin(angle), 0.0f);
            position = direction * _settings.shapeRadius * glm::sqrt(Random01());
            break;
        }
    }
    Particle particle;
    float speed = Range(_settings.startSpeed);
    // World-space particles take the emitter's placement once, here. Its 3x3 part also carries
    // scale, so a scaled emitter changes their speed. Local ones stay untransformed until
    // WorldPosition.
    if (_settings.worldSpace) {
        particle.position = glm::vec3(_transform * glm::vec4(position, 1.0f));
        particle.velocity = glm::mat3(_transform) * direction * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    particle.startColor = glm::mix(_settings.startColorA, _settings.startColorB, Random01());
    particle.startSize = Range(_settings.startSize);
    particle.rotation = glm::radians(Range(_settings.startRotation));
    particle.angularVelocity = glm::radians(Range(_settings.angularVelocity));
    // The floor keeps the lifetime above zero, because ColorOf and SizeOf divide by it.
    particle.startLifetime = glm::max(Range(_settings.startLifetime), 1e-3f);
    particle.remainingLifetime = particle.startLifetime;
    particle.randomSeed = _state;
    _particles.push_back(particle);
}

// Pausing freezes motion as well as emission, while a stopped system still moves its live
// particles. New particles are emitted before the motion pass, so they already age and move by
// this step.
void ParticleSimulation::Simulate(float seconds) {
    if (_paused || seconds <= 0.0f) return;
    if (_playing) {
        float before = _time;
        _time += seconds;
        // The window includes its start and excludes its end, so a burst on the boundary between
        // two steps fires once, in the later one.
        for (const ParticleBurst& burst : _settings.bursts)
            if (burst.time >= before && burst.time < _time) Emit(burst.count);
        // Carries the fraction over so low rates survive short steps: at 10 a second and steps of
        // 0.25 s, the debt is 2.5, emits 2 and keeps 0.5; the next step reaches 3 and emits 3.
        _emitDebt += _settings.rateOverTime * seconds;
        int count = int(_emitDebt);
        _emitDebt -= float(count);
        Emit(count);
        if (_time >= _settings.duration) {
            if (_settings.looping) {
                // The overshoot carries into the next cycle, and the bursts it already passed fire
                // now. With a duration of 5, a step from 4.9 to 5.1 wraps to 0.1 and fires a burst
                // set at 0.
                _time = glm::mod(_time, glm::max(_settings.duration, 1e-3f));
                for (const ParticleBurst& burst : _settings.bursts)
                    if (burst.time < _time) Emit(burst.count);
            } else {
                _playing = false;
            }
        }
    }
    glm::vec3 gravity{0.0f, -9.81f * _settings.gravity, 0.0f};
    // Local velocities are turned by the transform when drawn, so gravity is turned the opposite
    // way first to pull down in the world.
    if (!_settings.worldSpace) gravity = glm::inverse(glm::mat3(_transform)) * gravity;
    // A drag of 0.5 over 0.1 s keeps 0.95 of the velocity. The clamp stops a long step or strong
    // drag from reversing it.
    float keep = glm::clamp(1.0f - _settings.drag * seconds, 0.0f, 1.0f);
    // Survivors are packed to the front in their order. The write index never passes the read
    // index, so no unread particle is overwritten, and the final resize only shrinks.
    std::size_t alive = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle particle = _particles[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) continue;
        particle.velocity = (particle.velocity + gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
        _particles[alive++] = particle;
    }
    _particles.resize(alive);
}

std::size_t ParticleSimulation::GetParticles(std::span<Particle> out) const {
    std::size_t count = glm::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return count;
}

void ParticleSimulation::SetParticles(std::span<const Particle> particles) {
    _particles.clear();
    for (const Particle& particle : particles) {
        // The dead don't use up room, as the limit counts only the particles kept.
        if (_particles.size() >= std::size_t(glm::max(_settings.maxParticles, 0))) break;
        if (particle.remainingLifetime > 0.0f) _particles.push_back(particle);
    }
}

// Age runs from 0 at birth to 1 at death, whatever the lifetime: 0.5 s left of 2 s gives 0.75.
glm::vec4 ParticleSimulation::ColorOf(const Particle& particle) const {
    float age = 1.0f - particle.remainingLifetime / particle.startLifetime;
    return particle.startColor * EvaluateGradient(_settings.colorOverLifetime, age);
}

float ParticleSimulation::SizeOf(const Particle& particle) const {
    float age = 1.0f - particle.remainingLifetime / particle.startLifetime;
    return _settings.sizeOverLifetime.Empty() ? particle.startSize
                                              : particle.startSize * _settings.sizeOverLifetime.Evaluate(age);
}

glm::vec3 ParticleSimulation::WorldPosition(const Particle& particle) const {
    return _settings.worldSpace ? particle.position : glm::vec3(_transform * glm::vec4(particle.position, 1.0f));
}

// With no live particles this returns a default Bounds.
Bounds ParticleSimulation::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : _particles) {
        glm::vec3 center = WorldPosition(particle);
        float reach = particle.startSize;
        bounds.Encapsulate(center - reach);
        bounds.Encapsulate(center + reach);
    }
    return bounds;
}

}  // namespace engine

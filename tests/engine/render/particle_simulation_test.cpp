/*
 * Steps particle systems by hand, with no window or renderer, and checks counts, positions and
 * curves against numbers worked out from the settings. The tests start from one simple fountain
 * and change only what they study. Fixed lifetimes and speeds, with minimum equal to maximum, keep
 * the expected values exact.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_simulation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

engine::ParticleSettings Fountain() {
    engine::ParticleSettings settings;
    settings.rateOverTime = 100.0f;
    settings.startLifetime = {1.0f, 1.0f};
    settings.startSpeed = {2.0f, 2.0f};
    settings.duration = 1.0f;
    settings.looping = false;
    settings.maxParticles = 1000;
    return settings;
}

TEST(ParticleSimulation, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLives) {
    engine::ParticleSimulation system(Fountain());
    system.Play();
    for (int i = 0; i < 50; ++i) system.Simulate(0.01f);
    // Fifty steps of 0.01 s at 100 a second give 50 particles, and none has yet lived its full
    // second. The tolerance of one allows for rounding in the summed steps.
    EXPECT_NEAR(double(system.ParticleCount()), 50.0, 1.0);
    for (int i = 0; i < 55; ++i) system.Simulate(0.01f);
    EXPECT_FALSE(system.IsPlaying());  // One cycle, not looping.
    // Emission ended at 1 s, so 1.01 s more outlasts even the last particle born.
    for (int i = 0; i < 101; ++i) system.Simulate(0.01f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSimulation, BurstsMaximumAndStop) {
    engine::ParticleSettings settings = Fountain();
    settings.rateOverTime = 0.0f;
    settings.looping = true;
    settings.bursts = {{0.0f, 30}, {0.5f, 30}};
    settings.maxParticles = 40;
    engine::ParticleSimulation system(settings);
    system.Play();
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 30u);
    // The clock goes from 0.1 to 0.6 s and passes the second burst. The first 30 still live, so
    // only 10 of the new 30 fit under 40.
    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 40u);  // Held to the maximum.
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST(ParticleSimulation, LiveParticlesAreReadAndWrittenBack) {
    engine::ParticleSimulation system(Fountain());
    system.SetTransform(glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f}));
    system.Emit(10);
    std::array<engine::Particle, 16> buffer{};
    ASSERT_EQ(system.GetParticles(buffer), 10u);
    // The emitter stands at x = 5; the tolerance leaves room for the spread of its shape.
    EXPECT_NEAR(buffer[0].position.x, 5.0f, 0.6f);
    for (std::size_t i = 0; i < 10; ++i) {
        buffer[i].position = {0.0f, float(i), 0.0f};
        buffer[i].velocity = glm::vec3(0.0f);
    }
    buffer[9].remainingLifetime = 0.0f;  // Writing a particle with no life left removes it.
    system.SetParticles(std::span(buffer).first(10));
    ASSERT_EQ(system.ParticleCount(), 9u);
    system.Simulate(0.1f);
    // With its velocity cleared, particle 3 stays where it was written, and removing the last one
    // has not moved it.
    EXPECT_EQ(system.Particles()[3].position, glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST(ParticleSimulation, ColourAndSizeFollowTheirCurvesOverLife) {
    engine::ParticleSettings settings = Fountain();
    settings.colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)}};
    settings.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    settings.startSize = {2.0f, 2.0f};
    engine::ParticleSimulation system(settings);
    system.Emit(1);
    system.Simulate(0.5f);
    const engine::Particle& particle = system.Particles()[0];
    // Halfway through a life of 1 s, green is midway from 1 to 0. The size is the start size 2
    // times the curve's 2, which makes 4.
    EXPECT_NEAR(system.ColorOf(particle).g, 0.5f, 1e-4f);
    EXPECT_NEAR(system.SizeOf(particle), 4.0f, 1e-4f);
}

}  // namespace

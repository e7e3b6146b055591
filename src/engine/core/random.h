#pragma once

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

/// A small, fast generator with a fixed sequence per seed (xoshiro128**).
class RandomGenerator {
public:
    RandomGenerator() { Seed(1); }
    explicit RandomGenerator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    /// 0 to 1, both included.
    float Value();
    /// min to max, both included.
    float Range(float min, float max);
    /// min included, max excluded; min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();

private:
    uint32_t _state[4];
};

/// The game's one random generator, seeded by the engine at start.
class Random final {
public:
    static void Seed(uint64_t seed) { _generator.Seed(seed); }
    static float Value() { return _generator.Value(); }
    static float Range(float min, float max) { return _generator.Range(min, max); }
    static int32_t Range(int32_t min, int32_t max) { return _generator.Range(min, max); }
    static Vec3 InsideUnitSphere() { return _generator.InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return _generator.OnUnitSphere(); }
    static Vec2 InsideUnitCircle() { return _generator.InsideUnitCircle(); }
    static RandomGenerator& Generator() { return _generator; }

private:
    static inline RandomGenerator _generator;
};

}  // namespace engine

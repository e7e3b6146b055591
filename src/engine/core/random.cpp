/*
 * Expands one 64-bit seed into four 32-bit state words and steps them once for each number drawn.
 * Every float, integer and vector comes from NextUInt, so an extra draw anywhere shifts all later
 * results. The vector methods redraw until a point fits, and so use a varying number of draws.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    // The forced low bit rules out four zero words, a state that NextUInt could never leave.
    _state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits over 2^24 - 1 steps, so that 1 itself is reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps a span wider than INT32_MAX from overflowing. The high half of
    // draw times span then falls in 0..span-1: for 1 to 7, a draw of 0x80000000 gives 3, so the
    // result is 4.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

Vec3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float length = glm::length(p);
        if (length > 1e-3f) return p / length;
    }
}

Vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine

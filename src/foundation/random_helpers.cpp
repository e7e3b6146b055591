/*
 * Produces a repeatable sequence of numbers from a seed by the subtractive method. SetSeed fills a
 * 55-value table and places two cursors in it; InternalSample advances both, subtracts one slot
 * from the other and stores the difference back, so a draw shapes later ones.
 */
#include "foundation/random_helpers.h"

#include <chrono>
#include <cstdlib>

namespace foundation {

namespace {
constexpr int32_t kMBig = 2147483647;
constexpr int32_t kMSeed = 161803398;
}  // namespace

CRandom::CRandom() {
    auto ticks =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    SetSeed(static_cast<int32_t>(ticks));
}

void CRandom::SetSeed(int32_t seed) {
    _seed = seed;
    // INT32_MIN has no positive counterpart in 32 bits, so kMBig takes its place.
    int32_t subtraction = seed == INT32_MIN ? kMBig : std::abs(seed);
    int32_t mj = kMSeed - subtraction;
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once: 21, 42, 8 and so on.
        int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kMBig;
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] -= _seedArray[1 + (i + 30) % 55];
            if (_seedArray[i] < 0) _seedArray[i] += kMBig;
        }
    }
    _inext = 0;
    _inextp = 21;
}

int32_t CRandom::InternalSample() {
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    int32_t result = _seedArray[_inext] - _seedArray[_inextp];
    // A result of kMBig would scale to 1 in Sample, whose upper end is excluded.
    if (result == kMBig) --result;
    if (result < 0) result += kMBig;
    _seedArray[_inext] = result;
    return result;
}

double CRandom::LargeRangeSample() {
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    // The signed result shifts to 0 to 4294967292, so the quotient stays below 1.
    return (static_cast<double>(result) + 2147483646.0) / 4294967293.0;
}

int32_t CRandom::Range(int32_t min, int32_t max) {
    // Widened first, as the span can exceed 32 bits: from INT32_MIN to INT32_MAX it is 4294967295.
    int64_t range = static_cast<int64_t>(max) - min;
    if (range <= INT32_MAX) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + min;
    return static_cast<int32_t>(static_cast<int64_t>(LargeRangeSample() * static_cast<double>(range)) + min);
}

engine::Vec3 CRandom::Range(const engine::Vec3& min, const engine::Vec3& max) {
    return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
            engine::Random::Range(min.z, max.z)};
}

}  // namespace foundation

#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace foundation {

/// A seedable generator with a fixed sequence per seed (the subtractive kind over 55 values).
class CRandom {
public:
    /// Seeded from the clock.
    CRandom();
    explicit CRandom(int32_t seed) { SetSeed(seed); }

    int32_t Seed() const { return _seed; }
    void SetSeed(int32_t seed);
    /// 0 to 2147483646.
    int32_t Next() { return InternalSample(); }
    /// 0 to maxValue - 1 for a positive maxValue.
    int32_t Next(int32_t maxValue) { return static_cast<int32_t>(Sample() * maxValue); }
    /// 0 included to 1 excluded.
    double NextDouble() { return Sample(); }
    /// min included, max excluded.
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max) { return static_cast<float>(Sample() * (static_cast<double>(max) - min) + min); }
    /// Each component drawn by the game's own generator.
    static engine::Vec3 Range(const engine::Vec3& min, const engine::Vec3& max);

private:
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    int32_t InternalSample();
    double LargeRangeSample();

    int32_t _seed = 0;
    int32_t _seedArray[56] = {};
    int32_t _inext = 0;
    int32_t _inextp = 0;
};

/// A weighted pick among values: each value's chance is its weight over the sum of the weights.
template <class T>
class ProbabilityTable {
public:
    /// Adds a value with its weight; a value already present, or a negative weight, throws std::invalid_argument.
    void Add(float chance, const T& value) {
        if (!(chance >= 0)) throw std::invalid_argument("a chance is 0 or more");
        for (const Entry& entry : _entries)
            if (entry.value == value) throw std::invalid_argument("the value is in the table already");
        _entries.push_back({chance, value});
        _sumWeight += chance;
    }
    /// A value drawn by weight (a draw at a boundary takes the earlier value); the default T when empty.
    T RollRandom() const {
        float r = engine::Random::Range(0.0f, _sumWeight);
        float total = 0;
        const Entry* last = nullptr;
        for (const Entry& entry : _entries) {
            if (entry.weight <= 0) continue;  // never drawn
            total += entry.weight;
            last = &entry;
            if (total >= r) return entry.value;
        }
        return last ? last->value : T{};
    }
    void Clear() {
        _entries.clear();
        _sumWeight = 0;
    }
    /// Makes `copy` a table of the same values and weights.
    void CopyTo(ProbabilityTable& copy) const {
        copy.Clear();
        for (const Entry& entry : _entries) copy.Add(entry.weight, entry.value);
    }
    /// Takes the value and its weight out; the others keep their chances relative to each other.
    void RemoveElement(const T& element) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (!(_entries[i].value == element)) continue;
            _sumWeight -= _entries[i].weight;
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    float SumWeight() const { return _sumWeight; }
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        float weight;
        T value;
    };
    std::vector<Entry> _entries;
    float _sumWeight = 0;
};

}  // namespace foundation

#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <cstdint>

namespace foundation {

/// A minimum and a maximum, with a random value between them.
struct RangedFloat {
    RangedFloat() = default;
    RangedFloat(float min, float max, float rangeMin = 0, float rangeMax = 1)
        : MinValue(min), MaxValue(max), _rangeMin(rangeMin), _rangeMax(rangeMax) {}

    float MinValue = 0;
    float MaxValue = 0;
    float _rangeMin = 0;  ///< Bounds of an editing slider; not used by the game.
    float _rangeMax = 1;

    float Min() const { return MinValue; }
    void SetMin(float value) { MinValue = value; }
    float Max() const { return MaxValue; }
    void SetMax(float value) { MaxValue = value; }
    /// Uniform between MinValue and MaxValue, both included.
    float Roll() const { return engine::Random::Range(MinValue, MaxValue); }

    void Describe(engine::Fields& fields) {
        fields.Optional("min", MinValue);
        fields.Optional("max", MaxValue);
    }
};

struct RangedInt {
    RangedInt() = default;
    RangedInt(int32_t min, int32_t max, int32_t rangeMin = 0, int32_t rangeMax = 1)
        : MinValue(min), MaxValue(max), _rangeMin(rangeMin), _rangeMax(rangeMax) {}

    int32_t MinValue = 0;
    int32_t MaxValue = 0;
    int32_t _rangeMin = 0;
    int32_t _rangeMax = 1;

    void Describe(engine::Fields& fields) {
        fields.Optional("min", MinValue);
        fields.Optional("max", MaxValue);
    }
};

/// Two values sent together.
template <class T1, class T2>
struct Data {
    T1 X1{};
    T2 X2{};
};

/// A stream of pairs of values.
template <class T1, class T2>
class Subject {
public:
    void Fire(T1 data, T2 data2) { _sequence.Raise(Data<T1, T2>{std::move(data), std::move(data2)}); }
    template <class Owner, class F>
    void Subscribe(Owner* owner, F&& onNext) {
        _sequence.Listen(owner, std::forward<F>(onNext));
    }
    void Unsubscribe(const void* owner) { _sequence.RemoveAll(owner); }

private:
    engine::Event<Data<T1, T2>> _sequence;
};

struct SignalExt {
    static void Fire(engine::Event<>& stream) { stream.Raise(); }
    template <class T>
    static void Fire(engine::Event<T>& stream, T data) {
        stream.Raise(std::move(data));
    }
};

struct EditorExtensionExt {
    /// `highlight` is `orig` with `factor` added to red, green and blue; `selected` with twice that.
    static void CreateVariations(const engine::Color& orig, float factor, engine::Color& highlight,
                                 engine::Color& selected) {
        highlight = {orig.r + factor, orig.g + factor, orig.b + factor, orig.a};
        selected = {orig.r + 2 * factor, orig.g + 2 * factor, orig.b + 2 * factor, orig.a};
    }
};

}  // namespace foundation

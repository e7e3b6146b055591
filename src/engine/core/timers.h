#pragma once

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/object.h"

#include <cstdint>

namespace engine {

/// Names a timer; disposing it stops it. Empty once the timer has run out or was disposed.
class TimerHandle {
public:
    TimerHandle() = default;
    bool IsActive() const;
    void Dispose();

    static TimerHandle Make(uint32_t slot, uint32_t generation) { return {slot, generation}; }

private:
    TimerHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Timers and intervals tied to an owner: they end with the owner's destruction, not with its deactivation.
/// Run in the routine phase of the frame. Seconds throughout.
class Timers final {
public:
    using Callback = InlineFunction<void(), 48>;

    /// Calls `callback` once, `seconds` from now.
    static TimerHandle After(const Object& owner, double seconds, Callback callback, bool unscaled = false);
    /// Calls `callback` every `period` seconds, the first time one period from now.
    static TimerHandle Every(const Object& owner, double period, Callback callback, bool unscaled = false);
    /// Calls `callback` once at the next frame.
    static TimerHandle NextFrame(const Object& owner, Callback callback);

    static void RunFrame(float deltaTime, float unscaledDeltaTime);
    static void Reset();
};

/// A value that tells its subscribers when it changes; a new subscriber hears the current value at once.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    void SetValue(const T& value) {
        if (_value == value) return;
        _value = value;
        _changed.Raise(_value);
    }
    template <class Owner, class F>
    void Subscribe(Owner* owner, F&& callable) {
        callable(_value);
        _changed.Listen(owner, std::forward<F>(callable));
    }
    void Unsubscribe(const void* owner) { _changed.RemoveAll(owner); }

private:
    T _value{};
    Event<T> _changed;
};

}  // namespace engine

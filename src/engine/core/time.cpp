/*
 * Reads the machine's clocks through std::chrono, and guards and resets the static values behind
 * the frame clock.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"

#include <chrono>
#include <cmath>

namespace engine {

int64_t SystemClock::MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Date SystemClock::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 ns, so 1,500 ns past the Unix epoch adds 15 ticks.
    return {Date::kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100};
}

void Time::SetScale(float scale) {
    // NaN and infinity are refused too, and the previous scale stays in force.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be finite and not negative, not {}", scale);
        return;
    }
    _scale = scale;
}

void Time::Reset() {
    _delta = _unscaledDelta = 0;
    _time = _unscaledTime = _fixedTime = 0;
    _scale = 1;
    _frame = 0;
    _inFixedStep = false;
    _fixedAlpha = 0;
}

}  // namespace engine

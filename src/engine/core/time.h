#pragma once

#include <cstdint>

namespace engine {

/// A calendar instant: 100 ns ticks from 0001-01-01 00:00 UTC, which a 64-bit count holds for 29,000 years.
struct Date {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks from year 1 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static constexpr Date FromUnixSeconds(double seconds) {
        return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond)};
    }
    constexpr double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
    constexpr double SecondsSince(Date earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    constexpr Date AddSeconds(double seconds) const {
        return {ticks + static_cast<int64_t>(seconds * kTicksPerSecond)};
    }
    auto operator<=>(const Date&) const = default;
};

/// Where the engine reads the time. Handed to the engine, so that a test or the scripted player can replace it.
class Clock {
public:
    virtual ~Clock() = default;
    /// Steadily increasing nanoseconds from an arbitrary start.
    virtual int64_t MonotonicNanoseconds() = 0;
    /// The wall-clock date, UTC.
    virtual Date UtcNow() = 0;
};

/// The machine's own clocks.
class SystemClock final : public Clock {
public:
    int64_t MonotonicNanoseconds() override;
    Date UtcNow() override;
};

/// A clock that moves only when told: the scripted player's and the tests'.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::FromUnixSeconds(1'767'225'600)) : _date(start) {}
    int64_t MonotonicNanoseconds() override { return _nanoseconds; }
    Date UtcNow() override { return _date; }
    void Advance(int64_t nanoseconds) {
        _nanoseconds += nanoseconds;
        _date.ticks += nanoseconds / 100;
    }
    void SetDate(Date date) { _date = date; }

private:
    int64_t _nanoseconds = 0;
    Date _date;
};

/// The frame's clocks, as game code reads them. Seconds throughout.
class Time final {
public:
    /// Length of one physics step.
    static constexpr float kFixedDelta = 0.02f;
    /// Longest frame the game ever sees, so that a stall never turns into a burst of steps.
    static constexpr float kMaxDelta = 0.1f;

    static float Delta() { return _delta; }
    static float UnscaledDelta() { return _unscaledDelta; }
    static float FixedDelta() { return kFixedDelta; }
    /// Scaled seconds since start.
    static double Now() { return _time; }
    static double UnscaledNow() { return _unscaledTime; }
    /// Scaled seconds at the start of the current physics step.
    static double FixedNow() { return _fixedTime; }
    static float Scale() { return _scale; }
    /// 0 stops physics and scaled time; frames, unscaled tweens and UI input go on.
    static void SetScale(float scale);
    static int64_t FrameCount() { return _frame; }
    /// True while physics steps run, so that code can tell fixed from frame time.
    static bool InFixedStep() { return _inFixedStep; }
    /// Interpolation factor of drawing between the last two physics steps, 0 to 1.
    static float FixedAlpha() { return _fixedAlpha; }

    static void Reset();

private:
    friend class App;

    static inline float _delta = 0;
    static inline float _unscaledDelta = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline float _scale = 1;
    static inline int64_t _frame = 0;
    static inline bool _inFixedStep = false;
    static inline float _fixedAlpha = 0;
};

}  // namespace engine

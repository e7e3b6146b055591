#pragma once

#include "engine/core/time.h"

#include <cstdint>
#include <memory>

namespace engine {

struct AppOptions {
    uint64_t seed = 1;
    /// Where time comes from; the system clock when null. Not owned.
    Clock* clock = nullptr;
};

/// The engine's frame, its clocks and its static state. A new App starts every static class afresh;
/// only one lives at a time.
class App final {
public:
    explicit App(const AppOptions& options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs one frame after `unscaledDelta` seconds of real time (capped at Time::kMaxDelta).
    void RunFrame(float unscaledDelta);
    /// Runs one frame measured on the clock.
    void RunFrame();
    /// Raises focus loss and pause, then Application::Quitting: the moment the game saves.
    void Shutdown();

    Clock& GetClock() { return *_clock; }
    static App* Current() { return _current; }
    /// The wall-clock date of the current App's clock; the zero date when no App runs.
    static Date UtcNow() { return _current ? _current->_clock->UtcNow() : Date{}; }

private:
    void FixedSteps(float scaledDelta);

    std::unique_ptr<SystemClock> _systemClock;
    Clock* _clock;
    int64_t _lastNanoseconds = 0;
    double _fixedAccumulator = 0;
    bool _shutDown = false;
    static inline App* _current = nullptr;
};

}  // namespace engine

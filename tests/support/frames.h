#pragma once

#include "engine/app.h"

#include <chrono>
#include <thread>

namespace testing_support {

/// Runs frames of `app` until `done` holds or `seconds` of real time have passed; true when it holds. For results
/// that come from other threads.
template <class Done>
bool RunFramesUntil(engine::App& app, Done done, double seconds = 5) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.RunFrame(1.0f / 60.0f);
    }
    return true;
}

/// Runs frames for `seconds` of real time.
inline void RunFramesFor(engine::App& app, double seconds) {
    RunFramesUntil(
        app, [] { return false; }, seconds);
}

}  // namespace testing_support

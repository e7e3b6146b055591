/*
 * Simulates the start of a service: Initialize posts the chosen outcome to the main thread, where
 * the flag is set and the callback told.
 */
#include "platform/gaming_services.h"

#include "engine/core/reset.h"
#include "platform/main_thread.h"

#include <stdexcept>

namespace platform {

void GamingServices::Initialize(const std::string& environment, Callback done) {
    if (environment.empty()) throw std::invalid_argument("the gaming services need an environment name");
    // Copied now, so a later SetNextOutcome cannot change a start already under way.
    Outcome outcome = _next;
    MainThread::Post([outcome, done = std::move(done)] {
        // Set before the callback, which may ask IsInitialized.
        _initialized = outcome == Outcome::Completed;
        if (done) done(outcome, outcome == Outcome::Completed ? "" : "the gaming services did not start");
    });
}

namespace {
const bool registered = engine::OnAppReset(&GamingServices::Reset);
}

void GamingServices::Reset() {
    _initialized = false;
    _next = Outcome::Completed;
}

}  // namespace platform

#pragma once

#include <functional>
#include <string>

namespace platform {

/// The device's gaming services (achievements, cloud identity). Here they are local: start-up succeeds on a
/// later frame, never inside the call; tests may make it fail.
class GamingServices final {
public:
    enum class Outcome { Completed, Failed, Cancelled };
    using Callback = std::function<void(Outcome outcome, const std::string& message)>;

    /// Starts the services for `environment`; an empty environment fails at once with a thrown invalid_argument.
    static void Initialize(const std::string& environment, Callback done);
    static bool IsInitialized() { return _initialized; }
    /// The outcome of the next start-up, for tests.
    static void SetNextOutcome(Outcome outcome) { _next = outcome; }
    static void Reset();

private:
    static inline bool _initialized = false;
    static inline Outcome _next = Outcome::Completed;
};

}  // namespace platform

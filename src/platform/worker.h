#pragma once

#include <functional>

namespace platform {

/// One background thread for blocking work that must not hold up a frame: name lookups and file reads.
/// Jobs run one at a time, in the order queued. A job hands its result back with MainThread::Sender.
/// The thread lives as long as the process; a job still running when the program ends is abandoned.
class Worker final {
public:
    /// Queues `job`. Thread-safe.
    static void Run(std::function<void()> job);
    /// Blocks until every job queued before the call has finished.
    static void WaitIdle();
};

}  // namespace platform

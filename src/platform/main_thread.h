#pragma once

#include <cstdint>
#include <functional>

namespace platform {

/// Work that other threads hand to the main thread. It runs at the start of a frame (in the engine's input phase),
/// in the order it was posted, never inside the call that started it.
class MainThread final {
public:
    /// Where one App's results go. Copy it to any thread; work posted through it after that App has ended is dropped.
    class Sender {
    public:
        /// Thread-safe.
        void Post(std::function<void()> work) const;

    private:
        friend class MainThread;
        explicit Sender(uint64_t generation) : _generation(generation) {}
        uint64_t _generation;
    };

    /// A sender for the current App. Main thread only; also hooks the queue into the frame.
    static Sender Here();
    /// Queues work for the next frame. Main thread only.
    static void Post(std::function<void()> work) { Here().Post(std::move(work)); }
    /// Runs the work posted so far; work posted meanwhile waits for the next drain. Called once a frame.
    static void Drain();
    /// Makes every drain first wait for the background worker to finish what was queued before it, so that
    /// results of quick blocking work (file reads, name lookups) reach the same frame on every run. Network
    /// transfers are not waited for. Off by default; the scripted player turns it on.
    static void SetLockstep(bool lockstep);
    static bool Lockstep();
    /// Drops everything queued; a new App starts here.
    static void Reset();
};

}  // namespace platform

/*
 * Collects closures from any thread in one locked queue and runs them when the engine's input
 * phase calls Drain. A generation number ties each closure to the App it was posted for: Reset
 * raises it, and anything carrying an older number is ignored. Here must come first, on the main
 * thread, since it also hooks Drain into the frame.
 */
#include "platform/main_thread.h"

#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "platform/worker.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Posted {
    uint64_t generation;
    std::function<void()> work;
};

struct Queue {
    std::mutex mutex;
    std::vector<Posted> posted;
    std::atomic<uint64_t> generation{1};
    std::atomic<bool> lockstep{false};
    bool hooked = false;  ///< Main thread only.
};

// Never destroyed: worker threads may still post while the program ends.
Queue& TheQueue() {
    static Queue* queue = new Queue();
    return *queue;
}

const bool registered = engine::OnAppReset(&MainThread::Reset);

}  // namespace

void MainThread::Sender::Post(std::function<void()> work) const {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    // Compared under the lock that Reset also takes, so a late post cannot slip in after the queue
    // was cleared.
    if (_generation != queue.generation.load()) return;
    queue.posted.push_back({_generation, std::move(work)});
}

MainThread::Sender MainThread::Here() {
    (void)registered;
    Queue& queue = TheQueue();
    if (!queue.hooked) {
        engine::Frame::Input.Add(&MainThread::Drain);
        queue.hooked = true;
    }
    return Sender(queue.generation.load());
}

void MainThread::Drain() {
    Queue& queue = TheQueue();
    if (queue.lockstep) Worker::WaitIdle();
    std::vector<Posted> batch;
    {
        std::lock_guard lock(queue.mutex);
        // One swap empties the queue, so the work runs without the lock and may itself post;
        // locking the mutex twice would deadlock.
        batch.swap(queue.posted);
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        // Work run earlier in this batch may have called Reset, which makes the rest stale.
        if (batch[i].generation != queue.generation.load()) continue;
        try {
            batch[i].work();
        } catch (...) {
            // What was not run yet keeps its place at the head of the queue.
            std::lock_guard lock(queue.mutex);
            // With A, B and C in the batch and B throwing, i is 1 and C alone goes back; B is not
            // retried.
            queue.posted.insert(queue.posted.begin(), std::make_move_iterator(batch.begin() + static_cast<long>(i) + 1),
                                std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

void MainThread::SetLockstep(bool lockstep) {
    TheQueue().lockstep = lockstep;
}

bool MainThread::Lockstep() {
    return TheQueue().lockstep;
}

void MainThread::Reset() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.generation.fetch_add(1);
    queue.posted.clear();
    queue.hooked = false;
}

}  // namespace platform

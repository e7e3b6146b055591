#include "platform/worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct Jobs {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queued;
    uint64_t added = 0;
    uint64_t finished = 0;
    bool started = false;
};

// Never destroyed, and the thread is never joined: a job may still be inside a blocking call when the program ends.
Jobs& TheJobs() {
    static Jobs* jobs = new Jobs();
    return *jobs;
}

void Serve(Jobs& jobs) {
    std::unique_lock lock(jobs.mutex);
    for (;;) {
        jobs.changed.wait(lock, [&] { return !jobs.queued.empty(); });
        std::function<void()> job = std::move(jobs.queued.front());
        jobs.queued.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own failures; one that throws is simply over.
        }
        job = nullptr;
        lock.lock();
        ++jobs.finished;
        jobs.changed.notify_all();
    }
}

}  // namespace

void Worker::Run(std::function<void()> job) {
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    if (!jobs.started) {
        std::thread(Serve, std::ref(jobs)).detach();
        jobs.started = true;
    }
    jobs.queued.push_back(std::move(job));
    ++jobs.added;
    jobs.changed.notify_all();
}

void Worker::WaitIdle() {
    Jobs& jobs = TheJobs();
    std::unique_lock lock(jobs.mutex);
    uint64_t target = jobs.added;
    jobs.changed.wait(lock, [&] { return jobs.finished >= target; });
}

}  // namespace platform

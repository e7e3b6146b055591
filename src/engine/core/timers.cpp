/*
 * Keeps timers in one slot table, names them by slot and generation, and runs the due callbacks
 * once per frame. Add fills a recycled or new slot and appends it to the run order; RunFrame walks
 * that order, counts down and calls. Free only marks a slot unused and raises its generation,
 * which makes old handles inactive at once. The slot becomes reusable in the sweep that ends
 * RunFrame, so the run order never holds a slot twice.
 */
#include "engine/core/timers.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <exception>
#include <vector>

namespace engine {
namespace {

struct Timer {
    uint32_t generation = 0;
    bool used = false;
    bool unscaled = false;
    bool repeating = false;
    bool nextFrame = false;
    int64_t sinceFrame = 0;
    ObjectId owner;
    double remaining = 0;
    double period = 0;
    Timers::Callback callback;
};

struct TimerState {
    std::vector<Timer> timers = std::vector<Timer>(1);  // slot 0 names nothing
    std::vector<uint32_t> free;
    std::vector<uint32_t> order;
    bool dirty = false;
};

TimerState& State() {
    static TimerState state;
    return state;
}

TimerHandle Add(const Object& owner, double seconds, double period, bool repeating, bool unscaled, bool nextFrame,
                Timers::Callback&& callback) {
    TimerState& state = State();
    uint32_t slot;
    if (!state.free.empty()) {
        slot = state.free.back();
        state.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(state.timers.size());
        state.timers.emplace_back();
    }
    Timer& timer = state.timers[slot];
    // The generation must survive the wipe below, or a handle to the slot's previous timer would
    // match the new one.
    uint32_t generation = timer.generation;
    timer = Timer{};
    timer.generation = generation;
    timer.used = true;
    timer.unscaled = unscaled;
    timer.repeating = repeating;
    timer.nextFrame = nextFrame;
    timer.sinceFrame = Time::FrameCount();
    timer.owner = owner.Id();
    timer.remaining = seconds;
    timer.period = period;
    timer.callback = std::move(callback);
    state.order.push_back(slot);
    return TimerHandle::Make(slot, generation);
}

void Free(Timer& timer) {
    timer.used = false;
    timer.callback.Clear();
    ++timer.generation;
    State().dirty = true;
}

}  // namespace

bool TimerHandle::IsActive() const {
    const TimerState& state = State();
    if (_slot == 0 || _slot >= state.timers.size()) return false;
    const Timer& timer = state.timers[_slot];
    return timer.used && timer.generation == _generation;
}

void TimerHandle::Dispose() {
    if (IsActive()) Free(State().timers[_slot]);
}

TimerHandle Timers::After(const Object& owner, double seconds, Callback callback, bool unscaled) {
    return Add(owner, seconds, 0, false, unscaled, false, std::move(callback));
}

TimerHandle Timers::Every(const Object& owner, double period, Callback callback, bool unscaled) {
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(period > 0)) {
        Log::Error("An interval needs a period above 0 seconds, not {}", period);
        return {};
    }
    return Add(owner, period, period, true, unscaled, false, std::move(callback));
}

TimerHandle Timers::NextFrame(const Object& owner, Callback callback) {
    return Add(owner, 0, 0, false, true, true, std::move(callback));
}

void Timers::RunFrame(float deltaTime, float unscaledDeltaTime) {
    TimerState& state = State();
    // Timers added by callbacks land past this count and wait for a later frame.
    size_t count = state.order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = state.order[i];
        Timer* timer = &state.timers[slot];
        // A timer sits out the frame it was added in, so NextFrame cannot fire early when it is
        // called before RunFrame.
        if (!timer->used || timer->sinceFrame == Time::FrameCount()) continue;
        const Object* owner = ObjectTable::Find(timer->owner);
        if (!owner || owner->IsDestroying()) {
            Free(*timer);
            continue;
        }
        timer->remaining -= timer->unscaled ? unscaledDeltaTime : deltaTime;
        if (!timer->nextFrame && timer->remaining > 1e-5) continue;
        // The callback may add timers, which can move the list: copy it and look the timer up again after.
        Callback callback = timer->callback;
        // Adding the period keeps the overshoot: with period 0.5 and 0.25 left, a frame of 0.3
        // leaves -0.05, then 0.45. A one-shot is freed before its callback runs, so its handle is
        // already inactive inside it.
        if (timer->repeating)
            timer->remaining += timer->period;
        else
            Free(*timer);
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error("Timer callback threw: {}", error.what());
        }
    }
    if (state.dirty) {
        std::erase_if(state.order, [&state](uint32_t slot) {
            if (state.timers[slot].used) return false;
            state.free.push_back(slot);
            return true;
        });
        state.dirty = false;
    }
}

void Timers::Reset() {
    State() = TimerState{};
}

}  // namespace engine

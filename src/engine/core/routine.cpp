/*
 * Runs coroutines in reusable slots of one shared runner. Routines::Start gives a coroutine a slot
 * and resumes it at once; each wait it then reaches is stored in the slot's state by
 * WaitAwaiter::Suspend, and a later Advance pass resumes it when that wait is over. Ending or
 * stopping a routine destroys its coroutine and raises the slot's generation, so old handles no
 * longer match. The slot itself becomes free only in Compact, after the pass.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <memory>
#include <vector>

namespace engine {

struct RoutineState {
    uint32_t generation = 0;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    ObjectId owner;
    // The outermost coroutine, owned by this state and destroyed in Release.
    Routine::Handle root;
    // The innermost coroutine, which Resume continues; it differs from root while a child routine
    // is awaited.
    std::coroutine_handle<> current;
    RoutineWait wait;
    int64_t waitSince = 0;  ///< Frame or step in which the wait began; it never ends in that same one.
};

namespace {

struct Runner {
    // Each state is allocated on its own, so its address holds when the vector grows. Promises
    // keep pointers to it, and Advance and Resume keep references while a routine may be starting
    // others.
    std::vector<std::unique_ptr<RoutineState>> slots = [] {
        std::vector<std::unique_ptr<RoutineState>> initial;
        initial.push_back(std::make_unique<RoutineState>());  // slot 0 names nothing
        return initial;
    }();
    std::vector<uint32_t> free;
    std::vector<uint32_t> order;  ///< Live slots in the order their routines started.
    int64_t fixedSteps = 0;
    bool orderDirty = false;
};

Runner& TheRunner() {
    static Runner runner;
    return runner;
}

void Release(RoutineState& state, uint32_t slot) {
    Runner& runner = TheRunner();
    if (state.root) state.root.destroy();
    state.root = {};
    state.current = {};
    state.used = false;
    state.wait = RoutineWait{};
    // Makes every handle to the ended routine stale. The slot is not put on the free list here,
    // because the start order still lists it.
    ++state.generation;
    runner.orderDirty = true;
    (void)slot;
}

// Freed slots leave the start order here, between passes, so that a reused slot is never listed twice.
void Compact() {
    Runner& runner = TheRunner();
    if (!runner.orderDirty) return;
    std::erase_if(runner.order, [&runner](uint32_t slot) {
        if (runner.slots[slot]->used) return false;
        runner.free.push_back(slot);
        return true;
    });
    runner.orderDirty = false;
}

void Kill(RoutineState& state, uint32_t slot) {
    if (!state.used) return;
    // A coroutine may be destroyed only while suspended, so a running one is just flagged; Resume
    // releases it once control comes back.
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    Release(state, slot);
}

void Resume(RoutineState& state, uint32_t slot) {
    state.running = true;
    state.wait.kind = RoutineWait::Kind::None;
    state.current.resume();
    state.running = false;
    // An exception that reaches the root is logged here, so it does not spread to the caller of
    // Start or to the other routines of the pass. This must come before Release, which destroys
    // the promise holding it.
    if (state.root.done() && state.root.promise().exception) {
        try {
            std::rethrow_exception(state.root.promise().exception);
        } catch (const std::exception& error) {
            Log::Error("Routine ended by an exception: {}", error.what());
        } catch (...) {
            Log::Error("Routine ended by an unknown exception");
        }
    }
    if (state.stopRequested || state.finished || state.root.done()) Release(state, slot);
}

// Physics steps have their own counter because several can run within one frame, where the frame
// count would not tell them apart.
int64_t CounterFor(RoutineWait::Kind kind) {
    return kind == RoutineWait::Kind::FixedStep ? TheRunner().fixedSteps : Time::FrameCount();
}

}  // namespace

// Runs when a coroutine reaches its end. A child hands control straight to its parent, after
// making the parent current so that the next Resume continues the right coroutine. A root has no
// parent, and the no-op coroutine returns control to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) {
        promise.state->current = promise.parent;
        return promise.parent;
    }
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// Start empties the handle through Release, so this destroys only routines that were never started
// and children that were awaited.
Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// The child shares its parent's state, so its waits land in the same slot. If A awaits B, current
// becomes B until B ends and FinalAwaiter sets it back to A. Returning the child's handle starts
// it, as it was created suspended.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = _handle.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    child.state->current = _handle;
    return _handle;
}

void Routine::await_resume() {
    // Rethrows the child's exception inside the parent, which may catch it; otherwise it travels
    // up to the root.
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

void WaitAwaiter::Suspend(RoutineState* state) {
    state->wait = std::move(wait);
    state->waitSince = CounterFor(state->wait.kind);
}

WaitAwaiter Seconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}}};
}
WaitAwaiter RealSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
WaitAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::Frame, 0, {}}};
}
WaitAwaiter NextFixedStep() {
    return {RoutineWait{RoutineWait::Kind::FixedStep, 0, {}}};
}
WaitAwaiter EndOfFrame() {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}}};
}
WaitAwaiter Until(InlineFunction<bool(), 32> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

bool RoutineHandle::IsRunning() const {
    Runner& runner = TheRunner();
    if (_slot == 0 || _slot >= runner.slots.size()) return false;
    const RoutineState& state = *runner.slots[_slot];
    // A routine asked to stop counts as ended at once, even while it still runs toward its next
    // wait.
    return state.used && state.generation == _generation && !state.stopRequested;
}

void RoutineHandle::Stop() {
    if (!IsRunning()) return;
    Kill(*TheRunner().slots[_slot], _slot);
}

RoutineHandle Routines::Start(Object& owner, Routine&& routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    Runner& runner = TheRunner();
    uint32_t slot;
    if (!runner.free.empty()) {
        slot = runner.free.back();
        runner.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(runner.slots.size());
        runner.slots.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& state = *runner.slots[slot];
    state.used = true;
    state.running = state.stopRequested = state.finished = false;
    state.owner = owner.Id();
    state.root = handle;
    state.current = handle;
    handle.promise().state = &state;
    runner.order.push_back(slot);
    // Built before Resume, because a routine without waits ends in there and raises the
    // generation. A handle made afterwards would match the next routine to use this slot.
    RoutineHandle result(slot, state.generation);
    Resume(state, slot);
    return result;
}

// Release leaves the removal from the start order to Compact, so stopping routines does not erase
// entries under this loop or under an Advance pass that called it.
void Routines::StopAll(const Object& owner) {
    Runner& runner = TheRunner();
    for (uint32_t slot : runner.order) {
        RoutineState& state = *runner.slots[slot];
        if (state.used && state.owner == owner.Id()) Kill(state, slot);
    }
}

void Routines::Advance(RoutineWait::Kind kind, float deltaTime, float unscaledDeltaTime) {
    Runner& runner = TheRunner();
    // Routines started during this pass already ran to their first wait; they wait for the next pass.
    size_t count = runner.order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = runner.order[i];
        RoutineState& state = *runner.slots[slot];
        // Skips slots released earlier in this pass but not yet compacted, and a routine that is
        // itself further up the call stack.
        if (!state.used || state.running) continue;
        const Object* owner = ObjectTable::Find(state.owner);
        // A routine never outlives its owner's destruction request by another step: it is released
        // without being resumed.
        if (!owner || owner->IsDestroying()) {
            Release(state, slot);
            continue;
        }
        RoutineWait& wait = state.wait;
        bool frameKind = kind == RoutineWait::Kind::Frame;
        bool matches = wait.kind == kind || (frameKind && (wait.kind == RoutineWait::Kind::Seconds ||
                                                           wait.kind == RoutineWait::Kind::RealSeconds ||
                                                           wait.kind == RoutineWait::Kind::Until));
        // A NextFrame wait begun in frame 10 is passed over while the count is still 10. For
        // Seconds, this also leaves the delta of the starting frame out of the sum.
        if (!matches || state.waitSince == CounterFor(wait.kind)) continue;
        switch (wait.kind) {
            case RoutineWait::Kind::Seconds:
                wait.remaining -= deltaTime;
                // The tolerance absorbs rounding. Five deltas of 0.02f leave about 2e-9 of
                // Seconds(0.1), which would otherwise cost a sixth frame.
                if (wait.remaining > 1e-5) continue;
                break;
            case RoutineWait::Kind::RealSeconds:
                wait.remaining -= unscaledDeltaTime;
                if (wait.remaining > 1e-5) continue;
                break;
            case RoutineWait::Kind::Until:
                if (!wait.until()) continue;
                break;
            default: break;
        }
        Resume(state, slot);
    }
    Compact();
}

void Routines::RunFrame(float deltaTime, float unscaledDeltaTime) {
    Advance(RoutineWait::Kind::Frame, deltaTime, unscaledDeltaTime);
}

void Routines::RunFixedStep() {
    // Counted before the pass, so a wait begun at count 4 is due at 5, while one begun during this
    // pass records 5 and stays until the next step.
    ++TheRunner().fixedSteps;
    Advance(RoutineWait::Kind::FixedStep, 0, 0);
}

void Routines::RunEndOfFrame() {
    Advance(RoutineWait::Kind::EndOfFrame, 0, 0);
}

size_t Routines::RunningCount() {
    size_t count = 0;
    // The order can still list released slots until Compact runs, so its size alone would count
    // too many.
    for (uint32_t slot : TheRunner().order) count += TheRunner().slots[slot]->used ? 1 : 0;
    return count;
}

void Routines::Reset() {
    Runner& runner = TheRunner();
    // The states stay allocated with raised generations, so a handle kept from before the reset
    // does not match a later routine.
    for (size_t slot = 1; slot < runner.slots.size(); ++slot) {
        RoutineState& state = *runner.slots[slot];
        if (state.used) {
            state.running = false;
            Release(state, static_cast<uint32_t>(slot));
        }
    }
    Compact();
}

}  // namespace engine

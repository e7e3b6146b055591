#pragma once

#include "engine/core/function.h"
#include "engine/core/object.h"

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

/// What a routine waits for between two of its steps.
struct RoutineWait {
    enum class Kind : uint8_t { None, Frame, Seconds, RealSeconds, FixedStep, Until, EndOfFrame };
    Kind kind = Kind::None;
    double remaining = 0;  ///< Seconds left, for the two kinds of seconds.
    InlineFunction<bool(), 32> until;
};

struct RoutineState;

/// A wait owned by a component: `engine::Routine Blink() { co_await engine::Seconds(0.5f); }`.
/// Started with Component::Start, it runs at once up to its first wait. A routine may also co_await another
/// routine, which then runs to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Names a running routine; empty when the routine was refused, ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    /// Ends the routine; safe from inside it (it ends at its next wait) and on an ended one.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Routines;
    RoutineHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Awaitable waits.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) {
        Suspend(self.promise().state);
    }
    void await_resume() const noexcept {}
    void Suspend(RoutineState* state);
};

/// Waits this many seconds of scaled time (none pass while the time scale is 0).
WaitAwaiter Seconds(double seconds);
/// Waits this many seconds of unscaled time.
WaitAwaiter RealSeconds(double seconds);
/// Waits for the next frame.
WaitAwaiter NextFrame();
/// Waits for the next physics step.
WaitAwaiter NextFixedStep();
/// Waits for the end of this frame, after drawing.
WaitAwaiter EndOfFrame();
/// Waits until `condition` holds, testing it once a frame.
WaitAwaiter Until(InlineFunction<bool(), 32> condition);

/// The routine runner. Components start routines; the frame advances them.
class Routines final {
public:
    static RoutineHandle Start(Object& owner, Routine&& routine);
    static void StopAll(const Object& owner);
    /// Advances routines waiting for this kind: frames and seconds in the routine phase, fixed steps after each
    /// physics step, end of frame after drawing.
    static void RunFrame(float deltaTime, float unscaledDeltaTime);
    static void RunFixedStep();
    static void RunEndOfFrame();
    static size_t RunningCount();
    static void Reset();

private:
    friend class RoutineHandle;
    friend struct WaitAwaiter;
    static void Advance(RoutineWait::Kind kind, float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine

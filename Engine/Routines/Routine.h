#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Waits.h"

namespace Engine {

class Clock;
struct RoutineOwner;
class RoutineScheduler;
struct RoutineState;

// The handle of a started routine: it tells whether the routine has ended (run to its end or
// stopped) and can be awaited by another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsDone() const;
    bool IsValid() const { return _state != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// A step routine: a coroutine that Component::StartRoutine runs step by step, one wait at a
// time (see Waits.h). Write it as a function returning Routine that uses co_await:
//
//     Routine Blink(Renderer& r) {
//         for (int i = 0; i < 3; ++i) { r.Hide(); co_await WaitForSeconds{0.1f}; r.Show(); }
//     }
//
// A Routine that is never started is simply destroyed.
//
// One caution, for g++ 12: a lambda written inside a co_await expression, as in
// `co_await Iterate([token](float t) { ... })`, has its captures destroyed twice when the lambda
// is converted to a std::function parameter. Captures without destructors (references, pointers,
// numbers, glm values) are safe; for anything else, make the routine a named local first:
// `Routine step = Iterate([token](float t) { ... }); co_await step;`.
class Routine {
public:
    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    // Suspends the routine on one of the waits; the scheduler resumes it.
    struct WaitAwaiter {
        enum class Kind { NextFrame, EndOfFrame, PhysicsStep, Seconds, SecondsRealtime, Until };
        explicit WaitAwaiter(Kind waitKind, float waitSeconds = 0.0f, std::function<bool()> waitCondition = {})
            : kind(waitKind), seconds(waitSeconds), condition(std::move(waitCondition)) {}

        Kind kind;
        float seconds;
        std::function<bool()> condition;

        bool await_ready() const { return kind == Kind::Until && (!condition || condition()); }
        void await_suspend(Handle handle);
        void await_resume() const {}
    };

    // Waits for another routine, given by its handle or started here as a nested routine.
    struct RoutineAwaiter {
        RoutineHandle target;
        Routine* nested = nullptr;

        bool await_ready() const { return !nested && target.IsDone(); }
        bool await_suspend(Handle handle);
        void await_resume() const {}
    };

    // Hands the routine the clock of the world it runs in, without waiting.
    struct ClockAwaiter {
        const promise_type* promise;

        bool await_ready() const { return true; }
        void await_suspend(Handle) const {}
        const Clock& await_resume() const;
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame) { return WaitAwaiter(WaitAwaiter::Kind::NextFrame); }
        WaitAwaiter await_transform(EndOfFrame) { return WaitAwaiter(WaitAwaiter::Kind::EndOfFrame); }
        WaitAwaiter await_transform(NextPhysicsStep) { return WaitAwaiter(WaitAwaiter::Kind::PhysicsStep); }
        WaitAwaiter await_transform(WaitForSeconds wait) { return WaitAwaiter(WaitAwaiter::Kind::Seconds, wait.seconds); }
        WaitAwaiter await_transform(WaitForSecondsRealtime wait) {
            return WaitAwaiter(WaitAwaiter::Kind::SecondsRealtime, wait.seconds);
        }
        WaitAwaiter await_transform(WaitUntil wait) {
            return WaitAwaiter(WaitAwaiter::Kind::Until, 0.0f, std::move(wait.condition));
        }
        ClockAwaiter await_transform(ThisClock) const { return ClockAwaiter{this}; }
        RoutineAwaiter await_transform(const RoutineHandle& handle) { return RoutineAwaiter{handle, nullptr}; }
        RoutineAwaiter await_transform(Routine&& nested) { return RoutineAwaiter{RoutineHandle(), &nested}; }
        RoutineAwaiter await_transform(Routine& nested) { return RoutineAwaiter{RoutineHandle(), &nested}; }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// The scheduler's record of a started routine, shared by its handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle coroutine;
    RoutineOwner* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    bool finished = false;  // ran to its end or was stopped
    bool running = false;   // inside a step right now
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines awaiting this one
    std::shared_ptr<RoutineState> nested;                // the nested routine this one awaits

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (coroutine) coroutine.destroy();
    }
};

inline bool RoutineHandle::IsDone() const { return !_state || _state->finished; }

}  // namespace Engine

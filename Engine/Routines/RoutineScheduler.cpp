#include "Engine/Routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Engine/Log/Log.h"
#include "Engine/Time/Clock.h"

namespace Engine {

// ---- The waits, as a routine suspends ----

void Routine::WaitAwaiter::await_suspend(Handle handle) {
    RoutineState& state = *handle.promise().state;
    if (state.finished) return;  // stopped during this step: it is not resumed again
    RoutineScheduler& scheduler = *state.scheduler;
    switch (kind) {
        case Kind::NextFrame: scheduler.WaitNextFrame(state); break;
        case Kind::EndOfFrame: scheduler.WaitEndOfFrame(state); break;
        case Kind::PhysicsStep: scheduler.WaitPhysicsStep(state); break;
        case Kind::Seconds: scheduler.WaitSeconds(state, seconds, false); break;
        case Kind::SecondsRealtime: scheduler.WaitSeconds(state, seconds, true); break;
        case Kind::Until: scheduler.WaitCondition(state, std::move(condition)); break;
    }
}

bool Routine::RoutineAwaiter::await_suspend(Handle handle) {
    RoutineState& state = *handle.promise().state;
    if (state.finished) return true;
    if (nested) {
        target = state.scheduler->Start(*state.owner, std::move(*nested));
        if (target.IsDone()) return false;  // ended within its first step: go straight on
        state.nested = target.State();
    }
    target.State()->waiters.push_back(state.shared_from_this());
    return true;
}

const Clock& Routine::ClockAwaiter::await_resume() const { return promise->state->scheduler->GetClock(); }

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("unknown exception in a routine"));
    }
}

// ---- Starting and stopping ----

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    if (!state->coroutine) {
        state->finished = true;
        return RoutineHandle(state);
    }
    state->coroutine.promise().state = state.get();
    state->owner = &owner;
    state->scheduler = this;
    owner.routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& statePtr) {
    std::shared_ptr<RoutineState> keep = statePtr;  // may leave its owner's list during the step
    RoutineState& state = *keep;
    if (state.finished || !state.coroutine) return;
    state.nested.reset();
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    if (state.finished) {
        // Stopped from inside its own step: the frame is released now that the step is over.
        state.coroutine.destroy();
        state.coroutine = nullptr;
        return;
    }
    if (state.coroutine.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    state.coroutine.destroy();
    state.coroutine = nullptr;
    if (state.owner) std::erase_if(state.owner->routines, [&](const auto& s) { return s.get() == &state; });
    ResumeWaiters(state, *this);
}

void RoutineScheduler::ResumeWaiters(RoutineState& state, RoutineScheduler& scheduler) {
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& waiter : waiters) {
        if (!waiter->finished) scheduler.Resume(waiter);
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    std::vector<std::shared_ptr<RoutineState>> group;
    // A routine takes the nested routines it is waiting on down with it.
    for (RoutineState* s = &state; s; s = s->nested.get()) group.push_back(s->shared_from_this());
    StopGroup(std::move(group));
}

void RoutineScheduler::StopAll(RoutineOwner& owner) {
    auto group = std::move(owner.routines);
    owner.routines.clear();
    StopGroup(std::move(group));
}

void RoutineScheduler::StopGroup(std::vector<std::shared_ptr<RoutineState>> group) {
    // Everything in the group is marked first, so that none of them is resumed as a waiter of
    // another member while the group goes down.
    for (auto& state : group) state->finished = true;
    for (auto& state : group) {
        if (!state->running && state->coroutine) {
            state->coroutine.destroy();
            state->coroutine = nullptr;
        }
        if (state->owner) {
            std::erase_if(state->owner->routines, [&](const auto& s) { return s == state; });
        }
    }
    // Routines elsewhere that waited on a stopped one go on: a stopped routine has ended.
    for (auto& state : group) ResumeWaiters(*state, *this);
}

// ---- Registering waits ----

void RoutineScheduler::WaitNextFrame(RoutineState& state) { _nextFrame.push_back(state.shared_from_this()); }

void RoutineScheduler::WaitEndOfFrame(RoutineState& state) { _endOfFrame.push_back(state.shared_from_this()); }

void RoutineScheduler::WaitPhysicsStep(RoutineState& state) { _physicsStep.push_back(state.shared_from_this()); }

void RoutineScheduler::WaitSeconds(RoutineState& state, float seconds, bool realtime) {
    const Clock& clock = _clock;
    if (realtime) {
        _timedRealtime.push_back({clock.UnscaledTimeSinceStart() + seconds, clock.FrameCount(), state.shared_from_this()});
    } else {
        _timed.push_back({clock.TimeSinceStart() + seconds, clock.FrameCount(), state.shared_from_this()});
    }
}

void RoutineScheduler::WaitCondition(RoutineState& state, std::function<bool()> condition) {
    _conditions.push_back({std::move(condition), state.shared_from_this()});
}

// ---- Resume points ----

void RoutineScheduler::BeginFrame() {
    // What waited for "the next frame" during the last frame is due in this one.
    _thisFrame.swap(_nextFrame);
}

// Each resume point takes what is due out of its list first: routines that wait again while it
// runs go into the list for the next occurrence. The lists taken out are kept, emptied, for
// their memory, so that a frame of routines allocates nothing.

void RoutineScheduler::ResumeAll(std::vector<std::shared_ptr<RoutineState>>& list) {
    std::vector<std::shared_ptr<RoutineState>> due = TakeSpare();
    due.swap(list);
    for (auto& state : due) {
        if (!state->finished) Resume(state);
    }
    GiveBackSpare(std::move(due));
}

std::vector<std::shared_ptr<RoutineState>> RoutineScheduler::TakeSpare() {
    if (_spareLists.empty()) return {};
    std::vector<std::shared_ptr<RoutineState>> spare = std::move(_spareLists.back());
    _spareLists.pop_back();
    return spare;
}

void RoutineScheduler::GiveBackSpare(std::vector<std::shared_ptr<RoutineState>> list) {
    list.clear();
    _spareLists.push_back(std::move(list));
}

void RoutineScheduler::ResumePhysicsStep() { ResumeAll(_physicsStep); }

void RoutineScheduler::ResumeFrame() {
    ResumeAll(_thisFrame);

    const Clock& clock = _clock;
    ResumeTimed(_timed, clock.TimeSinceStart());
    ResumeTimed(_timedRealtime, clock.UnscaledTimeSinceStart());

    std::vector<ConditionWait> conditions = std::move(_spareConditions);
    conditions.clear();
    conditions.swap(_conditions);
    for (auto& wait : conditions) {
        if (wait.state->finished) continue;
        if (wait.condition()) {
            Resume(wait.state);
        } else {
            _conditions.push_back(std::move(wait));
        }
    }
    conditions.clear();
    _spareConditions = std::move(conditions);
}

void RoutineScheduler::ResumeTimed(std::vector<TimedWait>& waits, double now) {
    constexpr double tolerance = 1e-6;
    const int frame = _clock.FrameCount();
    // Most frames wake nobody: the list stays as it is.
    const auto wakes = [&](const TimedWait& wait) {
        return wait.state->finished || (wait.frame < frame && wait.wakeTime <= now + tolerance);
    };
    if (std::none_of(waits.begin(), waits.end(), wakes)) return;

    std::vector<TimedWait> pending = std::move(_spareTimed);
    pending.clear();
    pending.swap(waits);
    std::vector<std::shared_ptr<RoutineState>> due = TakeSpare();
    for (auto& wait : pending) {
        if (wait.state->finished) continue;
        if (wait.frame < frame && wait.wakeTime <= now + tolerance) {
            due.push_back(std::move(wait.state));
        } else {
            waits.push_back(std::move(wait));
        }
    }
    pending.clear();
    _spareTimed = std::move(pending);
    for (auto& state : due) {
        if (!state->finished) Resume(state);
    }
    GiveBackSpare(std::move(due));
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeAll(_endOfFrame); }

}  // namespace Engine


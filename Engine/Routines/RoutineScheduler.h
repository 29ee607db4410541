#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Routines/Routine.h"

namespace Engine {

class Clock;

// What routines run on (a component): the routines it started, which stop with it.
struct RoutineOwner {
    std::vector<std::shared_ptr<RoutineState>> routines;
};

// Runs the routines of one world: starts them, keeps the lists of what each one waits for,
// and resumes them at the frame loop's resume points.
class RoutineScheduler {
public:
    // Timed waits read the clock of the world the routines run in.
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    const Clock& GetClock() const { return _clock; }

    RoutineHandle Start(RoutineOwner& owner, Routine routine);
    void Stop(RoutineState& state);
    void StopAll(RoutineOwner& owner);

    // Resume points, in the order the frame loop calls them.
    void BeginFrame();
    void ResumePhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Called by the waits of a routine as it suspends.
    void WaitNextFrame(RoutineState& state);
    void WaitEndOfFrame(RoutineState& state);
    void WaitPhysicsStep(RoutineState& state);
    void WaitSeconds(RoutineState& state, float seconds, bool realtime);
    void WaitCondition(RoutineState& state, std::function<bool()> condition);

    // Runs one step of a routine, up to its next wait or its end.
    void Resume(const std::shared_ptr<RoutineState>& state);

private:
    struct TimedWait {
        double wakeTime;
        int frame;  // frame it began in: it never ends in the same frame
        std::shared_ptr<RoutineState> state;
    };
    struct ConditionWait {
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> state;
    };

    void Finish(RoutineState& state);
    void StopGroup(std::vector<std::shared_ptr<RoutineState>> group);
    static void ResumeWaiters(RoutineState& state, RoutineScheduler& scheduler);
    void ResumeAll(std::vector<std::shared_ptr<RoutineState>>& list);
    void ResumeTimed(std::vector<TimedWait>& waits, double now);
    std::vector<std::shared_ptr<RoutineState>> TakeSpare();
    void GiveBackSpare(std::vector<std::shared_ptr<RoutineState>> list);

    const Clock& _clock;
    std::vector<std::shared_ptr<RoutineState>> _nextFrame;
    std::vector<std::shared_ptr<RoutineState>> _thisFrame;
    std::vector<std::shared_ptr<RoutineState>> _endOfFrame;
    std::vector<std::shared_ptr<RoutineState>> _physicsStep;
    std::vector<TimedWait> _timed;
    std::vector<TimedWait> _timedRealtime;
    std::vector<ConditionWait> _conditions;
    // Emptied lists kept for their memory (a resume point inside another takes a second one).
    std::vector<std::vector<std::shared_ptr<RoutineState>>> _spareLists;
    std::vector<TimedWait> _spareTimed;
    std::vector<ConditionWait> _spareConditions;
};

}  // namespace Engine

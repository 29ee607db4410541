#pragma once

#include <functional>
#include <limits>

namespace Engine {
class Clock;
}

namespace Ostrel {

// Measures one run of a fixed length on the physics-step clock and reports its progress.
// The owner steps it (ManualUpdate or ManualFixedUpdate); each step reports the progress while
// the run is under way and completion once it has reached its length. With looping enabled a
// completed run starts again at once.
class Timer {
public:
    // Reads the physics-step clock of the owner's world.
    Timer(const Engine::Clock& clock, float duration);

    // Invoked by every start, including the restarts of a looping timer.
    std::function<void()> OnStarted;
    // Invoked with the progress (0 up to, but never, 1) while a run is under way.
    std::function<void(float)> OnUpdate;
    // Invoked when a run reaches its length.
    std::function<void()> OnCompleted;

    // Progress of the current run in [0, 1]; 0 before its first step.
    float Rate() const;
    float Duration() const { return _duration; }
    // Clock value at the last start, moved by OffsetTime; negative infinity when not started.
    float StartTime() const { return _startTime; }
    bool IsStarted() const { return _isStarted; }
    bool IsCompleted() const { return _rate >= 1.0f; }

    // A run under way uses the new length from its next step.
    void SetDuration(float duration) { _duration = duration; }
    void Start();
    void Stop();
    void EnabledLoop(bool flag) { _enabledLoop = flag; }
    // Moves the start t seconds earlier: the run is t seconds further on.
    void OffsetTime(float t) { _startTime -= t; }

    // One step. The given callbacks are invoked after OnUpdate and OnCompleted.
    void ManualUpdate(const std::function<void(float)>& onUpdate = nullptr,
                      const std::function<void()>& onCompleted = nullptr);
    // The same step, for owners that step the timer from their physics step.
    void ManualFixedUpdate(const std::function<void(float)>& onUpdate = nullptr,
                           const std::function<void()>& onCompleted = nullptr);

private:
    void Step(const std::function<void(float)>& onUpdate, const std::function<void()>& onCompleted);

    const Engine::Clock* _clock;
    float _startTime = -std::numeric_limits<float>::infinity();
    float _duration;
    bool _enabledLoop = false;
    // Kept apart from _startTime so that OffsetTime can move a start before clock zero.
    bool _isStarted = false;
    // -1 before the first step of a run, then elapsed / duration.
    float _rate = -1.0f;
};

}  // namespace Ostrel

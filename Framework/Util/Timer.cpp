#include "Framework/Util/Timer.h"

#include <cmath>

#include "Engine/Time/Clock.h"

namespace Ostrel {

Timer::Timer(const Engine::Clock& clock, float duration) : _clock(&clock), _duration(duration) {}

float Timer::Rate() const {
    // A zero-length run measured at its own start time is 0 / 0: no progress yet.
    if (std::isnan(_rate) || _rate < 0.0f) return 0.0f;
    return _rate > 1.0f ? 1.0f : _rate;
}

void Timer::Start() {
    _startTime = static_cast<float>(_clock->FixedTime());
    _isStarted = true;
    _rate = -1.0f;
    if (OnStarted) OnStarted();
}

void Timer::Stop() {
    _startTime = -std::numeric_limits<float>::infinity();
    _isStarted = false;
    _rate = -1.0f;
}

void Timer::ManualUpdate(const std::function<void(float)>& onUpdate,
                         const std::function<void()>& onCompleted) {
    Step(onUpdate, onCompleted);
}

void Timer::ManualFixedUpdate(const std::function<void(float)>& onUpdate,
                              const std::function<void()>& onCompleted) {
    Step(onUpdate, onCompleted);
}

void Timer::Step(const std::function<void(float)>& onUpdate, const std::function<void()>& onCompleted) {
    if (!_isStarted || IsCompleted()) return;

    _rate = (static_cast<float>(_clock->FixedTime()) - _startTime) / _duration;

    // A rate of NaN (0 / 0) is neither under way nor complete: nothing is reported this step.
    if (_rate < 1.0f) {
        if (OnUpdate) OnUpdate(_rate);
        if (onUpdate) onUpdate(_rate);
    }
    if (_rate >= 1.0f) {
        if (OnCompleted) OnCompleted();
        if (onCompleted) onCompleted();
        if (_enabledLoop) Start();
    }
}

}  // namespace Ostrel

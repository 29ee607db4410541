#include "Engine/Time/Clock.h"

#include <algorithm>

namespace Engine {

void Clock::BeginFrame(float unscaledDeltaTime) {
    const float unscaled = std::clamp(unscaledDeltaTime, 0.0f, _maximumDeltaTime);
    _unscaledDeltaTime = unscaled;
    _deltaTime = unscaled * _timeScale;
    _unscaledTime += unscaled;
    _time += _deltaTime;
    ++_frameCount;
}

bool Clock::BeginPhysicsStep() {
    // Frame times arrive as floats; a small tolerance keeps their sums (3 x 1/60, 50 x 0.02)
    // from missing a step by rounding.
    constexpr double tolerance = 1e-6;
    if (_fixedDeltaTime <= 0.0f || _fixedTime + _fixedDeltaTime > _time + tolerance) {
        _inPhysicsStep = false;
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    _inPhysicsStep = true;
    return true;
}

void Clock::SetFixedDeltaTime(float seconds) { _fixedDeltaTime = std::max(seconds, 0.0001f); }

}  // namespace Engine

#include "Engine/Time/Clock.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Every clock that exists, oldest first; the newest is current.
std::vector<Clock*>& LiveClocks() {
    static std::vector<Clock*> clocks;
    return clocks;
}

}  // namespace

Clock::Clock() { LiveClocks().push_back(this); }

Clock::~Clock() { std::erase(LiveClocks(), this); }

Clock& Clock::Current() {
    if (!LiveClocks().empty()) return *LiveClocks().back();
    static Clock idle;  // joins the live clocks the first time; stays at zero
    return idle;
}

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

/*
 * Keeps a clock's time scale in _scale while a hold lasts; Release needs the same clock that Stop
 * was given.
 */
#include "Framework/UI/TimeHold.h"

#include "Engine/Time/Clock.h"

namespace Ostrel::HyperCasual {

void TimeHold::Stop(Engine::Clock& clock) {
    if (_scale) return;
    _scale = clock.TimeScale();
    clock.SetTimeScale(0.0f);
}

void TimeHold::Release(Engine::Clock& clock) {
    if (!_scale) return;
    if (clock.TimeScale() == 0.0f) clock.SetTimeScale(*_scale);
    _scale.reset();
}

}  // namespace Ostrel::HyperCasual

/*
 * Turns a frame rate into a period and steps the due time on by it; Start has to set that time
 * before the first call of NextFrame.
 */
#include "Engine/Time/FramePacer.h"

namespace Engine {

FramePacer::Duration FramePacer::PeriodFor(int targetFrameRate, bool vsync, int refreshRate) {
    if (vsync && (targetFrameRate <= 0 || targetFrameRate == refreshRate)) return Duration::zero();
    const int rate = targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate;
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::TimePoint FramePacer::NextFrame(TimePoint now, Duration period) {
    if (period <= Duration::zero()) {
        _due = now;
        return now;
    }
    // With a period of 10 and 100 due before, now at 115 gives 110, while now at 125 gives 125.
    _due += period;
    // More than a whole frame behind: the schedule starts again here.
    if (now - _due > period) _due = now;
    return _due;
}

}  // namespace Engine

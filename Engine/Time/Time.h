#pragma once

#include "Engine/Time/Clock.h"

namespace Engine {

// Read access to the current clock, for code that has no world at hand (routines, helpers).
// Times are in seconds.
struct Time {
    static float DeltaTime() { return Clock::Current().DeltaTime(); }
    static float UnscaledDeltaTime() { return Clock::Current().UnscaledDeltaTime(); }
    static float FixedDeltaTime() { return Clock::Current().FixedDeltaTime(); }
    static float TimeScale() { return Clock::Current().TimeScale(); }
    static void SetTimeScale(float scale) { Clock::Current().SetTimeScale(scale); }
    static float TimeSinceStart() { return static_cast<float>(Clock::Current().TimeSinceStart()); }
    static float UnscaledTime() { return static_cast<float>(Clock::Current().UnscaledTimeSinceStart()); }
    // The time at which the latest physics step began.
    static float FixedTime() { return static_cast<float>(Clock::Current().FixedTime()); }
    static int FrameCount() { return Clock::Current().FrameCount(); }
};

}  // namespace Engine

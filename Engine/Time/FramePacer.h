#pragma once

#include <chrono>

namespace Engine {

// Keeps a real-time loop on a fixed schedule: frames start one period apart from where the
// schedule began, so neither the time a frame's work takes nor a sleep's lateness slows the rate
// down. A frame that ends late by up to a period is made up by a shorter next one; a frame that
// ends later than that (a stall, a level loading) starts the schedule again from its end, so the
// loop never races through a burst of short frames to catch up. The pacer only computes when
// frames are due; the loop does the waiting, on the steady clock or, in tests, on a clock of
// their own.
class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    // Frames per second without vsync when nobody set a target.
    static constexpr int DefaultFrameRate = 60;

    // How long a frame lasts for a target frame rate (0 or below: the platform's default), or
    // zero when the display already paces the loop: with vsync and no target, or with vsync and
    // a target equal to the display's refresh rate.
    static Duration PeriodFor(int targetFrameRate, bool vsync, int refreshRate);

    // The first frame began at `now`.
    void Start(TimePoint now) { _due = now; }
    // A frame ended at `now`: when the next one is due, which is `now` or earlier when the loop
    // must not wait. With a period of zero (the display paces) it is always `now`. A new period
    // takes effect from the start of the frame that just ended.
    TimePoint NextFrame(TimePoint now, Duration period);

private:
    TimePoint _due{};  // when the frame in progress was due to start
};

}  // namespace Engine

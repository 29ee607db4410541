#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Engine/Time/Clock.h"
#include "Engine/Time/FramePacer.h"

using Engine::FramePacer;
using namespace std::chrono_literals;

namespace {

using TimePoint = FramePacer::TimePoint;
using Duration = FramePacer::Duration;

constexpr Duration Sixtieth = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60.0));
const TimePoint Zero{};

// A loop on a fake clock: each frame works for the given time, then sleeps until the pacer's
// deadline and wakes `lateness` after it, as a real sleep does. Gives when each frame started.
std::vector<TimePoint> RunLoop(FramePacer& pacer, const std::vector<Duration>& work, Duration period,
                               Duration lateness = 100us) {
    TimePoint now = Zero;
    pacer.Start(now);
    std::vector<TimePoint> starts{now};
    for (Duration frameWork : work) {
        now += frameWork;
        const TimePoint due = pacer.NextFrame(now, period);
        if (due > now) now = due + lateness;
        starts.push_back(now);
    }
    return starts;
}

struct PeriodCase {
    int target;
    bool vsync;
    int refreshRate;
    double expectedSeconds;  // 0: the display paces, no sleep
};

class FramePeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(FramePeriodTest, FollowsTheTargetUnlessTheDisplayAlreadyPacesAtIt) {
    const PeriodCase& c = GetParam();
    const double seconds = std::chrono::duration<double>(FramePacer::PeriodFor(c.target, c.vsync, c.refreshRate)).count();
    EXPECT_NEAR(seconds, c.expectedSeconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Targets, FramePeriodTest,
                         ::testing::Values(PeriodCase{-1, false, 60, 1.0 / 60}, PeriodCase{0, false, 144, 1.0 / 60},
                                           PeriodCase{30, false, 60, 1.0 / 30}, PeriodCase{0, true, 60, 0.0},
                                           PeriodCase{-1, true, 144, 0.0}, PeriodCase{60, true, 60, 0.0},
                                           PeriodCase{30, true, 60, 1.0 / 30}, PeriodCase{144, true, 60, 1.0 / 144}));

TEST(FramePacerTest, FramesStartOnAFixedGridWhateverTheirWorkAndTheSleepsLateness) {
    std::vector<Duration> work;
    for (int i = 0; i < 600; ++i) work.push_back(std::chrono::microseconds(500 + (i * 7919) % 12000));
    FramePacer pacer;
    const std::vector<TimePoint> starts = RunLoop(pacer, work, Sixtieth);
    for (std::size_t frame = 1; frame < starts.size(); ++frame) {
        // Each frame starts at its grid point plus the one sleep's lateness, never more.
        EXPECT_EQ(starts[frame] - Zero, static_cast<int>(frame) * Sixtieth + 100us) << "frame " << frame;
    }
    // Ten seconds for 600 frames: 60 a second, where sleeping a whole period after each frame's
    // end would give 600 frames in 10 s plus every frame's work.
    EXPECT_LT(starts.back() - Zero, 10s + 1ms);
}

TEST(FramePacerTest, AFrameLateByLessThanAPeriodIsMadeUpByTheNextOne) {
    FramePacer pacer;
    pacer.Start(Zero);
    const TimePoint lateEnd = Zero + Sixtieth + 10ms;  // due at one period, ended 10 ms after it
    EXPECT_EQ(pacer.NextFrame(lateEnd, Sixtieth), Zero + Sixtieth) << "already due: no wait";
    EXPECT_EQ(pacer.NextFrame(lateEnd + 2ms, Sixtieth), Zero + 2 * Sixtieth) << "the grid is kept";
}

TEST(FramePacerTest, AnOverrunOfMoreThanAPeriodMovesTheGridInsteadOfRacing) {
    FramePacer pacer;
    pacer.Start(Zero);
    const TimePoint stallEnd = Zero + Sixtieth + 250ms;  // a frame that took a quarter of a second
    EXPECT_EQ(pacer.NextFrame(stallEnd, Sixtieth), stallEnd);
    // The frames after it keep full length on the new grid: no burst of short frames.
    EXPECT_EQ(pacer.NextFrame(stallEnd + 1ms, Sixtieth), stallEnd + Sixtieth);
    EXPECT_EQ(pacer.NextFrame(stallEnd + Sixtieth + 1ms, Sixtieth), stallEnd + 2 * Sixtieth);
}

TEST(FramePacerTest, WithNoPeriodItNeverWaitsAndANewPeriodStartsFromTheLastFrame) {
    FramePacer pacer;
    pacer.Start(Zero);
    EXPECT_EQ(pacer.NextFrame(Zero + 5ms, Duration::zero()), Zero + 5ms);
    EXPECT_EQ(pacer.NextFrame(Zero + 22ms, Duration::zero()), Zero + 22ms);
    // A target is set (vsync lost, or another rate): frames from the last one's end.
    EXPECT_EQ(pacer.NextFrame(Zero + 30ms, 33ms), Zero + 55ms);
    EXPECT_EQ(pacer.NextFrame(Zero + 60ms, 33ms), Zero + 88ms);
    // And a new rate counts from the start of the frame in progress.
    EXPECT_EQ(pacer.NextFrame(Zero + 90ms, 10ms), Zero + 98ms);
}

TEST(ClockTest, TheTargetFrameRateReadsBackAsSetAndDefaultsToThePlatformsRate) {
    Engine::Clock clock;
    EXPECT_EQ(clock.TargetFrameRate(), Engine::Clock::PlatformDefaultFrameRate);
    EXPECT_FALSE(clock.HasTargetFrameRate());
    clock.SetTargetFrameRate(120);
    EXPECT_EQ(clock.TargetFrameRate(), 120);
    EXPECT_TRUE(clock.HasTargetFrameRate());
    clock.SetTargetFrameRate(0);
    EXPECT_EQ(clock.TargetFrameRate(), 0);
    EXPECT_FALSE(clock.HasTargetFrameRate());
}

}  // namespace

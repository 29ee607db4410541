/*
 * Feeds hand-picked frame lengths to a Clock, so no test waits for real time. In the physics test
 * each BeginFrame is followed by draining BeginPhysicsStep until it returns false.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Time/Clock.h"

using Engine::Clock;

namespace {

int StepsIn(Clock& clock) {
    int steps = 0;
    while (clock.BeginPhysicsStep()) ++steps;
    return steps;
}

TEST(ClockTest, FrameTimeIsScaledAndUnscaledTimeIsNot) {
    Clock clock;
    clock.SetTimeScale(0.5f);
    clock.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(clock.TimeSinceStart()), 0.05f);
    EXPECT_FLOAT_EQ(static_cast<float>(clock.UnscaledTimeSinceStart()), 0.1f);
    EXPECT_EQ(clock.FrameCount(), 1);
}

TEST(ClockTest, PhysicsStepsCatchUpWithTheFrameTimeWithoutDrift) {
    Clock clock;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds at 60 frames per second
        clock.BeginFrame(1.0f / 60.0f);
        steps += StepsIn(clock);
    }
    // 500 steps in 10 s make a step 0.02 s long, longer than a 1/60 s frame, so at least 100 of
    // the 600 frames must run no step.
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(clock.FixedTime(), 10.0, 1e-4);
}

TEST(ClockTest, NegativeTimeScaleAndFrameTimesAreRefused) {
    Clock clock;
    clock.SetTimeScale(-2.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetTimeScale(1.0f);
    clock.BeginFrame(-1.0f);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"

using Engine::Clock;
using Engine::Time;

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
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(ClockTest, PhysicsStepsCatchUpWithTheFrameTimeWithoutDrift) {
    Clock clock;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds at 60 frames per second
        clock.BeginFrame(1.0f / 60.0f);
        steps += StepsIn(clock);
    }
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(Time::FixedTime(), 10.0f, 1e-4f);
}

TEST(ClockTest, TheMostRecentClockIsCurrentUntilItGoes) {
    Clock outer;
    outer.BeginFrame(0.2f);
    {
        Clock inner;
        EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.0f);
    }
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.2f);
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

namespace {

TEST(ClockTest, DestroyingClocksOutOfOrderLeavesALiveOneCurrent) {
    auto a = std::make_unique<Clock>();
    auto b = std::make_unique<Clock>();
    b->BeginFrame(0.3f);
    a.reset();
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.3f);
    b.reset();
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.0f) << "back to the idle clock";
}

}  // namespace

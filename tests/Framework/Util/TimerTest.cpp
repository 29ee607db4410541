/*
 * Checks the timer against a clock that the tests move by hand. AdvanceTo brings the clock to a
 * given second, and ManualUpdate or ManualFixedUpdate then lets the timer compare that time with
 * its start. The callbacks set by Record write into the fixture, so a test can count starts,
 * progress reports and completions. Moving the clock alone reports nothing: the timer has to be
 * updated after it.
 */
#include "Framework/Util/Timer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Time/Clock.h"

namespace {

// Drives the physics-step clock in whole one-second steps and records what the timer reports.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        // One-second steps keep the times exact in float. The large maximum lets one frame jump
        // many seconds, such as from 0 to 10, without being cut short.
        _clock.SetFixedDeltaTime(1.0f);
        _clock.SetMaximumDeltaTime(100.0f);
    }

    // Takes an absolute time and turns it into a frame length, then runs the physics steps that
    // fit. A remainder below one second stays with the clock for the next call.
    void AdvanceTo(double seconds) {
        _clock.BeginFrame(static_cast<float>(seconds - _clock.TimeSinceStart()));
        while (_clock.BeginPhysicsStep()) {
        }
        _clock.EndPhysicsSteps();
    }

    // Replaces the timer's callback fields. They capture the fixture, which outlives the timers,
    // as these are locals of the test body.
    void Record(Ostrel::Timer& timer) {
        timer.OnStarted = [this] { ++_starts; };
        timer.OnUpdate = [this](float rate) { _updates.push_back(rate); };
        timer.OnCompleted = [this] { ++_completions; };
    }

    Engine::Clock _clock;
    int _starts = 0;
    std::vector<float> _updates;
    int _completions = 0;
};

TEST_F(TimerTest, ReportsProgressThenCompletionOnceWithoutARateOfOne) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    AdvanceTo(10.0);
    timer.Start();
    EXPECT_EQ(timer.StartTime(), 10.0f);

    AdvanceTo(11.0);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(timer.Rate(), 0.5f);
    EXPECT_FALSE(timer.IsCompleted());

    AdvanceTo(12.0);
    timer.ManualUpdate();
    // The completing step reports completion instead of a rate of 1, so the list has not grown.
    EXPECT_EQ(_updates, std::vector<float>{0.5f});
    EXPECT_EQ(_completions, 1);
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_EQ(timer.Rate(), 1.0f);

    AdvanceTo(14.0);
    // Once completed, further updates of either kind change nothing.
    timer.ManualUpdate();
    timer.ManualFixedUpdate();
    EXPECT_EQ(_updates.size(), 1u);
    EXPECT_EQ(_completions, 1);
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(timer.Rate(), 1.0f);
}

TEST_F(TimerTest, GivenCallbacksRunAfterTheFieldCallbacks) {
    Ostrel::Timer timer(_clock, 2.0f);
    std::vector<std::string> calls;
    timer.OnUpdate = [&](float) { calls.push_back("OnUpdate"); };
    timer.OnCompleted = [&] { calls.push_back("OnCompleted"); };
    AdvanceTo(10.0);
    timer.Start();

    AdvanceTo(11.0);
    // Callbacks given as arguments belong to this call only; the next update passes its own.
    timer.ManualFixedUpdate([&](float rate) { calls.push_back("update " + std::to_string(rate)); });
    AdvanceTo(12.0);
    timer.ManualUpdate(nullptr, [&] { calls.push_back("completed"); });

    EXPECT_EQ(calls, (std::vector<std::string>{"OnUpdate", "update 0.500000", "OnCompleted", "completed"}));
}

TEST_F(TimerTest, LoopingTimerStartsAgainAtTheCompletingStep) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    timer.EnabledLoop(true);
    AdvanceTo(10.0);
    timer.Start();

    AdvanceTo(12.0);
    timer.ManualUpdate();
    EXPECT_EQ(_completions, 1);
    // Once for the explicit Start and once for the loop, whose new run begins at 12, the time of
    // the completing step.
    EXPECT_EQ(_starts, 2);
    EXPECT_EQ(timer.StartTime(), 12.0f);
    EXPECT_FALSE(timer.IsCompleted());

    AdvanceTo(13.0);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, std::vector<float>{0.5f});
}

TEST_F(TimerTest, OffsetTimeMovesTheRunOn) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    AdvanceTo(10.0);
    timer.Start();
    // Moves the start back from 10 to 8.5, so the rate is 1.5 / 2 = 0.75 without the clock moving.
    timer.OffsetTime(1.5f);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, std::vector<float>{0.75f});
}

TEST_F(TimerTest, OffsetBeforeClockZeroKeepsTheTimerRunning) {
    // Started at clock 0 and moved 1.5 s on, the start lies before clock zero.
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    timer.Start();
    timer.OffsetTime(1.5f);
    // The start is now -1.5, so a negative start time must not be read as not started.
    EXPECT_TRUE(timer.IsStarted());

    timer.ManualUpdate();
    EXPECT_EQ(_updates, std::vector<float>{0.75f});
    AdvanceTo(1.0);
    timer.ManualUpdate();
    EXPECT_EQ(_completions, 1);
}

TEST_F(TimerTest, StepsBeforeStartOrAfterStopInvokeNothing) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    AdvanceTo(5.0);
    timer.ManualUpdate();
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_EQ(timer.Rate(), 0.0f);

    timer.Start();
    AdvanceTo(6.0);
    timer.ManualUpdate();
    timer.Stop();
    // At 7 the run begun at 5 would complete, so a Stop without effect would show in the counts.
    AdvanceTo(7.0);
    timer.ManualUpdate();
    timer.ManualFixedUpdate();

    EXPECT_EQ(_updates, std::vector<float>{0.5f});
    EXPECT_EQ(_completions, 0);
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_EQ(timer.Rate(), 0.0f);
    EXPECT_FALSE(timer.IsCompleted());
}

TEST_F(TimerTest, RestartAfterCompletionRunsAgain) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    timer.Start();
    AdvanceTo(2.0);
    timer.ManualUpdate();
    ASSERT_TRUE(timer.IsCompleted());

    timer.Start();
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(timer.Rate(), 0.0f);
    AdvanceTo(3.0);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, std::vector<float>{0.5f});
}

TEST_F(TimerTest, NewDurationAppliesToTheRunUnderWay) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    timer.Start();
    AdvanceTo(1.0);
    timer.ManualUpdate();
    // The start stays at 0 and only the divisor changes: at 2 s the rate is 2 / 4 = 0.5, where the
    // old duration would have completed the run.
    timer.SetDuration(4.0f);
    AdvanceTo(2.0);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(timer.Duration(), 4.0f);
    EXPECT_EQ(_completions, 0);
}

TEST_F(TimerTest, ZeroDurationCompletesOnTheNextPhysicsStep) {
    Ostrel::Timer timer(_clock, 0.0f);
    Record(timer);
    AdvanceTo(10.0);
    timer.Start();

    // No time has passed since Start, so there is neither a completion nor a rate of 0 / 0.
    timer.ManualUpdate();
    EXPECT_TRUE(_updates.empty());
    EXPECT_EQ(_completions, 0);
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(timer.Rate(), 0.0f);

    AdvanceTo(11.0);
    timer.ManualUpdate();
    EXPECT_EQ(_completions, 1);
    EXPECT_TRUE(_updates.empty());
}

TEST_F(TimerTest, ClockAdvancesOnlyInWholePhysicsSteps) {
    Ostrel::Timer timer(_clock, 2.0f);
    Record(timer);
    timer.Start();
    AdvanceTo(0.9);  // no physics step yet: the clock still reads 0
    timer.ManualUpdate();
    // The kept 0.9 s and this 1 s make one whole step, so the timer sees 1 / 2.
    AdvanceTo(1.9);
    timer.ManualUpdate();
    EXPECT_EQ(_updates, (std::vector<float>{0.0f, 0.5f}));
}

}  // namespace

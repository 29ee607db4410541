/*
 * Checks that a tick returns seconds since the tick before; the sleep lasts at least 30 ms, which
 * gives the first tick a firm lower bound.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Engine/Platform/RealFrameTimer.h"

namespace {

TEST(RealFrameTimerTest, EachTickIsTheSecondsSinceThePreviousOne) {
    Engine::RealFrameTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const float first = timer.Tick();
    const float second = timer.Tick();
    EXPECT_GE(first, 0.030f);
    EXPECT_LT(first, 10.0f) << "seconds, not milliseconds";
    EXPECT_LT(second, first) << "counted from the previous tick, not from the start";
}

}  // namespace

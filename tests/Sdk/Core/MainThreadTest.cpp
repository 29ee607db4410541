#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Sdk/Core/MainThread.h"
#include "tests/Support/LogCapture.h"

namespace {

using Sdk::MainThread;

TEST(MainThreadTest, WorkRunsInDueOrderOnceAPumpReachesItAndNeverInsideThePost) {
    MainThread main;
    std::vector<std::string> ran;
    main.Post(0.5, [&] { ran.push_back("late"); });
    main.Post(0.2, [&] { ran.push_back("first of two at 0.2"); });
    main.Post(0.2, [&] { ran.push_back("second of two at 0.2"); });
    main.Post(0.0, [&] { ran.push_back("no delay"); });
    main.Post(-3.0, [&] { ran.push_back("negative delay"); });
    main.Post(std::numeric_limits<double>::quiet_NaN(), [&] { ran.push_back("NaN delay"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Post";

    main.Pump(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"no delay", "negative delay", "NaN delay"}));
    main.Pump(0.2);
    EXPECT_EQ(ran.size(), 5u);
    EXPECT_EQ(ran[3], "first of two at 0.2");
    EXPECT_EQ(ran[4], "second of two at 0.2");
    main.Pump(0.49);
    EXPECT_EQ(ran.size(), 5u);
    main.Pump(0.5);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_DOUBLE_EQ(main.Now(), 0.5);
    EXPECT_EQ(main.PendingCount(), 0u);
}

// A completion that posts another with no delay must not run it inside itself: a chain of them
// advances one link per pump.
TEST(MainThreadTest, WorkPostedWhileAPumpRunsWaitsForTheNextPump) {
    MainThread main;
    int links = 0;
    std::function<void()> link = [&] {
        ++links;
        if (links < 3) main.Post(0.0, link);
    };
    main.Post(0.0, link);
    for (int pump = 1; pump <= 4; ++pump) {
        main.Pump(1.0);
        EXPECT_EQ(links, std::min(pump, 3)) << "pump " << pump;
    }
}

TEST(MainThreadTest, WhatAPieceOfWorkThrowsIsLoggedAndTheRestRuns) {
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    MainThread main;
    bool after = false;
    main.Post(0.0, [] { throw std::runtime_error("broken callback"); });
    main.Post(0.0, [] { throw 42; });
    main.Post(0.0, [&] { after = true; });
    EXPECT_NO_THROW(main.Pump(0.0));
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Count(Engine::LogType::Exception, {"broken callback"}), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Exception, {"non-standard"}), 1);
}

// A new world's clock starts again from zero; what waits keeps the time it still had to wait.
TEST(MainThreadTest, AClockThatStartsAgainKeepsTheRemainingWaits) {
    MainThread main;
    main.Pump(100.0);
    bool ran = false;
    main.Post(2.0, [&] { ran = true; });
    main.Pump(101.0);  // one second of the two has passed
    main.Pump(0.0);    // the new clock
    EXPECT_DOUBLE_EQ(main.Now(), 0.0);
    main.Pump(0.9);
    EXPECT_FALSE(ran);
    main.Pump(1.0);
    EXPECT_TRUE(ran);
}

}  // namespace

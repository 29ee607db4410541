/*
 * Drives the store review flow from request through launch to its last log line, once answered by
 * taps on the sheet and once for each of two failures. The fixture links a simulated screen, its
 * world and the world's SDK runtime, so that running frames also moves the SDK on. Each test lets
 * frames pass and then compares the filtered log exactly, order included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Framework/UI/StoreReview.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "Sdk/Review/ReviewOverlay.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::StoreReview;

// A component to run the flow on.
class Runner : public Engine::Component {};

// The review flow against the world's review SDK, with the sheet on the world's overlay and
// answered with the mouse.
class StoreReviewTest : public ::testing::Test {
protected:
    StoreReviewTest() {
        // The SDK is pumped from the frame loop, so a test that runs frames also lets requests and
        // launches finish.
        screen.afterUpdate = [this](double now) { Sdks().Pump(now); };
        overlay = &Sdk::Review::ReviewOverlay::Install(screen.world, Sdks().Review());
        runner = screen.world.CreateObject("Runner")->AddComponent<Runner>();
        screen.Frame();
    }
    Sdk::Runtime& Sdks() { return Sdk::Runtime::Of(screen.world); }

    // The log's messages and errors about the flow, in order.
    std::vector<std::string> FlowLog() const {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.Entries()) {
            // Entries that mention "Review SDK" are dropped, so they take no part in the exact
            // comparisons of the tests.
            if (entry.text.find("Review") != std::string::npos && entry.text.find("Review SDK") == std::string::npos) {
                lines.push_back((entry.type == LogType::Error ? "error: " : "") + entry.text);
            }
        }
        return lines;
    }

    Testing::LogCapture log;
    Testing::TempDataDirectory data;
    // Members are built in the order they are declared, so world has to stand before screen, which
    // binds to the object it owns. log comes before both and so outlives them.
    std::unique_ptr<UiTests::ScreenPointer> world = std::make_unique<UiTests::ScreenPointer>();
    UiTests::ScreenPointer& screen = *world;
    Sdk::Review::ReviewOverlay* overlay = nullptr;
    Runner* runner = nullptr;
};

TEST_F(StoreReviewTest, TheFlowWaitsForThePlayersAnswerAndThenCallsBack) {
    int completed = 0;
    StoreReview::RequestReview(*runner, [&] { ++completed; });
    screen.RunFor(1.0);
    ASSERT_TRUE(Sdks().Review().Sheet()) << "the sheet is up";
    EXPECT_EQ(completed, 0);

    screen.TapOn(overlay->StarButton(5));
    screen.TapOn(overlay->SubmitButton());
    screen.RunFor(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(FlowLog(), (std::vector<std::string>{"CoAndroidReview: RequestReviewFlow()",
                                                    "CoAndroidReview: LauncheReviewFlow()",
                                                    "CoAndroidReview end : NoError"}));
}

TEST_F(StoreReviewTest, ARequestThatFailsIsLoggedAndTheFlowEndsNormally) {
    Sdk::SdkConfig offline;
    offline.device.networkReachable = false;
    ASSERT_TRUE(Sdks().Configure(offline));
    const Engine::RoutineHandle flow = runner->StartRoutine(StoreReview::CoRequestReview(Sdks().Review()));
    screen.RunFor(1.0);
    EXPECT_TRUE(flow.IsDone());
    EXPECT_FALSE(Sdks().Review().Sheet());
    // A failed request ends the flow before the launch, so neither a launch line nor an end line
    // follows the error.
    EXPECT_EQ(FlowLog(), (std::vector<std::string>{"CoAndroidReview: RequestReviewFlow()",
                                                    "error: RequestReviewFlow Error: StoreNotFound"}));
}

// A review SDK that cannot launch: the error is logged and the flow still ends with its last line.
TEST_F(StoreReviewTest, ALaunchThatFailsIsLoggedAndTheFlowEndsNormally) {
    Sdk::Runtime review;
    review.Review().AttachHost();
    // This replaces the fixture's hook, so from here on frames pump the local runtime and not the
    // world's.
    screen.afterUpdate = [&](double now) { review.Pump(now); };
    // The sheet is already up for another launch, so this flow's launch is refused.
    const auto other = review.Review().RequestReviewFlow();
    // The request has to be finished by a pump before its result is dereferenced on the next line.
    review.Pump(1.0);
    review.Review().LaunchReviewFlow(*other->GetResult());
    const Engine::RoutineHandle flow = runner->StartRoutine(StoreReview::CoRequestReview(review.Review()));
    screen.RunFor(1.0);
    EXPECT_TRUE(flow.IsDone());
    // Unlike a failed request, a refused launch still reaches the end line, which repeats the
    // error code.
    EXPECT_EQ(FlowLog(), (std::vector<std::string>{"CoAndroidReview: RequestReviewFlow()",
                                                    "CoAndroidReview: LauncheReviewFlow()",
                                                    "error: LaunchReviewFlow Error: ErrorLaunchingFlow",
                                                    "CoAndroidReview end : ErrorLaunchingFlow"}));
}

}  // namespace

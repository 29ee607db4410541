/*
 * Plays the review flow from request to ticket to launch on a clock that moves only when a test
 * pumps the runtime. A request yields its ticket after RequestDelay, a launch spends the ticket
 * and may open the sheet, and the answer to the sheet ends the launch after CloseDelay. The sheet
 * opens only if a host is attached or the scripted viewer is on, so tests arrange that before they
 * launch. Outcomes are checked on the returned operations and in the records of review.jsonl.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Sdk/Runtime/SdkRuntime.h"
#include "Sdk/Review/ReviewSdk.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Sdk::Review::ReviewErrorCode;
using Sdk::Review::ReviewSdk;

// The review SDK of a runtime of its own, pumped by hand on a clock of the test's.
class ReviewSdkTest : public ::testing::Test {
protected:
    // The runtime takes its config as it is built, so a derived fixture has to hand its own up
    // through this constructor.
    explicit ReviewSdkTest(const Sdk::SdkConfig& config = {}) : runtime(config) {}

    ReviewSdk& Review() { return runtime.Review(); }
    // The runtime is given absolute times. `now` remembers the last one, so that PumpBy can step
    // from it and a test can note when something happened.
    void PumpTo(double time) {
        now = time;
        runtime.Pump(now);
    }
    void PumpBy(double seconds) { PumpTo(now + seconds); }
    // A ticket from a successful request.
    Sdk::Review::ReviewInfo Ticket() {
        // These checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value. After a failed request the test goes on with a default ticket instead of reading
        // an empty result.
        const auto request = Review().RequestReviewFlow();
        PumpBy(ReviewSdk::RequestDelay);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
        return request->GetResult().value_or(Sdk::Review::ReviewInfo{});
    }
    std::vector<Engine::Json> Calls(std::string_view call) {
        return Testing::RecordedCalls(data.Path(), "review.jsonl", call);
    }

    // The data directory is made before the runtime and removed after it, so the folder is there
    // for the runtime's whole life.
    Testing::LogCapture log;
    Testing::TempDataDirectory data;
    Sdk::Runtime runtime;
    double now = 0.0;
};

TEST_F(ReviewSdkTest, ARequestAnswersInALaterPumpWithATicket) {
    const auto request = Review().RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "never inside the call that asked";
    // Two halves add up to exactly RequestDelay: the answer is still out at half the time and has
    // to be there at the full time, not a pump later.
    PumpBy(ReviewSdk::RequestDelay / 2);
    EXPECT_FALSE(request->IsDone());
    PumpBy(ReviewSdk::RequestDelay / 2);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    EXPECT_TRUE(request->GetResult().has_value());
}

TEST_F(ReviewSdkTest, TheSheetWaitsForTheStarsAndCompletesTheLaunchOnceSubmitted) {
    // Without a host the launch would end with no sheet to press.
    Review().AttachHost();
    const auto launch = Review().LaunchReviewFlow(Ticket());
    ASSERT_TRUE(Review().Sheet());
    EXPECT_FALSE(Review().Sheet()->CanSubmit());

    Review().Submit();  // no star yet: nothing to submit
    PumpBy(1.0);
    EXPECT_TRUE(Review().Sheet()) << "the sheet stays until a rating is submitted or declined";
    EXPECT_FALSE(launch->IsDone());

    // A number that is no star is ignored rather than brought into range: 9 leaves the rating at
    // 0, not 5.
    Review().SelectStars(9);  // not a star
    EXPECT_EQ(Review().Sheet()->stars, 0);
    Review().SelectStars(4);
    EXPECT_EQ(Review().Sheet()->stars, 4);
    Review().Submit();
    EXPECT_FALSE(Review().Sheet());
    EXPECT_FALSE(launch->IsDone()) << "the sheet closes first; the launch ends a moment later";
    PumpBy(ReviewSdk::CloseDelay);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);

    const std::vector<Engine::Json> answers = Calls("event.ReviewSheetAnswered");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["outcome"], "submitted");
    EXPECT_EQ(answers[0]["stars"], 4);
    EXPECT_EQ(answers[0]["by"], "player");
    EXPECT_EQ(Calls("LaunchReviewFlow").size(), 1u);
    EXPECT_EQ(Calls("event.LaunchReviewFlowCompleted").back()["error"], "NoError");
}

// The game never learns what the player answered: "not now" ends the launch as a rating does.
TEST_F(ReviewSdkTest, NotNowEndsTheLaunchWithoutAnErrorAndIsRecorded) {
    Review().AttachHost();
    const auto launch = Review().LaunchReviewFlow(Ticket());
    // A star is chosen first to show that declining drops it: the record below has no "stars" at
    // all, not even a 2.
    Review().SelectStars(2);
    Review().NotNow();
    PumpBy(ReviewSdk::CloseDelay);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    const std::vector<Engine::Json> answers = Calls("event.ReviewSheetAnswered");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["outcome"], "not now");
    EXPECT_FALSE(answers[0].contains("stars"));
}

TEST_F(ReviewSdkTest, ATicketIsGoodForOneLaunchOnly) {
    Review().AttachHost();
    const Sdk::Review::ReviewInfo ticket = Ticket();
    // The first launch uses the ticket up at once. The same ticket is then refused both while the
    // sheet is up and after it has closed, and 99 stands for a ticket that was never handed out.
    const auto first = Review().LaunchReviewFlow(ticket);
    const auto whileShown = Review().LaunchReviewFlow(ticket);
    Review().NotNow();
    const auto again = Review().LaunchReviewFlow(ticket);
    const auto unknown = Review().LaunchReviewFlow(Sdk::Review::ReviewInfo{99});
    PumpBy(ReviewSdk::CloseDelay);
    EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
    for (const auto& launch : {whileShown, again, unknown}) {
        ASSERT_TRUE(launch->IsDone());
        EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
    }
    EXPECT_FALSE(Review().Sheet()) << "no second sheet";
}

TEST_F(ReviewSdkTest, WithNothingToShowTheSheetInTheStoreDoesNotAskAndTheLaunchEnds) {
    const auto launch = Review().LaunchReviewFlow(Ticket());
    EXPECT_FALSE(Review().Sheet());
    // No time passes, yet the pump ends the launch: CloseDelay applies only where a sheet was
    // shown.
    PumpBy(0.0);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(Calls("event.ReviewSheetNotShown").size(), 1u);
}

TEST_F(ReviewSdkTest, TheScriptedViewerGivesFiveStarsAndSubmits) {
    runtime.SetScriptedViewer(true);
    const auto launch = Review().LaunchReviewFlow(Ticket());
    // The scripted viewer's times count from the launch, not from zero, and Ticket() has already
    // moved the clock on by RequestDelay.
    const double shown = now;
    ASSERT_TRUE(Review().Sheet());
    PumpTo(shown + ReviewSdk::ScriptedViewerRateTime);
    // The rating and the submit are separate steps, so between the two times the sheet is still
    // open with its five stars.
    EXPECT_EQ(Review().Sheet()->stars, 5);
    PumpTo(shown + ReviewSdk::ScriptedViewerSubmitTime);
    EXPECT_FALSE(Review().Sheet());
    PumpBy(ReviewSdk::CloseDelay);
    ASSERT_TRUE(launch->IsDone());
    const std::vector<Engine::Json> answers = Calls("event.ReviewSheetAnswered");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["stars"], 5);
    EXPECT_EQ(answers[0]["by"], "scripted viewer");
}

// Built by a function so that the finished config can be passed in the initialiser list of the
// fixture below.
Sdk::SdkConfig Offline() {
    Sdk::SdkConfig config;
    config.device.networkReachable = false;
    return config;
}

class OfflineReviewSdkTest : public ReviewSdkTest {
protected:
    OfflineReviewSdkTest() : ReviewSdkTest(Offline()) {}
};

TEST_F(OfflineReviewSdkTest, OfflineTheStoreCannotBeReached) {
    // Ticket() is no use here, as it expects the request to succeed. The failure also takes
    // RequestDelay to arrive, and it leaves the result empty.
    const auto request = Review().RequestReviewFlow();
    PumpBy(ReviewSdk::RequestDelay);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::StoreNotFound);
    EXPECT_FALSE(request->GetResult());
    EXPECT_EQ(Calls("event.RequestReviewFlowCompleted").back()["error"], "StoreNotFound");
}

}  // namespace

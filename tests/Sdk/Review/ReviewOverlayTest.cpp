#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "Sdk/Review/ReviewOverlay.h"
#include "Sdk/Review/ReviewSdk.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Sdk::Review::ReviewErrorCode;
using Sdk::Review::ReviewOverlay;
using Sdk::Review::ReviewSdk;

// The overlay over a phone-sized world, pressed with real mouse events; the SDKs are pumped with
// the world's unscaled time each frame, as the framework does.
class ReviewOverlayTest : public ::testing::Test {
protected:
    ReviewOverlayTest() {
        screen.afterUpdate = [this](double now) { runtime.Pump(now); };
        overlay = &ReviewOverlay::Install(screen.world, runtime.Review());
        screen.Frame();
    }

    // The sheet on screen for a launch that is waiting for it.
    std::shared_ptr<Sdk::Review::LaunchOperation> Launch() {
        const auto request = runtime.Review().RequestReviewFlow();
        screen.RunFor(ReviewSdk::RequestDelay + 0.05);
        EXPECT_TRUE(request->IsDone());
        auto launch = runtime.Review().LaunchReviewFlow(*request->GetResult());
        screen.Frame();
        EXPECT_TRUE(runtime.Review().Sheet());
        return launch;
    }

    Testing::LogCapture log;
    Testing::TempDataDirectory data;
    Sdk::Runtime runtime;
    UiTests::ScreenPointer screen;
    ReviewOverlay* overlay = nullptr;
};

TEST_F(ReviewOverlayTest, TheCanvasIsOnOnlyWhileTheSheetIsShownAboveTheAds) {
    EXPECT_GT(ReviewOverlay::SortingOrder, 1000) << "above the ad overlay's full-screen cards";
    EXPECT_FALSE(overlay->GetCanvas().Enabled());
    Launch();
    EXPECT_TRUE(overlay->GetCanvas().Enabled());
    screen.TapOn(overlay->NotNowButton());
    EXPECT_FALSE(overlay->GetCanvas().Enabled());
}

TEST_F(ReviewOverlayTest, APlayerTapsStarsAndSubmitsWithTheMouse) {
    const auto launch = Launch();
    EXPECT_FALSE(overlay->SubmitButton().Interactable()) << "nothing to submit before a star";
    screen.TapOn(overlay->SubmitButton());
    EXPECT_TRUE(runtime.Review().Sheet());

    screen.TapOn(overlay->StarButton(2));
    screen.TapOn(overlay->StarButton(3));
    EXPECT_EQ(runtime.Review().Sheet()->stars, 3) << "the last star tapped is the rating";
    EXPECT_TRUE(overlay->SubmitButton().Interactable());
    screen.TapOn(overlay->SubmitButton());
    EXPECT_FALSE(runtime.Review().Sheet());
    screen.RunFor(ReviewSdk::CloseDelay + 0.05);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);

    const std::vector<Engine::Json> answers =
        Testing::RecordedCalls(data.Path(), "review.jsonl", "event.ReviewSheetAnswered");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["outcome"], "submitted");
    EXPECT_EQ(answers[0]["stars"], 3);
}

// The press lands on the sheet or the dimmed screen: the game never hears of it.
TEST_F(ReviewOverlayTest, TouchesWhileTheSheetIsUpNeverReachTheGame) {
    screen.Swipe({20, 700}, {500, 700});
    EXPECT_FALSE(screen.game->Entries().empty()) << "without the sheet the swipe is the game's";
    screen.game->Clear();

    Launch();
    screen.Swipe({20, 700}, {500, 700});  // over the dimmed game
    screen.Swipe(UiTests::ScreenPointer::CentreOf(overlay->StarButton(1)), {520, 900});  // from the sheet
    EXPECT_TRUE(screen.game->Entries().empty()) << ::testing::PrintToString(screen.game->Entries());
}

TEST_F(ReviewOverlayTest, OneOverlayPerWorldKeptAcrossSceneLoads) {
    EXPECT_EQ(&ReviewOverlay::Install(screen.world, runtime.Review()), overlay);
    screen.world.UnloadSceneObjects();
    screen.Frame();
    EXPECT_EQ(&ReviewOverlay::Install(screen.world, runtime.Review()), overlay);
    Launch();
    EXPECT_TRUE(overlay->GetCanvas().Enabled()) << "it still shows the sheet after the load";
}

// Once the world that drew the sheet is gone, the store has nowhere to ask and does not wait.
TEST_F(ReviewOverlayTest, WithoutAnOverlayTheLaunchDoesNotWaitForAnAnswer) {
    Sdk::Runtime other;
    {
        Engine::World world;
        ReviewOverlay::Install(world, other.Review());
        world.RunFrame(1.0f / 60.0f);
    }
    const auto request = other.Review().RequestReviewFlow();
    other.Pump(1.0);
    const auto launch = other.Review().LaunchReviewFlow(*request->GetResult());
    other.Pump(1.0);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_FALSE(other.Review().Sheet());
}

}  // namespace

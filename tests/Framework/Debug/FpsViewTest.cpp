// The frame-rate overlay: its smoothed average and spike rates, its text, and showing and hiding
// it through the system service.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Framework/Debug/DebugText.h"
#include "Framework/Debug/FpsView.h"
#include "tests/Framework/Debug/DebugScene.h"

namespace {

using Ostrel::HyperCasual::FpsView;

class FpsViewTest : public DebugTesting::DebugScene {
protected:
    // Needs a started scene. The reference stays good when the view is hidden and shown again,
    // since the service keeps the same view.
    FpsView& Shown() {
        Service().SetEnableFpsView(true);
        FpsView* view = Service().GetFpsView();
        if (!view) ADD_FAILURE() << "no view from the template";
        return *view;
    }
    // The frame time is in seconds, so 600 frames of 1/60 are ten seconds of play.
    void Run(int frames, float frameTime) {
        for (int i = 0; i < frames; ++i) screen->Frame(frameTime);
    }
    // The two rates the overlay shows.
    static std::pair<float, float> Rates(const FpsView& view) {
        float average = 0.0f, spike = 0.0f;
        // sscanf returns how many numbers it filled in, so anything but 2 means the text has
        // another layout. The size and density lines after the rates are left unread.
        if (std::sscanf(view.text->Text().c_str(), "AVG: %f\nSPK: %f", &average, &spike) != 2) {
            ADD_FAILURE() << "unreadable: " << view.text->Text();
        }
        return {average, spike};
    }
};

TEST_F(FpsViewTest, AtASteadySixtyFramesASecondBothRatesSettleAtSixty) {
    ASSERT_TRUE(Start());
    FpsView& view = Shown();
    // A run this long lets the smoothed rates forget the uneven frames of the start.
    Run(600, 1.0f / 60.0f);

    EXPECT_EQ(view.text->Text(), fmt::format("AVG: 60.0\nSPK: 60.0\n540x960\ndpi: {}", Service().ScreenDpi()));
}

TEST_F(FpsViewTest, OneLongFramePullsTheSpikeRateFarBelowTheAverage) {
    ASSERT_TRUE(Start());
    FpsView& view = Shown();
    Run(600, 1.0f / 60.0f);
    // A frame of 0.1 s alone is 10 frames a second. Weighted as one in twenty, it gives 0.95 / 60
    // + 0.05 * 0.1 = 0.0208 s, about 48 a second, which is why the average stays above 40.
    Run(1, 0.1f);
    const auto [average, spike] = Rates(view);

    EXPECT_GT(average, 40.0f) << "one frame of twenty moves the average a little";
    EXPECT_LT(spike, 20.0f) << "and the spike rate a lot";
}

TEST_F(FpsViewTest, TheRatesKeepSettlingWhileTheViewIsHidden) {
    ASSERT_TRUE(Start());
    FpsView& view = Shown();
    Service().SetEnableFpsView(false);
    EXPECT_FALSE(view.Visible());
    const std::string whileShown = view.text->Text();
    Run(600, 1.0f / 30.0f);
    EXPECT_EQ(view.text->Text(), whileShown) << "a hidden view writes nothing";

    Service().SetEnableFpsView(true);
    EXPECT_EQ(Service().GetFpsView(), &view) << "the same view, shown again";
    // One frame is enough to write the text, but not to bring a smoothed rate from 60 down to 30.
    // An exact 30 therefore shows that the hidden frames were counted.
    Run(1, 1.0f / 30.0f);
    EXPECT_EQ(Rates(view), std::make_pair(30.0f, 30.0f));
}

TEST_F(FpsViewTest, TheSmoothingFactorIsUsedClampedToOne) {
    ASSERT_TRUE(Start());
    FpsView& view = Shown();
    view.interpolation = 5.0f;  // taken as 1: the last frame alone
    Run(1, 0.05f);
    EXPECT_FLOAT_EQ(view.FrameTime(), 0.05f);
    // 1 / 0.05 = 20 for both rates, with nothing left of the earlier frames.
    EXPECT_EQ(Rates(view), std::make_pair(20.0f, 20.0f));
}

}  // namespace

/*
 * Checks that App::FrameWork takes percentiles from a bounded window of recent drawn frames, yet
 * counts every drawn frame and only sums the undrawn ones.
 */
#include <gtest/gtest.h>

#include "App/FrameWork.h"

namespace {

TEST(FrameWorkTest, TheDrawnFramesPercentilesComeFromTheLastFramesAndTheUndrawnAreSummed) {
    App::FrameWork work;
    EXPECT_EQ(work.DrawnPercentile(0.5), 0.0) << "no frame yet";
    // An early slow stretch that the kept window has forgotten by the end.
    for (int i = 0; i < 100; ++i) work.Add(50.0, true);
    for (std::size_t i = 0; i < App::FrameWork::KeptFrames; ++i) work.Add(i % 10 == 9 ? 8.0 : 2.0, true);
    work.Add(1.5, false);
    work.Add(2.5, false);
    EXPECT_EQ(work.DrawnFrames(), 100 + App::FrameWork::KeptFrames);
    EXPECT_FLOAT_EQ(work.DrawnPercentile(0.5), 2.0f);
    EXPECT_FLOAT_EQ(work.DrawnPercentile(1.0), 8.0f);
    EXPECT_EQ(work.UndrawnFrames(), 2u);
    EXPECT_DOUBLE_EQ(work.UndrawnMilliseconds(), 4.0);
    // Of the 1024 kept frames 102 took 8 ms and 922 took 2 ms, so the 90th percentile still just
    // lands on 2.
    EXPECT_EQ(work.Summary(), "frames: 1124 drawn, 2.00 ms of work each (median; 90th percentile 2.00 ms); 2 undrawn, 4 ms in all");
}

}  // namespace

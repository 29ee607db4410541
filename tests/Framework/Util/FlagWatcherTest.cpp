/*
 * Checks edge detection on a stream of boolean samples: a watcher compares each sample with the
 * level it holds and raises its flag for that sample alone. The parameterized suite runs sample
 * lists through WatchAll for rising-only and every-change watchers, and single tests pin how
 * SetValue and Init move the level without an edge. The OnceFlagWatcher tests then show that one
 * firing is final, also through a FlagWatcher reference.
 */
#include "Framework/Util/FlagWatcher.h"

#include <vector>

#include <gtest/gtest.h>

#include "Framework/Util/OnceFlagWatcher.h"

namespace {

// IsFlagged is read after each Watch because the next sample replaces the result.
std::vector<bool> WatchAll(Ostrel::FlagWatcher& watcher, const std::vector<bool>& samples) {
    std::vector<bool> flagged;
    for (bool sample : samples) {
        watcher.Watch(sample);
        flagged.push_back(watcher.IsFlagged());
    }
    return flagged;
}

struct WatchCase {
    const char* name;
    bool initialFlag;
    bool isOnlyTrue;
    // Must not be empty, since the test reads samples.back(); flagged needs one entry per sample.
    std::vector<bool> samples;
    std::vector<bool> flagged;
};

class FlagWatcherEdges : public ::testing::TestWithParam<WatchCase> {};

TEST_P(FlagWatcherEdges, FlagsTheExpectedSamples) {
    const WatchCase& c = GetParam();
    Ostrel::FlagWatcher watcher(c.initialFlag, c.isOnlyTrue);
    EXPECT_EQ(WatchAll(watcher, c.samples), c.flagged);
    EXPECT_EQ(watcher.CurrentFlag(), c.samples.back());
}

// The last case starts at true, so its first true is no edge and only the true after the false
// flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagWatcherEdges,
    ::testing::Values(WatchCase{"RisingOnly", false, true, {false, true, true, false, true}, {false, true, false, false, true}},
                      WatchCase{"EveryChange", false, false, {true, false}, {true, true}},
                      WatchCase{"EveryChangeFromTrue", true, false, {true, false, false, true}, {false, true, false, true}},
                      WatchCase{"RisingOnlyFromTrue", true, true, {true, false, true}, {false, false, true}}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

TEST(FlagWatcherTest, SetValueChangesTheLevelWithoutAnEdge) {
    Ostrel::FlagWatcher watcher(false, true);
    watcher.Watch(true);
    ASSERT_TRUE(watcher.IsFlagged());

    watcher.SetValue(false);
    EXPECT_FALSE(watcher.IsFlagged());
    EXPECT_FALSE(watcher.CurrentFlag());
    watcher.SetValue(true);
    // SetValue has already raised the level, so this true is no rising edge.
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());
}

TEST(FlagWatcherTest, InitReturnsToTheInitialFlag) {
    Ostrel::FlagWatcher watcher(true, false);
    watcher.Watch(false);
    ASSERT_TRUE(watcher.IsFlagged());

    watcher.Init();
    EXPECT_FALSE(watcher.IsFlagged());
    EXPECT_TRUE(watcher.CurrentFlag());
    // Init put the level back to true; had it stayed false, this sample would flag as a change.
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());
}

TEST(OnceFlagWatcherTest, FiresOnTheFirstRisingEdgeOnly) {
    Ostrel::OnceFlagWatcher watcher;
    EXPECT_EQ(WatchAll(watcher, {false, true, false, true, true}), (std::vector<bool>{false, true, false, false, false}));
}

TEST(OnceFlagWatcherTest, ReadsFalseAfterFiringWhateverItWatches) {
    Ostrel::OnceFlagWatcher watcher;
    watcher.Watch(true);
    ASSERT_TRUE(watcher.CurrentFlag());
    watcher.Watch(true);
    EXPECT_FALSE(watcher.CurrentFlag());
    EXPECT_FALSE(watcher.IsFlagged());
}

TEST(OnceFlagWatcherTest, InitAndSetValueDoNotArmItAgain) {
    Ostrel::OnceFlagWatcher watcher;
    watcher.Watch(true);
    watcher.Init();
    // A plain watcher would flag here, as Init dropped the level to its start.
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());
    watcher.SetValue(false);
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());
}

TEST(OnceFlagWatcherTest, WorksThroughTheBaseClass) {
    Ostrel::OnceFlagWatcher once;
    Ostrel::FlagWatcher& watcher = once;
    EXPECT_EQ(WatchAll(watcher, {true, false, true}), (std::vector<bool>{true, false, false}));
}

}  // namespace

#include <gtest/gtest.h>

#include <sstream>

#include "App/ExitCode.h"
#include "App/HeadlessRun.h"
#include "Game/Data/GameParameter.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/SmallDisk.h"

namespace {

// The game on a disk of its own, with the framework's ads, attribution and analytics running.
class SmallDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    }
    void TearDown() override {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    // The SDK records of 300 short levels take some 550 KB: on this disk they would fill it and
    // cost the progress its saves.
    const Testing::SmallDisk disk{256 * 1024};
    const AppTesting::ShortLevelAssets assets{AppTesting::ShortLevelAssets::Around::ShippedAssets};
    Testing::LogCapture log;
};

TEST_F(SmallDiskTest, ThreeHundredLevelsOnADiskTheRecordsWouldFillSaveEveryTime) {
    App::Options options;
    assets.Use(options);
    options.headless = true;
    options.bot = true;
    options.levels = 300;
    options.dataDir = disk.Path().string();
    std::ostringstream out;
    std::ostringstream errors;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);

    EXPECT_EQ(summary.exitCode, App::Success) << errors.str();
    EXPECT_EQ(summary.levelsCompleted, 300);
    EXPECT_EQ(summary.failedSaves, 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"SDK call record", "less than 4 MiB is free"}), 3)
        << "one line for each of the three records";
}

}  // namespace

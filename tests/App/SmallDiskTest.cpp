#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "App/ExitCode.h"
#include "App/HeadlessRun.h"
#include "Engine/Storage/DataDirectory.h"
#include "Engine/Storage/DiagnosticFile.h"
#include "Engine/Storage/SettingsStore.h"
#include "Game/Data/GameParameter.h"
#include "Sdk/Core/SdkRuntime.h"
#include "tests/App/ShortLevelAssets.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/SmallDisk.h"

using ::testing::HasSubstr;

namespace {

// The SDK records of 300 short levels take some 550 KB: on a disk of 256 KiB they would fill
// it and cost the progress its saves.
TEST(SmallDiskTest, ThreeHundredLevelsOnADiskTheRecordsWouldFillSaveEveryTime) {
    const Testing::SmallDisk disk(256 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    Engine::DataDirectory::SetOverride(disk.Path());
    Engine::SettingsStore::ResetShared();
    Sdk::Runtime::ResetProcessForTests();
    const AppTesting::ShortLevelAssets assets(AppTesting::ShortLevelAssets::Around::ShippedAssets);
    ASSERT_TRUE(Game::Data::GameParameter::Load());
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);

    App::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 300;
    std::ostringstream out;
    std::ostringstream errors;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);

    EXPECT_EQ(summary.exitCode, App::Success) << errors.str();
    EXPECT_EQ(summary.levelsCompleted, 300);
    EXPECT_EQ(summary.failedSaves, 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"SDK call record", "less than 4 MiB is free"}), 3)
        << "one line for each of the three records";

    Game::Data::GameParameter::Reset();
    Sdk::Runtime::ResetProcessForTests();
    Engine::SettingsStore::ResetShared();
    Engine::DataDirectory::ClearOverride();
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
}

}  // namespace

// What a run of several levels leaves in the SDK stand-ins' records and the settings store: the
// framework and the SDKs start once for the run, not once per level, and the play time the two
// framework records keep is the time played.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "App/GameSession.h"
#include "App/HeadlessRun.h"
#include "App/SdkSetup.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SystemService.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::CpiTestKit;
using Ostrel::HyperCasual::SystemService;

constexpr double Frame = 1.0 / 60.0;
constexpr int Levels = 3;

class RunLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
        std::string error;
        const std::optional<Sdk::SdkConfig> shipped = App::LoadSdkConfig(options, &error);
        ASSERT_TRUE(shipped) << error;
        options.sdkConfig = *shipped;
        options.headless = true;
        options.bot = true;
        options.levels = Levels;
    }

    App::RunSummary Run() {
        std::ostringstream out;
        return App::RunHeadless(options, out);
    }
    std::size_t Count(std::string_view file, std::string_view call) const {
        return Testing::RecordedCalls(data.Path(), file, call).size();
    }
    std::size_t Events(std::string_view name) const {
        std::size_t count = 0;
        for (const Engine::Json& event : Testing::RecordedCalls(data.Path(), "analytics.jsonl", "LogEvent")) {
            count += event["name"] == name ? 1 : 0;
        }
        return count;
    }
    // The play time a framework record holds on disk.
    double SavedPlayTime(std::string_view key) const {
        const Engine::SettingsStore store(data.Path() / "settings.sqlite");
        const std::optional<Engine::Json> record = Engine::ParseJson(store.GetString(key));
        return record ? record->value("totalPlayTime", -1.0) : -1.0;
    }

    Testing::TempDataDirectory data;
    App::Options options;
};

TEST_F(RunLifetimeTest, SeveralLevelsStartTheFrameworkAndTheSdksOnce) {
    Testing::LogCapture log;
    const App::RunSummary summary = Run();
    ASSERT_EQ(summary.levelsCompleted, Levels);

    EXPECT_EQ(log.Count(Engine::LogType::Message, {"SystemService.ManualStart: refreshRate="}), 1)
        << "the system service starts once, and reads the build number once";
    // The ad service and the level-paced ad wrapper each initialise the ad SDK, once.
    EXPECT_EQ(Count("ads.jsonl", "InitializeSdk"), 2u);
    EXPECT_EQ(Count("attribution.jsonl", "Start"), 1u);
    EXPECT_EQ(Count("analytics.jsonl", "CheckAndFixDependenciesAsync"), 1u);
    EXPECT_EQ(Events("ox_session_start"), 1u);
    EXPECT_EQ(Events("ox_first_open"), 2u) << "one from the CPI kit, one from the system service";
    EXPECT_EQ(Count("ads.jsonl", "CreateBanner"), 1u);
    // One load of each full-screen format, and a retry only after a load that failed.
    EXPECT_EQ(Count("ads.jsonl", "LoadInterstitial"), 1u + Count("ads.jsonl", "event.InterstitialLoadFailed"));
    EXPECT_EQ(Count("ads.jsonl", "LoadRewardedAd"), 1u + Count("ads.jsonl", "event.RewardedLoadFailed"));

    // The bot plays no full-screen ad, so both records count every frame of the run.
    EXPECT_NEAR(SavedPlayTime(SystemService::SaveDataKey), summary.simulatedSeconds, Frame);
    EXPECT_NEAR(SavedPlayTime(CpiTestKit::SaveDataKey), summary.simulatedSeconds, Frame);

    // The next run on the same folder is no first open, and adds its own time.
    const App::RunSummary next = Run();
    EXPECT_EQ(Events("ox_first_open"), 0u);
    EXPECT_EQ(Events("ox_session_start"), 1u);
    const double both = summary.simulatedSeconds + next.simulatedSeconds;
    EXPECT_NEAR(SavedPlayTime(SystemService::SaveDataKey), both, 2 * Frame);
    EXPECT_NEAR(SavedPlayTime(CpiTestKit::SaveDataKey), both, 2 * Frame);
}

// A run killed in the middle of a level has already saved the time up to the last level's end.
TEST_F(RunLifetimeTest, EachLevelsEndSavesThePlayTimeSoFar) {
    std::ostringstream out;
    std::ostringstream errors;
    App::GameSession session(options, out, errors);
    ASSERT_TRUE(session.Start());
    Engine::SceneManager& scenes = Engine::SceneManager::Of(session.World());
    for (int frame = 0; frame < 20000 && scenes.LoadCount() < 2; ++frame) ASSERT_TRUE(session.RunFrame(Frame));
    ASSERT_EQ(scenes.LoadCount(), 2) << "the second level has just been loaded";

    const double played = session.World().GetClock().UnscaledTimeSinceStart();
    EXPECT_NEAR(SavedPlayTime(SystemService::SaveDataKey), played, Frame);
    EXPECT_NEAR(SavedPlayTime(CpiTestKit::SaveDataKey), played, Frame);
    session.Finish();
}

}  // namespace

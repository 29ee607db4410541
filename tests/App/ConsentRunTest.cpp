#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "App/ExitCode.h"
#include "App/GameSession.h"
#include "App/HeadlessRun.h"
#include "App/SdkSetup.h"
#include "Game/Data/GameParameter.h"
#include "Engine/Core/World.h"
#include "Sdk/Core/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;

namespace {

// Headless runs whose SDK configuration asks for consent: "Applies", and no consent given yet.
class ConsentRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        ASSERT_TRUE(Game::Data::GameParameter::Load());
    }
    void TearDown() override {
        Game::Data::GameParameter::Reset();
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    // Configures the run's SDKs from an SDK configuration file, as the program does.
    void ConfigureSdks(const std::string& viewerConsent) {
        const std::filesystem::path file = data.Path() / "sdk-consent.json";
        std::ofstream(file) << R"({"ads": {"hasUserConsent": false, "consentDialogState": "Applies")"
                            << (viewerConsent.empty() ? "" : R"(, "viewerConsent": ")" + viewerConsent + "\"")
                            << "}}";
        options.sdkConfigFile = file.string();
        std::string error;
        const std::optional<Sdk::SdkConfig> config = App::LoadSdkConfig(options, &error);
        ASSERT_TRUE(config) << error;
        options.sdkConfig = *config;
    }
    // What the game told the ad SDK, answer by answer.
    std::vector<bool> ConsentAnswers() const {
        std::vector<bool> answers;
        for (const auto& call : Testing::RecordedCalls(data.Path(), "ads.jsonl", "SetHasUserConsent")) {
            answers.push_back(call["hasUserConsent"].get<bool>());
        }
        return answers;
    }
    int AcceptEvents() const {
        int count = 0;
        for (const auto& call : Testing::RecordedCalls(data.Path(), "analytics.jsonl", "LogEvent")) {
            if (call["name"] == "ox_gdpr_accept") ++count;
        }
        return count;
    }

    Testing::TempDataDirectory data;
    App::Options options = [] {
        App::Options o;
        o.headless = true;
        o.bot = true;
        return o;
    }();
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(ConsentRunTest, TheScriptedViewerAcceptsByDefaultAndTheRunPlaysItsLevels) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks(""));
    options.levels = 2;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);
    EXPECT_EQ(summary.exitCode, App::Success) << errors.str();
    EXPECT_EQ(summary.levelsCompleted, 2);
    EXPECT_EQ(ConsentAnswers(), std::vector<bool>{true}) << "once given, consent is not asked for again";
    EXPECT_EQ(AcceptEvents(), 1);
}

TEST_F(ConsentRunTest, AViewerConfiguredToRefuseRefusesAndTheRunPlaysItsLevelsWithoutConsent) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks("Refuse"));
    options.levels = 2;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);
    EXPECT_EQ(summary.exitCode, App::Success) << errors.str();
    EXPECT_EQ(summary.levelsCompleted, 2);
    EXPECT_EQ(ConsentAnswers(), std::vector<bool>{false}) << "asked once in the run, not again at the next level";
    EXPECT_EQ(AcceptEvents(), 0);
}

TEST_F(ConsentRunTest, ADialogNobodyAnswersStopsTheRunAtTheLevelTimeLimitThoughGameTimeStandsStill) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks(""));
    // A bound of its own, so that a guard that never fires ends the test too.
    options.frames = 70 * 60 * 60;
    App::GameSession session(options, out, errors);
    Sdk::Runtime::Of(session.World()).SetScriptedViewer(false);  // nobody answers
    ASSERT_TRUE(session.Start());
    while (session.RunFrame(1.0f / 60.0f)) {
    }
    const App::RunSummary summary = session.Finish();
    EXPECT_EQ(summary.exitCode, App::RunFailed);
    EXPECT_THAT(errors.str(), HasSubstr("A level ran for 900 seconds without ending"));
    EXPECT_LT(summary.frames, 901 * 60) << "stopped at the limit, in frames of the run";
    EXPECT_LT(summary.simulatedSeconds, 5.0) << "game time stood still behind the dialog";
}

}  // namespace

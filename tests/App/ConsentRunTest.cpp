#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App/ExitCode.h"
#include "App/HeadlessRun.h"
#include "App/SdkSetup.h"
#include "Game/Data/GameParameter.h"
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
        Sdk::Runtime::ResetProcessForTests();
    }
    void TearDown() override {
        Game::Data::GameParameter::Reset();
        Sdk::Runtime::ResetProcessForTests();
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    // Configures the process's SDKs from an SDK configuration file, as the program does.
    void ConfigureSdks(const std::string& viewerConsent) {
        const std::filesystem::path file = data.Path() / "sdk-consent.json";
        std::ofstream(file) << R"({"ads": {"hasUserConsent": false, "consentDialogState": "Applies")"
                            << (viewerConsent.empty() ? "" : R"(, "viewerConsent": ")" + viewerConsent + "\"")
                            << "}}";
        options.sdkConfigFile = file.string();
        std::string error;
        ASSERT_TRUE(App::ConfigureSdks(options, &error)) << error;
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
    EXPECT_EQ(ConsentAnswers(), (std::vector<bool>{false, false})) << "asked again at the next start";
    EXPECT_EQ(AcceptEvents(), 0);
}

TEST_F(ConsentRunTest, ADialogNobodyAnswersStopsTheRunAtTheLevelTimeLimitThoughGameTimeStandsStill) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks(""));
    Sdk::Runtime::Process().SetScriptedViewer(false);  // nobody answers
    // A bound of its own, so that a guard that never fires ends the test too.
    options.frames = 70 * 60 * 60;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);
    EXPECT_EQ(summary.exitCode, App::RunFailed);
    EXPECT_THAT(errors.str(), HasSubstr("A level ran for 900 seconds without ending"));
    EXPECT_LT(summary.frames, 901 * 60) << "stopped at the limit, in frames of the run";
    EXPECT_LT(summary.simulatedSeconds, 5.0) << "game time stood still behind the dialog";
}

}  // namespace

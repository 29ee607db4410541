/*
 * Plays whole bot runs inside the test process and judges them by the calls that the ad, analytics
 * and attribution SDKs recorded as JSON lines in the data folder. A test first configures the
 * SDKs, then runs the game, and only then reads the records back. The time of the first consent
 * call divides a record into what left before the player's answer and what left after it. Runs
 * within one test share the data folder, which is how a saved answer reaches the next start.
 */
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
#include "Framework/Consent/ConsentGate.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;

namespace {

// Headless runs whose SDK configuration asks for consent: "Applies", and no consent given yet.
class ConsentRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the log of a whole played run out of the test output. The level is static, so it
        // outlasts the fixture and TearDown has to put it back.
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        // A fatal failure in SetUp keeps the test body from running without its game parameters.
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
    }
    void TearDown() override {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    // Configures the run's SDKs from an SDK configuration file, as the program does.
    void ConfigureSdks(const std::string& viewerConsent) {
        const std::filesystem::path file = data.Path() / "sdk-consent.json";
        // An empty viewerConsent leaves the key out altogether, which is how a test gets the
        // default viewer; "Refuse" adds "viewerConsent": "Refuse". The unnamed stream closes at
        // the end of the statement, so the file is complete before it is loaded.
        std::ofstream(file) << R"({"ads": {"hasUserConsent": false, "consentDialogState": "Applies")"
                            << (viewerConsent.empty() ? "" : R"(, "viewerConsent": ")" + viewerConsent + "\"")
                            << "}}";
        options.sdkConfigFile = file.string();
        std::string error;
        const std::optional<Sdk::SdkConfig> config = App::LoadSdkConfig(options, &error);
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to play with an
        // unset configuration.
        ASSERT_TRUE(config) << error;
        options.sdkConfig = *config;
    }
    // What the game told the ad SDK, answer by answer.
    std::vector<bool> ConsentAnswers() const {
        // One entry for each call, in recorded order, so comparing with a list of one checks both
        // the answer and that it was passed on only once.
        std::vector<bool> answers;
        for (const auto& call : Testing::RecordedCalls(data.Path(), "ads.jsonl", "SetHasUserConsent")) {
            answers.push_back(call["hasUserConsent"].get<bool>());
        }
        return answers;
    }
    // The game time of the player's answer, as the ad SDK heard it.
    double AnswerTime() const {
        const auto calls = Testing::RecordedCalls(data.Path(), "ads.jsonl", "SetHasUserConsent");
        // Without an answer the time is -1, which fails every "later than 1.0" check instead of
        // passing for an early answer.
        return calls.empty() ? -1.0 : calls.front()["time"].get<double>();
    }
    // The lines of an SDK's record written before the time.
    std::vector<Engine::Json> Before(std::string_view file, double time) const {
        std::vector<Engine::Json> lines;
        for (auto& line : Testing::RecordedCalls(data.Path(), file)) {
            // Strictly earlier: the consent call itself, and whatever was recorded at the same
            // moment, counts as after the answer.
            if (line["time"].get<double>() < time) lines.push_back(std::move(line));
        }
        return lines;
    }
    // The lines of every SDK record that carry the advertising identifier the attribution
    // stand-in hands out.
    std::vector<std::string> LinesWithTheIdentifier(std::string_view file) const {
        const std::string adid = options.sdkConfig.attribution.report.adid;
        std::vector<std::string> found;
        for (const auto& line : Testing::RecordedCalls(data.Path(), file)) {
            // Searching the text of the whole line finds the identifier under any key and at any
            // depth, so a new field that carries it is caught as well.
            const std::string text = Engine::ToCompactText(line);
            if (text.find(adid) != std::string::npos) found.push_back(text);
        }
        return found;
    }
    int AcceptEvents() const {
        int count = 0;
        for (const auto& call : Testing::RecordedCalls(data.Path(), "analytics.jsonl", "LogEvent")) {
            if (call["name"] == "ox_gdpr_accept") ++count;
        }
        return count;
    }

    Testing::TempDataDirectory data;
    // Every test plays headless with the bot and adds its own limit of levels or frames. The two
    // streams below collect the text of all runs in a test.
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
    // Two levels, so that a second question at the next level would show up as a second answer.
    options.levels = 2;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);
    EXPECT_EQ(summary.exitCode, App::Success) << errors.str();
    EXPECT_EQ(summary.levelsCompleted, 2);
    EXPECT_EQ(ConsentAnswers(), std::vector<bool>{false}) << "asked once in the run, not again at the next level";
    EXPECT_EQ(AcceptEvents(), 0);
}

// Adds the viewer's answer as a parameter, so that one body checks both outcomes against the same
// rules.
class ConsentAnswerRunTest : public ConsentRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsentAnswerRunTest, NothingPersonalLeavesBeforeTheAnswerAndARefusalKeepsTheIdentifierBack) {
    const char* answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks(answer));
    options.levels = 1;
    const App::RunSummary summary = App::RunHeadless(options, out, errors);
    ASSERT_EQ(summary.exitCode, App::Success) << errors.str();
    const double answered = AnswerTime();
    // This must be fatal: with no answer the time would be -1, nothing would lie before it, and
    // the loops below would pass without checking a line.
    ASSERT_GT(answered, 1.0) << "answered after the scripted viewer read the dialog";

    // Before the answer the ad SDK was only started: no ad of any format was asked for.
    for (const Engine::Json& line : Before("ads.jsonl", answered)) {
        // A list of what is allowed, not of what is forbidden, so any other ad call made before
        // the answer fails until it is added here on purpose.
        const std::string call = line["call"];
        EXPECT_TRUE(call == "SetSdkKey" || call == "InitializeSdk" || call == "event.SdkInitialized" ||
                    call == "GetSdkConfiguration")
            << Engine::ToCompactText(line);
    }
    EXPECT_TRUE(Before("attribution.jsonl", answered).empty()) << "the attribution SDK was not even started";
    // Analytics may make other calls early; only events and user properties have to wait.
    for (const Engine::Json& line : Before("analytics.jsonl", answered)) {
        EXPECT_NE(line["call"], "LogEvent") << "no event delivered: " << Engine::ToCompactText(line);
        EXPECT_NE(line["call"], "SetUserProperty") << Engine::ToCompactText(line);
    }
    // After it the game goes on as it would have: a banner, the attribution start, the
    // events that waited.
    EXPECT_FALSE(Testing::RecordedCalls(data.Path(), "ads.jsonl", "ShowBanner").empty());
    EXPECT_FALSE(Testing::RecordedCalls(data.Path(), "attribution.jsonl", "Start").empty());
    const auto events = Testing::RecordedCalls(data.Path(), "analytics.jsonl", "LogEvent");
    ASSERT_FALSE(events.empty());
    // An event from the very start of the game comes first, so those held back were delivered in
    // order and not dropped.
    EXPECT_EQ(events.front()["name"], "ox_first_open");

    // Made a std::string because comparing two char pointers would compare addresses and not text.
    if (std::string(answer) == "Accept") {
        EXPECT_EQ(ConsentAnswers(), std::vector<bool>{true});
        EXPECT_FALSE(LinesWithTheIdentifier("analytics.jsonl").empty()) << "the attribution report goes on as today";
    } else {
        EXPECT_EQ(ConsentAnswers(), std::vector<bool>{false}) << "ads run non-personalised";
        // Compared with an empty list so that a failure prints the offending lines.
        EXPECT_EQ(LinesWithTheIdentifier("analytics.jsonl"), std::vector<std::string>{});
        for (const auto& line : Testing::RecordedCalls(data.Path(), "attribution.jsonl", "TrackEvent")) {
            const Engine::Json& parameters = line["callbackParameters"];
            // The default makes a missing key and an empty one equally good; only a filled-in
            // identifier fails.
            EXPECT_EQ(parameters.value("adid", ""), "") << Engine::ToCompactText(line);
            EXPECT_EQ(parameters.value("attr_ad_id", ""), "") << Engine::ToCompactText(line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerRunTest, ::testing::Values("Accept", "Refuse"));

TEST_F(ConsentRunTest, ARefusalIsKeptAcrossARestartAndTheResetAsksAgainAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks("Refuse"));
    options.levels = 1;
    ASSERT_EQ(App::RunHeadless(options, out, errors).exitCode, App::Success) << errors.str();
    ASSERT_EQ(ConsentAnswers(), std::vector<bool>{false});

    // The next start: the SDK hears the saved refusal first and the dialog stays away.
    ASSERT_EQ(App::RunHeadless(options, out, errors).exitCode, App::Success) << errors.str();
    const auto ads = Testing::RecordedCalls(data.Path(), "ads.jsonl");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.front()["call"], "SetHasUserConsent");
    // Still a single entry after two runs: the records cover the latest run only, and this one is
    // the saved refusal passed on at start.
    EXPECT_EQ(ConsentAnswers(), std::vector<bool>{false});
    const auto start = Testing::RecordedCalls(data.Path(), "attribution.jsonl", "Start");
    ASSERT_EQ(start.size(), 1u);
    // With the answer already known, attribution starts before game time has moved at all.
    EXPECT_EQ(start[0]["time"], 0.0) << "no dialog to wait for";

    // The debug menu's reset during a run; the start after it asks again.
    {
        // Driven by hand, because the reset needs a live world between two frames. The block ends
        // the session before the next run opens the same folder.
        App::GameSession session(options, out, errors);
        ASSERT_TRUE(session.Start());
        session.RunFrame(1.0f / 60.0f);
        Ostrel::HyperCasual::ConsentGate::Of(session.World()).ResetAnswer();
        session.Finish();
    }
    ASSERT_EQ(App::RunHeadless(options, out, errors).exitCode, App::Success) << errors.str();
    EXPECT_EQ(ConsentAnswers(), std::vector<bool>{false}) << "asked, and refused, once more";
    // A saved answer would have been passed on at the start, so a time past 1.0 shows that the
    // dialog really came up again.
    EXPECT_GT(AnswerTime(), 1.0) << "after the dialog was read";
}

TEST_F(ConsentRunTest, ADialogNobodyAnswersStopsTheRunAtTheLevelTimeLimitThoughGameTimeStandsStill) {
    ASSERT_NO_FATAL_FAILURE(ConfigureSdks(""));
    // A bound of its own, so that a guard that never fires ends the test too.
    options.frames = 70 * 60 * 60;
    // The frame bound is 252000 frames, 70 minutes at 60 a second, far beyond the 54000 frames of
    // the 900-second limit. It ends the loop only if that limit fails.
    App::GameSession session(options, out, errors);
    // Set before Start, so that no frame runs with a viewer who could answer.
    Sdk::Runtime::Of(session.World()).SetScriptedViewer(false);  // nobody answers
    ASSERT_TRUE(session.Start());
    while (session.RunFrame(1.0f / 60.0f)) {
    }
    const App::RunSummary summary = session.Finish();
    EXPECT_EQ(summary.exitCode, App::RunFailed);
    EXPECT_THAT(errors.str(), HasSubstr("A level ran for 900 seconds without ending"));
    // The limit falls at 900 * 60 = 54000 frames, and one second more is allowed. Together with
    // the next check this shows that the limit counts frames played: game time stays under 5
    // seconds and would never have reached 900.
    EXPECT_LT(summary.frames, 901 * 60) << "stopped at the limit, in frames of the run";
    EXPECT_LT(summary.simulatedSeconds, 5.0) << "game time stood still behind the dialog";
}

}  // namespace

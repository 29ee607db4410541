/*
 * Drives the analytics SDK through a real runtime and checks the lines it leaves in
 * sdk/analytics.jsonl, the warnings it logs and the callback it runs. A test configures the
 * runtime if it needs to, calls the SDK and reads the file back with Record(), which works right
 * after a call because the line is on disk by then. Time moves when a test calls Pump, so delays
 * are exact and nothing sleeps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Storage/Json.h"
#include "Sdk/Analytics/AnalyticsSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Sdk::Analytics::DependencyStatus;
using Sdk::Analytics::Parameter;

class AnalyticsSdkTest : public ::testing::Test {
protected:
    // Warnings the tests provoke on purpose stay off the console, while LogCapture still counts
    // them.
    AnalyticsSdkTest() { Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception); }

    Sdk::Analytics::AnalyticsSdk& Analytics() { return runtime->Analytics(); }
    // The record's lines so far, without their times.
    std::vector<Engine::Json> Record() const {
        std::ifstream file(data.Path() / "sdk" / "analytics.jsonl");
        std::vector<Engine::Json> lines;
        for (std::string line; std::getline(file, line);) {
            std::optional<Engine::Json> json = Engine::ParseJson(line);
            // ASSERT_TRUE cannot be used in a function that returns a value, so a bad line is
            // reported here and then skipped; dereferencing the empty optional would be undefined.
            EXPECT_TRUE(json) << line;
            if (!json) continue;
            json->erase("time");
            lines.push_back(*json);
        }
        return lines;
    }

    // The order of these members matters: data and log are built before the runtime and destroyed
    // after it, so the folder and the capture are there for its whole life.
    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    std::unique_ptr<Sdk::Runtime> runtime = std::make_unique<Sdk::Runtime>();
};

TEST_F(AnalyticsSdkTest, TheDependencyCheckReportsItsStatusOnAPumpAfterItsDelay) {
    Sdk::SdkConfig config;
    config.analytics.dependencyCheckDelay = 0.5;
    config.analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
    ASSERT_TRUE(runtime->Configure(config));
    std::optional<DependencyStatus> status;
    Analytics().CheckAndFixDependenciesAsync([&](DependencyStatus result) { status = result; });
    EXPECT_FALSE(status) << "never inside the call";
    // The argument is the game time itself, not a step. The check was asked for at time 0 with a
    // delay of 0.5, so 0.4 is too early and exactly 0.5 is already due.
    runtime->Pump(0.4);
    EXPECT_FALSE(status);
    runtime->Pump(0.5);
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(Sdk::Analytics::Name(*status), "UnavailableMissing");
}

TEST_F(AnalyticsSdkTest, EventsAndUserPropertiesAreRecordedWithTypedParametersInOrder) {
    runtime->Pump(2.0);
    Analytics().LogEvent(Sdk::Analytics::EventLevelStart);
    // One parameter for each kind of value: a double, an int, a string and a 64-bit integer. The
    // last is far above the 32-bit limit of about 2.1 billion, so a narrowing on the way to the
    // file would show.
    const std::vector<Parameter> parameters{{"level_time", 12.5},
                                            {std::string(Sdk::Analytics::ParameterIndex), 3},
                                            {"placement", "banner"},
                                            {"install_time", std::int64_t{1700000000000000}}};
    Analytics().LogEvent("ox_level_fail", parameters);
    Analytics().SetUserProperty("test_group_0", "B");
    const std::vector<Engine::Json> record = Record();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0], (Engine::Json{{"call", "LogEvent"}, {"name", "level_start"}}));
    // Comparing the dumped text also checks the order of the keys: level_time was passed before
    // index, and sorted keys would turn the two round.
    EXPECT_EQ(record[1].dump(), R"({"call":"LogEvent","name":"ox_level_fail","parameters":{"level_time":12.5,)"
                                R"("index":3,"placement":"banner","install_time":1700000000000000}})");
    EXPECT_EQ(record[2], (Engine::Json{{"call", "SetUserProperty"}, {"name", "test_group_0"}, {"value", "B"}}));
}

// What the real SDK refuses is dropped with a warning, so a developer finds it before release.
TEST_F(AnalyticsSdkTest, NamesTheRealSdkWouldRefuseAreWarnedAboutAndRecordedAsDropped) {
    struct Case {
        const char* event;
        const char* parameter;
        const char* fault;
    };
    // Each case has one fault. The last has a valid event name, so its fault comes from the
    // parameter and carries the parameter's name in front.
    const Case cases[] = {
        {"", "p", "the name is empty"},
        {"9lives", "p", "the name does not start with a letter"},
        {"level-end", "p", "the name holds characters other than letters, digits and underscores"},
        {"an_event_name_that_is_far_too_long_to_pass", "p", "the name is longer than 40 characters"},
        {"ox_revenue", "_placement", "parameter \"_placement\": the name does not start with a letter"},
    };
    for (const Case& c : cases) {
        const std::vector<Parameter> parameters{{c.parameter, 1}};
        Analytics().LogEvent(c.event, parameters);
        EXPECT_EQ(Record().back().value("dropped", ""), c.fault) << c.event;
        // The log gathers over the whole loop, so the order of the cases counts: the "_placement"
        // message contains the text expected for "9lives" and, placed earlier, would raise that
        // count to 2.
        EXPECT_EQ(log.Count(Engine::LogType::Warning, {c.fault}), 1) << c.event;
    }
    // This value has 41 characters, 5 over the limit.
    Analytics().SetUserProperty("group", "a value longer than thirty-six characters");
    EXPECT_EQ(Record().back().value("dropped", ""), "the value is longer than 36 characters");
    Analytics().LogEvent("ox_attribution", std::vector<Parameter>{{"attr_fb_install_referrer", ""}});
    EXPECT_FALSE(Record().back().contains("dropped"));
}

TEST_F(AnalyticsSdkTest, TheThrowingFaultThrowsAfterRecordingTheAttempt) {
    Sdk::SdkConfig config;
    config.faults.analyticsThrows = true;
    ASSERT_TRUE(runtime->Configure(config));
    EXPECT_THROW(Analytics().LogEvent("ox_session_start"), std::runtime_error);
    EXPECT_THROW(Analytics().SetUserProperty("test_group_0", "A"), std::runtime_error);
    const std::vector<Engine::Json> record = Record();
    ASSERT_EQ(record.size(), 2u);
    // The line exists although the call threw, so it is written before the exception leaves. A
    // missing "threw" key reads as false and fails the check.
    EXPECT_TRUE(record[0].value("threw", false));
    EXPECT_TRUE(record[1].value("threw", false));
}

}  // namespace

/*
 * Plays out launches of the game against one data folder and checks when the attribution SDK
 * reports an install, what it keeps between launches and what it records. Run() replaces the
 * runtime while the folder, the config and the collected reports stay, so state on disk is what
 * links one launch to the next. Tests change the config before Run(), start the SDK, pump the
 * clock past the report delay and then read the reports, the log or sdk/attribution.jsonl.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Storage/Json.h"
#include "Sdk/Attribution/AttributionSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Sdk::Attribution::AttributionReport;

constexpr const char* AppToken = "abcdefgh2345";

// One data folder, as one device; each Run is a launch of the game with a fresh process.
class AttributionSdkTest : public ::testing::Test {
protected:
    // The delay has to be set before Run(), because the runtime is built from the config there.
    AttributionSdkTest() {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        config.attribution.reportDelay = 2.0;
        Run();
    }

    void Run() {
        // The old runtime must be gone before the new one is built. With the assignment alone,
        // make_unique would run first and two runtimes would share the same folder for a moment.
        runtime.reset();
        runtime = std::make_unique<Sdk::Runtime>(config);
    }
    // Starts the SDK at time 0 with a callback that collects the reports, then runs 10 s.
    void StartAndWait() {
        // The third field, true here, asks for the cost fields of the report; with false they
        // arrive blank.
        Sdk::Attribution::Config start{AppToken, Sdk::Attribution::Environment::Production, true,
                                       [this](const AttributionReport& report) { reports.push_back(report); }};
        Attribution().Start(start);
        // Steps of 0.5 are exact in binary, so t meets the 2.0 s delay exactly and the last pump
        // is at 10.0.
        for (double t = 0.0; t <= 10.0; t += 0.5) runtime->Pump(t);
    }
    Sdk::Attribution::AttributionSdk& Attribution() { return runtime->Attribution(); }
    std::vector<Engine::Json> Record() const {
        std::ifstream file(data.Path() / "sdk" / "attribution.jsonl");
        std::vector<Engine::Json> lines;
        for (std::string line; std::getline(file, line);) {
            // Lines that do not parse are left out without a failure, so a damaged line shows up
            // as a wrong count in the tests that check the size. The times are kept.
            if (std::optional<Engine::Json> json = Engine::ParseJson(line)) lines.push_back(*json);
        }
        return lines;
    }

    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    // A change made here takes effect with the next Run(), not in the runtime that is already up.
    Sdk::SdkConfig config;
    std::unique_ptr<Sdk::Runtime> runtime;
    // Grows over all launches of a test and is not cleared by Run(), so a count of 1 after a
    // second launch means that launch reported nothing.
    std::vector<AttributionReport> reports;
};

TEST_F(AttributionSdkTest, TheInstallIsReportedOnceAfterTheDelayAndAgainOnlyWhenTheReportChanges) {
    Sdk::Attribution::Config start{AppToken, Sdk::Attribution::Environment::Production, true,
                                   [this](const AttributionReport& report) { reports.push_back(report); }};
    Attribution().Start(start);
    EXPECT_EQ(Attribution().GetAdid(), "") << "not attributed yet";
    // The delay is 2.0 s: nothing may come at 1.9, and the report is due at exactly 2.0.
    runtime->Pump(1.9);
    EXPECT_TRUE(reports.empty());
    runtime->Pump(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], config.attribution.report);
    EXPECT_EQ(Attribution().GetAdid(), config.attribution.report.adid);

    Run();  // the next launch: attributed already, and the SDK knows its id at once
    StartAndWait();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(Attribution().GetAdid(), config.attribution.report.adid);

    // The report now differs from the one delivered in the first launch, which is what makes the
    // next launch call back a second time.
    config.attribution.report.network = "Paid campaign";
    config.attribution.report.costType = "CPI";
    config.attribution.report.costAmount = 0.42;
    config.attribution.report.costCurrency = "USD";
    Run();
    StartAndWait();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], config.attribution.report);
}

TEST_F(AttributionSdkTest, OfflineTheReportWaitsAndWhatIsTrackedStaysOnTheDeviceUntilTheNetworkIsBack) {
    // Has to come before Start and the events, so that they all happen without a network.
    runtime->SetNetworkReachable(false);
    Attribution().Start({AppToken, Sdk::Attribution::Environment::Production, true,
                         [this](const AttributionReport& report) { reports.push_back(report); }});
    Attribution().TrackEvent(Sdk::Attribution::Event("abc123"));
    Attribution().TrackEvent(Sdk::Attribution::Event("def456"));
    for (double t = 0.0; t <= 10.0; t += 0.5) runtime->Pump(t);
    EXPECT_TRUE(reports.empty()) << "no report over no network";
    const std::vector<Engine::Json> offline = Record();
    // Start and the two events; there is no line for a report, although its delay passed long ago.
    ASSERT_EQ(offline.size(), 3u);
    EXPECT_EQ(offline[1]["offline"], true);
    EXPECT_EQ(offline[2]["offline"], true);

    runtime->SetNetworkReachable(true);
    runtime->Pump(11.0);
    const std::vector<Engine::Json> back = Record();
    // The three lines from before, one for the held events being sent and one for the report, both
    // from this single pump. The report was due at 2.0 and does not wait for a new delay.
    ASSERT_EQ(back.size(), 5u);
    // Searched for by name, so the test does not fix which of the two new lines comes first.
    const auto held = std::find_if(back.begin(), back.end(),
                                   [](const Engine::Json& line) { return line["call"] == "event.HeldPackagesSent"; });
    ASSERT_NE(held, back.end());
    EXPECT_EQ((*held)["count"], 2);
    EXPECT_EQ(reports.size(), 1u) << "the report has come";
    Attribution().TrackEvent(Sdk::Attribution::Event("abc123"));
    EXPECT_FALSE(Record().back().contains("offline")) << "online again, it goes at once";
}

TEST_F(AttributionSdkTest, TheCostFieldsComeOnlyToAnAppThatAskedForThem) {
    // The costs are filled in so that their absence below can only come from the false passed to
    // Start. Run() is needed because the fixture's first runtime was built without them.
    config.attribution.report.costType = "CPI";
    config.attribution.report.costAmount = 0.42;
    config.attribution.report.costCurrency = "USD";
    Run();
    Attribution().Start({AppToken, Sdk::Attribution::Environment::Production, false,
                         [this](const AttributionReport& report) { reports.push_back(report); }});
    runtime->Pump(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].network, config.attribution.report.network);
    EXPECT_EQ(reports[0].costType, "");
    EXPECT_FALSE(reports[0].costAmount);
    EXPECT_EQ(reports[0].costCurrency, "");
}

TEST_F(AttributionSdkTest, AStateFileThatCannotBeReadIsWrittenAnewAndTheInstallReportedAgain) {
    StartAndWait();
    ASSERT_EQ(reports.size(), 1u);
    // Valid JSON with the wrong type: "delivered" is a string here. The temporary stream closes at
    // the end of the statement, so the file is complete before the next launch reads it.
    std::ofstream(data.Path() / "sdk" / "attribution_state.json", std::ios::trunc) << R"({"delivered": "yes"})";
    Run();
    StartAndWait();
    // With its state lost, the SDK treats the install as new and reports it again; the third
    // launch below stays silent because the second wrote a good file.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"attribution_state.json", "unreadable"}), 1);
    Run();
    StartAndWait();
    EXPECT_EQ(reports.size(), 2u) << "the state was written again";
}

TEST_F(AttributionSdkTest, TemporaryFilesOfStateWritesAKilledRunLeftAreRemovedAtTheNextStart) {
    StartAndWait();
    const std::filesystem::path sdk = data.Path() / "sdk";
    // What a run killed between the write of the new state and its rename leaves beside the file.
    for (const char* name : {".attribution_state.json.tmp-a1B2c3", ".attribution_state.json.tmp-Zz9yX8"}) {
        // The text breaks off in the middle of a value, as an interrupted write would leave it.
        std::ofstream(sdk / name) << R"({"delivered":tr)";
    }
    // The ending "notours" has seven characters, while those of the two files to be removed have
    // six. The clean-up must not take a file merely because it shares the prefix.
    std::ofstream(sdk / ".attribution_state.json.tmp-notours") << "kept: not a name the SDK's writes make";
    Run();
    StartAndWait();

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(sdk)) {
        if (entry.path().filename().string().starts_with(".attribution_state.json.tmp-")) {
            left.push_back(entry.path().filename().string());
        }
    }
    // Comparing the whole list checks both sides: the two leftovers are gone and the foreign file
    // is still there.
    EXPECT_EQ(left, std::vector<std::string>{".attribution_state.json.tmp-notours"});
    EXPECT_EQ(reports.size(), 1u) << "the state itself is kept";
}

// A new scene's wrapper starts the SDK again: it takes over the callback, and only it hears.
TEST_F(AttributionSdkTest, ALaterStartHandsOverTheCallbackWithoutStartingAgain) {
    // The callbacks refer to these locals, while the runtime belongs to the fixture and outlives
    // them, so nothing may pump it after the test body.
    int first = 0;
    int second = 0;
    Attribution().Start(
        {AppToken, Sdk::Attribution::Environment::Production, true, [&](const AttributionReport&) { ++first; }});
    // The second Start comes before any pump, so the report is still pending and goes to the new
    // callback. A full second start could have delivered it twice.
    Attribution().Start(
        {AppToken, Sdk::Attribution::Environment::Production, true, [&](const AttributionReport&) { ++second; }});
    for (double t = 0.0; t <= 10.0; t += 0.5) runtime->Pump(t);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AttributionSdkTest, TrackedEventsAndRevenuesAreRecordedWithMaskedTokensAndDroppedBeforeStart) {
    Sdk::Attribution::Event early("ev1234");
    Attribution().TrackEvent(early);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"not started"}), 1);

    StartAndWait();
    // The parameters keep the order in which their keys were first added: event_name stays in
    // front with its new value, and level_time stays text with all its zeros.
    Sdk::Attribution::Event event("gen567");
    event.AddCallbackParameter("event_name", "ox_level_fail");
    event.AddCallbackParameter("adid", Attribution().GetAdid());
    event.AddCallbackParameter("level_time", "12.500000000000000000");
    event.AddCallbackParameter("event_name", "ox_level_end");  // replaces the value, keeps the place
    event.SetRevenue(0.99, "EUR");
    Attribution().TrackEvent(event);
    Sdk::Attribution::AdRevenue revenue("mediation_sdk");
    revenue.SetRevenue(0.0125, "USD");
    revenue.SetAdRevenueNetwork("Stand-in Exchange");
    revenue.SetAdRevenueUnit("banner-unit-1111");
    revenue.SetAdRevenuePlacement("");
    Attribution().TrackAdRevenue(revenue);

    const std::vector<Engine::Json> record = Record();
    ASSERT_EQ(record.size(), 5u);  // the early event, Start, the report, the event, the revenue
    EXPECT_EQ(record[0]["dropped"], "the SDK is not started");
    // Masking leaves the last four characters and keeps the length: the twelve of the app token
    // give eight asterisks, the six of "gen567" give two.
    EXPECT_EQ(record[1]["appToken"], "********2345");
    EXPECT_EQ(record[2]["call"], "event.AttributionChanged");
    EXPECT_EQ(record[3]["token"], "**n567");
    EXPECT_EQ(record[3]["callbackParameters"].dump(),
              R"({"event_name":"ox_level_end","adid":"5f2b8c0e9a7d4e1b8c3f6a2d9e0b7c41",)"
              R"("level_time":"12.500000000000000000"})");
    EXPECT_EQ(record[3]["revenue"], 0.99);
    EXPECT_EQ(record[3]["currency"], "EUR");
    EXPECT_FALSE(record[3].contains("dropped"));
    // The time is copied from the line itself, so the comparison covers the other fields and also
    // fails on an extra one. The unit is masked, while the source and the network are written in
    // full.
    EXPECT_EQ(record[4], (Engine::Json{{"time", record[4]["time"]},
                                       {"call", "TrackAdRevenue"},
                                       {"source", "mediation_sdk"},
                                       {"revenue", 0.0125},
                                       {"currency", "USD"},
                                       {"network", "Stand-in Exchange"},
                                       {"unit", "************1111"},
                                       {"placement", ""}}));
    // Searching the whole lines also catches a token that slipped into some other field than the
    // masked one.
    const std::string whole = record[3].dump() + record[1].dump();
    EXPECT_EQ(whole.find(AppToken), std::string::npos);
    EXPECT_EQ(whole.find("gen567"), std::string::npos);
}

}  // namespace

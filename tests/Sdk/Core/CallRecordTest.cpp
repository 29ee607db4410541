#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Storage/Json.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/MainThread.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

std::vector<Engine::Json> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<Engine::Json> lines;
    for (std::string line; std::getline(file, line);) {
        std::optional<Engine::Json> json = Engine::ParseJson(line);
        EXPECT_TRUE(json) << line;
        if (json) lines.push_back(*json);
    }
    return lines;
}

TEST(MaskIdentifierTest, KeepsOnlyTheLastFourCharacters) {
    struct Case {
        const char* identifier;
        const char* masked;
    };
    for (const Case c : {Case{"", ""}, Case{"abc", "***"}, Case{"abcd", "****"}, Case{"abcde", "*bcde"},
                         Case{"k3yVa1ue9f8e7d6c", "************7d6c"},
                         Case{"\xC3\xA9\xC3\xA9\xC3\xA9xyz", "******xyz"}}) {  // never a half UTF-8 character
        EXPECT_EQ(Sdk::MaskIdentifier(c.identifier), c.masked) << c.identifier;
    }
}

TEST(CallRecordTest, WritesOneLinePerCallWithTheGameTimeFlushedAndStartsAfreshEachRun) {
    Testing::TempDataDirectory data;
    Sdk::MainThread clock;
    {
        Sdk::CallRecord record("ads.jsonl", clock, data.Path());
        clock.Pump(1.25);
        record.Write("LoadInterstitial", {{"adUnitId", "****1234"}});
        clock.Pump(2.5);
        record.Write("ShowMediationDebugger");
        // Read while the record is still open: every line is on disk already.
        const std::vector<Engine::Json> lines = ReadLines(data.Path() / "sdk" / "ads.jsonl");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], (Engine::Json{{"time", 1.25}, {"call", "LoadInterstitial"}, {"adUnitId", "****1234"}}));
        EXPECT_EQ(lines[1], (Engine::Json{{"time", 2.5}, {"call", "ShowMediationDebugger"}}));
    }
    Sdk::CallRecord nextRun("ads.jsonl", clock, data.Path());
    nextRun.Write("InitializeSdk");
    EXPECT_EQ(ReadLines(data.Path() / "sdk" / "ads.jsonl").size(), 1u);
}

TEST(CallRecordTest, AFileThatCannotBeWrittenIsLoggedOnceAndNeverThrows) {
    Testing::TempDataDirectory data;
    std::ofstream(data.Path() / "sdk") << "a file where the folder should be";
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::MainThread clock;
    Sdk::CallRecord record("analytics.jsonl", clock, data.Path());
    EXPECT_NO_THROW(record.Write("LogEvent", {{"name", "level_start"}}));
    EXPECT_NO_THROW(record.Write("LogEvent", {{"name", "level_end"}}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"analytics.jsonl"}), 1);
}

}  // namespace

/*
 * Checks the file behind the SDK's call records: one JSON line per call, stamped with the game
 * time, in a file that starts again with each run. The rest covers what must not disturb the game:
 * a folder that cannot be made, a pipe in place of the file, a file at its size cap and a disk
 * running full. In those failures the record logs one error, goes on taking calls and does not
 * throw. A MainThread pumped by hand serves as the clock, and the records are written under a
 * temporary folder or a small mounted disk.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "Engine/Storage/DataDirectory.h"
#include "Engine/Storage/DiagnosticFile.h"
#include "Engine/Storage/Json.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Core/MainThread.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/SmallDisk.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

// A file that does not exist gives an empty list, since the first getline fails; a line that is
// not JSON fails the test and is skipped.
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
    // Up to four characters are masked completely; from five on the last four stay, so "abcde"
    // becomes "*bcde". The last case counts bytes: three two-byte letters and "xyz" make nine, and
    // the fourth byte from the end is the second half of a letter. It is masked as well, which
    // leaves six asterisks and three characters.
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
    // The two lines of the first run are gone and the new one stands alone.
    EXPECT_EQ(ReadLines(data.Path() / "sdk" / "ads.jsonl").size(), 1u);
}

TEST(CallRecordTest, AFileThatCannotBeWrittenIsLoggedOnceAndNeverThrows) {
    Testing::TempDataDirectory data;
    // With a regular file named "sdk" in the way, the folder cannot be created, so the record has
    // nowhere to write.
    std::ofstream(data.Path() / "sdk") << "a file where the folder should be";
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::MainThread clock;
    Sdk::CallRecord record("analytics.jsonl", clock, data.Path());
    EXPECT_NO_THROW(record.Write("LogEvent", {{"name", "level_start"}}));
    EXPECT_NO_THROW(record.Write("LogEvent", {{"name", "level_end"}}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"analytics.jsonl"}), 1);
}

TEST(CallRecordTest, ANamedPipeInPlaceOfTheFileIsRefusedAtOnceAndThePlayGoesOnWithoutIt) {
    Testing::TempDataDirectory data;
    std::filesystem::create_directories(data.Path() / "sdk");
    const std::filesystem::path pipe = data.Path() / "sdk" / "ads.jsonl";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::MainThread clock;

    // Opening a pipe for writing blocks while nobody reads it, but succeeds at once when a reader
    // is there. The second pass therefore needs a real check of the file type; an open that merely
    // refuses to wait would let the lines through.
    for (const bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "a reader holds the pipe open" : "nobody reads the pipe");
        // With O_NONBLOCK, opening the read end returns at once even though there is no writer
        // yet.
        const int reader = withReader ? ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        Sdk::CallRecord record("ads.jsonl", clock, data.Path());
        // The calls run on another thread so that the test can give up after 5 s. The future's
        // destructor waits for that thread, so a blocked open has to be released before the scope
        // ends.
        std::future<void> writing = std::async(std::launch::async, [&] {
            record.Write("InitializeSdk");
            record.Write("LoadBanner");
        });
        const bool returnedAtOnce = writing.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!returnedAtOnce) {
            // The record waits in open() for a reader: be one for a moment, so the test fails
            // instead of hanging.
            const int unblock = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writing.wait();
            if (unblock >= 0) ::close(unblock);
        }
        EXPECT_TRUE(returnedAtOnce) << "the first call waited for a reader of the pipe";
        if (reader >= 0) {
            char byte = 0;
            // 0 means no writer is left and -1 that there is nothing to read; a positive count
            // would be bytes that reached the pipe.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
            ::close(reader);
        }
        EXPECT_EQ(record.Tail().size(), 2u) << "the calls are still kept for the debug menu";
    }
    // Two passes with two calls each give two errors, so the second call of a run does not log
    // again.
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ads.jsonl", "not a regular file"}), 2) << "one line per run";
}

TEST(CallRecordTest, RotatesAtTheCapKeepingOneOlderFileAndTheNextRunStartsAfresh) {
    Testing::TempDataDirectory data;
    const std::filesystem::path file = data.Path() / "sdk" / "ads.jsonl";
    const std::filesystem::path older = data.Path() / "sdk" / "ads.jsonl.1";
    Sdk::MainThread clock;
    // About 200 bytes a line: the cap is passed after some 5,000 lines, twice by 12,000.
    constexpr int Lines = 12000;
    {
        Sdk::CallRecord record("ads.jsonl", clock, data.Path());
        for (int line = 0; line < Lines; ++line) {
            record.Write("LoadBanner", {{"line", line}, {"filler", std::string(150, 'x')}});
            // Checked after each line, so the record has to rotate before the write that would
            // pass the cap, not after it. ASSERT stops at the first breach instead of repeating it
            // thousands of times.
            ASSERT_LE(std::filesystem::file_size(file), Engine::DiagnosticFile::SizeCap) << "line " << line;
        }
    }
    const std::vector<Engine::Json> olderLines = ReadLines(older);
    const std::vector<Engine::Json> lines = ReadLines(file);
    ASSERT_FALSE(olderLines.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(std::filesystem::file_size(older), Engine::DiagnosticFile::SizeCap);
    // A line has about 200 bytes, so a file that rotates only when the next line no longer fits
    // ends well within 1024 bytes of the cap.
    EXPECT_GT(std::filesystem::file_size(older), Engine::DiagnosticFile::SizeCap - 1024) << "filled to the cap";
    EXPECT_EQ(olderLines.back()["line"].get<int>() + 1, lines.front()["line"].get<int>()) << "no line lost between";
    EXPECT_EQ(olderLines.back()["line"].get<int>() - olderLines.front()["line"].get<int>() + 1,
              static_cast<int>(olderLines.size()));
    EXPECT_EQ(lines.back()["line"].get<int>(), Lines - 1);
    EXPECT_GT(olderLines.front()["line"].get<int>(), 0) << "the first file went at the second rotation";

    Sdk::CallRecord nextRun("ads.jsonl", clock, data.Path());
    nextRun.Write("InitializeSdk");
    EXPECT_EQ(ReadLines(file).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(older)) << "an earlier run's older file goes with it";
}

TEST(CallRecordTest, StopsBeforeItTakesTheDisksLastMegabytesAndSaysSoOnce) {
    // Leaves about 512 KiB to write before the free space falls to the reserve; the fillers alone
    // come to some 1.5 MB, so the limit is surely reached.
    const Testing::SmallDisk disk(Engine::DiagnosticFile::FreeSpaceReserve + (std::uintmax_t{512} << 10));
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::MainThread clock;
    {
        Sdk::CallRecord record("ads.jsonl", clock, disk.Path());
        for (int line = 0; line < 10000; ++line) record.Write("LoadBanner", {{"filler", std::string(150, 'x')}});
        EXPECT_GT(std::filesystem::file_size(disk.Path() / "sdk" / "ads.jsonl"), 0u) << "it wrote while there was room";
    }
    // Free space is looked at in intervals, not before each line, so the record may go below the
    // reserve by up to one interval.
    EXPECT_GE(disk.Free(), Engine::DiagnosticFile::FreeSpaceReserve - Engine::DiagnosticFile::SpaceCheckInterval);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"ads.jsonl", "less than 4 MiB is free"}), 1);
}

TEST(CallRecordTest, AWriteTheFullDiskRefusesEmptiesTheRecordToGiveItsSpaceBack) {
    // Twice the reserve, so the first hundred lines are written normally and the shortage begins
    // with FillUp().
    const Testing::SmallDisk disk(Engine::DiagnosticFile::FreeSpaceReserve * 2);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    Testing::LogCapture log;
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::MainThread clock;
    const std::filesystem::path file = disk.Path() / "sdk" / "analytics.jsonl";
    {
        Sdk::CallRecord record("analytics.jsonl", clock, disk.Path());
        for (int line = 0; line < 100; ++line) record.Write("LogEvent", {{"name", "level_start"}});
        // The file must hold something first, or the size of 0 at the end would prove nothing.
        ASSERT_GT(std::filesystem::file_size(file), 0u);
        disk.FillUp();
        // Many lines rather than one, since the file's last block may still have room for a few
        // after the disk is full.
        for (int line = 0; line < 100; ++line) record.Write("LogEvent", {{"name", "level_end"}});
        // Refused lines count too: 100 before the disk was full and 100 after.
        EXPECT_EQ(record.LineCount(), 200u);
    }
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"analytics.jsonl", "No space left on device", "emptied"}), 1);
    // The total is checked as well, so the refused write is the sole error and the later calls add
    // none.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

}  // namespace

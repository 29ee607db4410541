/*
 * Writes to the log and checks what its subscribers receive: type, text and, for errors and
 * exceptions, the stack of the caller. The log is reached through static functions, so its
 * subscribers and console level are shared by the tests in this program; the fixture subscribes
 * anew for each test and collects the entries. The small functions at the top exist to put known
 * names into a stack trace.
 */
#include "Engine/Log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Outside the anonymous namespace and never inlined, so that the program exports their names
// and each is a frame of its own in a stack trace.
namespace LogStackTesting {

// The empty asm after each call keeps the call from becoming a jump that leaves no frame.
[[gnu::noinline]] void ReportSaveFailure() {
    Engine::Log::Error("save failed");
    asm volatile("");
}
[[gnu::noinline]] void ReportAdFailure() {
    Engine::Log::Exception(std::runtime_error("ad SDK call failed"));
    asm volatile("");
}
// Calls through a pointer, so one function provides the known second frame for both kinds of
// report.
[[gnu::noinline]] void LoadLevel(void (*report)()) {
    report();
    asm volatile("");
}

}  // namespace LogStackTesting

namespace {

using Engine::Log;
using Engine::LogEntry;
using Engine::LogType;

// Collects what the log hands to its subscribers.
class LogTest : public ::testing::Test {
protected:
    // Declared before the subscription, whose callback writes into it, so it is built first and
    // destroyed last.
    std::vector<LogEntry> _heard;
    Engine::Subscription _subscription =
        Log::MessageReceived().Subscribe([this](const LogEntry& entry) { _heard.push_back(entry); });
};

TEST_F(LogTest, EveryEntryReachesSubscribersWithItsTypeAndText) {
    struct Case {
        // The log functions share this signature, which lets one table drive them.
        void (*write)(std::string_view);
        LogType type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {&Log::Message, LogType::Message, "level 3 started"},
        {&Log::Warning, LogType::Warning, "banner not loaded"},
        {&Log::Error, LogType::Error, "save failed"},
        // Text goes through as it is, never as a format string.
        {&Log::Message, LogType::Message, "braces {} and {0} and %s stay"},
        {&Log::Error, LogType::Error, "次のファイルが存在しません: /tmp/x"},
        {&Log::Warning, LogType::Warning, ""},
    };

    for (const Case& entry : cases) entry.write(entry.text);

    // An ASSERT, because the loop below indexes _heard by the size of cases.
    ASSERT_EQ(_heard.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(_heard[i].type, cases[i].type) << "entry " << i;
        EXPECT_EQ(_heard[i].text, cases[i].text) << "entry " << i;
    }
}

// Derives straight from std::exception and overrides what(), so the log has to take the text
// through the virtual call.
class ParserFailure : public std::exception {
public:
    const char* what() const noexcept override { return "unexpected token at byte 7"; }
};

TEST_F(LogTest, ExceptionsArriveAsTypeExceptionWithTheirMessage) {
    Log::Exception(std::runtime_error("ad SDK call failed"));
    Log::Exception(ParserFailure());

    ASSERT_EQ(_heard.size(), 2u);
    EXPECT_EQ(_heard[0].type, LogType::Exception);
    EXPECT_EQ(_heard[0].text, "ad SDK call failed");
    EXPECT_EQ(_heard[1].type, LogType::Exception);
    EXPECT_EQ(_heard[1].text, "unexpected token at byte 7");
}

// Splits a trace into its lines. A last line without a line break is kept, and a break at the end
// adds no empty line, so "a\nb" and "a\nb\n" both give two.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TEST_F(LogTest, ErrorsAndExceptionsCarryTheCallersStackInnermostFirst) {
    for (void (*report)() : {&LogStackTesting::ReportSaveFailure, &LogStackTesting::ReportAdFailure}) {
        // Drops the entry of the previous round, so index 0 is the one just written.
        _heard.clear();
        LogStackTesting::LoadLevel(report);
        ASSERT_EQ(_heard.size(), 1u);
        const std::vector<std::string> frames = Lines(_heard[0].stackTrace);
        // Two frames are needed for the checks by index below.
        ASSERT_GE(frames.size(), 2u) << _heard[0].stackTrace;
        EXPECT_LE(frames.size(), static_cast<std::size_t>(Log::StackTraceFrames));
        // The log's own frames are left out: the trace starts where the entry was written.
        EXPECT_EQ(frames[0].rfind("LogStackTesting::Report", 0), 0u) << _heard[0].stackTrace;
        // A frame reads as the plain function name with its parameter types, not the mangled
        // symbol.
        EXPECT_EQ(frames[1], "LogStackTesting::LoadLevel(void (*)())") << _heard[0].stackTrace;
        // Goes through the deeper frames as well, so a log function is not allowed anywhere in the
        // trace.
        for (const std::string& frame : frames) {
            EXPECT_FALSE(frame.empty());
            EXPECT_EQ(frame.find("Engine::Log::"), std::string::npos) << frame;
        }
    }
}

TEST_F(LogTest, MessagesAndWarningsCarryNoStack) {
    Log::Message("level 3 started");
    Log::Warning("banner not loaded");
    ASSERT_EQ(_heard.size(), 2u);
    EXPECT_EQ(_heard[0].stackTrace, "");
    EXPECT_EQ(_heard[1].stackTrace, "");
}

TEST_F(LogTest, SubscribersHearEntriesTheConsoleLeavesOut) {
    Log::SetMinimumConsoleLevel(LogType::Exception);
    Log::Message("quiet on the console");
    // Set back before the assertions, because a failing ASSERT leaves the test at once and the
    // level would stay raised for later tests.
    Log::SetMinimumConsoleLevel(LogType::Message);

    ASSERT_EQ(_heard.size(), 1u);
    EXPECT_EQ(_heard[0].text, "quiet on the console");
}

TEST_F(LogTest, EverySubscriberHearsEachEntryAndADisposedOneStops) {
    std::vector<std::string> second;
    Engine::Subscription secondSubscription =
        Log::MessageReceived().Subscribe([&](const LogEntry& entry) { second.push_back(entry.text); });

    Log::Message("both");
    // From here on just the fixture's subscription is left, so it ends with two entries and the
    // second list with one.
    secondSubscription.Dispose();
    Log::Message("first only");

    ASSERT_EQ(_heard.size(), 2u);
    EXPECT_EQ(second, std::vector<std::string>{"both"});
}

}  // namespace

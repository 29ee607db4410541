#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Engine/Reactive/Subject.h"

namespace Engine {

enum class LogType { Message, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Message;
    std::string text;
    // For errors and exceptions, the functions that led to the log call, innermost first, one a
    // line ("\n" between lines): demangled names, or the program and offset where a function
    // has no exported name. Empty for messages and warnings, which never pay for it.
    std::string stackTrace;
};

// The engine's log: every entry goes to stderr and to the subscribers of MessageReceived
// (the framework forwards exceptions, with their stack trace, from there to analytics).
class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& exception);

    static Observable<LogEntry>& MessageReceived();
    // Lowest level written to stderr; subscribers hear everything. Tests quieten it.
    static void SetMinimumConsoleLevel(LogType type);

    // How many frames of the calling stack an error or an exception carries at most.
    static constexpr int StackTraceFrames = 10;

private:
    static void Write(LogType type, std::string_view text, std::string stackTrace = {});
    // The stack of the caller of the public function that calls this.
    static std::string CallerStack();
};

}  // namespace Engine

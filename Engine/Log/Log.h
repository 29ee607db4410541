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
};

// The engine's log: every entry goes to stderr and to the subscribers of MessageReceived
// (the framework forwards exceptions from there to analytics).
class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& exception);

    static Observable<LogEntry>& MessageReceived();
    // Lowest level written to stderr; subscribers hear everything. Tests quieten it.
    static void SetMinimumConsoleLevel(LogType type);

private:
    static void Write(LogType type, std::string_view text);
};

}  // namespace Engine

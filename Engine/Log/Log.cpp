/*
 * Hands each log text first to the console and then to the subscribers. The public logging
 * functions differ only in the type they pass and in whether they add a stack trace; Write does
 * the rest. The console and the subject are built on first use.
 */
#include "Engine/Log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>

namespace Engine {

namespace {

// The subscribers and the console are never destroyed, so that objects that outlive them
// (statics destroyed at exit in any order) can still log from their destructors.
Subject<LogEntry>& Subscribers() {
    static auto* subject = new Subject<LogEntry>();
    return *subject;
}

spdlog::logger& Console() {
    static auto* logger = new std::shared_ptr<spdlog::logger>([] {
        auto created = spdlog::stderr_color_st("brackwall");
        created->set_pattern("[%l] %v");
        created->set_level(spdlog::level::info);
        return created;
    }());
    return **logger;
}

spdlog::level::level_enum ToLevel(LogType type) {
    switch (type) {
        case LogType::Message: return spdlog::level::info;
        case LogType::Warning: return spdlog::level::warn;
        case LogType::Error: return spdlog::level::err;
        case LogType::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Message(std::string_view text) { Write(LogType::Message, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
// The stack is taken here and not in Write because CallerStack starts its trace after the function
// that calls it.
void Log::Error(std::string_view text) { Write(LogType::Error, text, CallerStack()); }
void Log::Exception(const std::exception& exception) { Write(LogType::Exception, exception.what(), CallerStack()); }

Observable<LogEntry>& Log::MessageReceived() { return Subscribers(); }

// This limits the console alone; subscribers still get every entry.
void Log::SetMinimumConsoleLevel(LogType type) { Console().set_level(ToLevel(type)); }

void Log::Write(LogType type, std::string_view text, std::string stackTrace) {
    // The text goes in as an argument, so braces in it are not read as a format.
    Console().log(ToLevel(type), "{}", text);
    Subscribers().OnNext(LogEntry{type, std::string(text), std::move(stackTrace)});
}

}  // namespace Engine

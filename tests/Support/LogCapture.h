#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Reactive/Subscription.h"

namespace Testing {

// Records every log entry written while it lives, so a test can check what was reported.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Engine::LogEntry>& Entries() const { return _entries; }
    // How many entries of the type contain every one of the fragments.
    int Count(Engine::LogType type, std::initializer_list<std::string_view> fragments = {}) const;

private:
    std::vector<Engine::LogEntry> _entries;
    Engine::Subscription _subscription;
};

}  // namespace Testing

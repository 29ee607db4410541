/*
 * Collects log entries through a subscription held as a member, then counts them by type and text.
 */
#include "tests/Support/LogCapture.h"

namespace Testing {

// The callback writes to _entries through this, so _entries is declared before _subscription and
// is destroyed after it.
LogCapture::LogCapture()
    : _subscription(Engine::Log::MessageReceived().Subscribe(
          [this](const Engine::LogEntry& entry) { _entries.push_back(entry); })) {}

int LogCapture::Count(Engine::LogType type, std::initializer_list<std::string_view> fragments) const {
    int count = 0;
    for (const Engine::LogEntry& entry : _entries) {
        if (entry.type != type) continue;
        bool hasAll = true;
        for (std::string_view fragment : fragments) {
            if (entry.text.find(fragment) == std::string::npos) hasAll = false;
        }
        if (hasAll) ++count;
    }
    return count;
}

}  // namespace Testing

#pragma once

#include <sys/resource.h>

#include <csignal>

#include "Engine/Log/Log.h"

namespace Testing {

// Lets no file of this process grow past `bytes` while it lives, as a full disk would. The
// console is quiet meanwhile, as it may itself be a file.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = nullptr;
};

}  // namespace Testing

/*
 * Sets the console log level for fuzz runs and aborts the process on a broken promise.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/Log/Log.h"

namespace Fuzz {

void QuietLog() { Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception); }

void Require(bool holds, std::string_view promise, std::string_view detail) {
    if (holds) return;
    // A string_view need not end in a null, so %.*s takes each length.
    std::fprintf(stderr, "fuzz: broken promise: %.*s%s%.*s\n", static_cast<int>(promise.size()), promise.data(),
                 detail.empty() ? "" : ": ", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace Fuzz

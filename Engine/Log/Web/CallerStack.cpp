#include "Engine/Log/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

// The frames above the caller's: emscripten_get_callstack's own, this function's and the log
// function's.
constexpr int OwnFrames = 3;

}  // namespace

// The browser's stack of the wasm functions, one "at Name (url:line:column)" line a frame; the
// names are the functions' own where the build keeps them.
std::string Log::CallerStack() {
    constexpr int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    std::string_view stack(text.data());
    std::string trace;
    int frame = 0;
    while (!stack.empty() && frame < OwnFrames + StackTraceFrames) {
        const std::size_t end = std::min(stack.find('\n'), stack.size());
        std::string_view line = stack.substr(0, end);
        stack.remove_prefix(std::min(end + 1, stack.size()));
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (line.empty()) continue;
        if (frame++ < OwnFrames) continue;
        if (!trace.empty()) trace += '\n';
        trace += line;
    }
    return trace;
}

}  // namespace Engine

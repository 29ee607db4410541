#include "Engine/Log/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace Engine {

namespace {

// One line of backtrace_symbols ("/usr/bin/brackwall(_ZN6Engine3Log5ErrorE...+0x1f) [0x5581...]")
// made readable: the demangled function name, or "brackwall+0x1234" for a function with no
// exported name (addr2line turns the offset into a file and line).
std::string DescribeFrame(std::string_view line) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::string(line);
    const std::size_t plus = std::min(line.find('+', open), close);
    const std::string name(line.substr(open + 1, plus - open - 1));
    if (name.empty()) {
        std::string_view module = line.substr(0, open);
        if (const std::size_t slash = module.rfind('/'); slash != std::string_view::npos) module.remove_prefix(slash + 1);
        return std::string(module) + std::string(line.substr(plus, close - plus));
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string described = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return described;
}

}  // namespace

// Never inlined, split or cloned, so that it is a frame of its own called by the public log
// function: the trace starts after the frame that this one returns to.
#if defined(__clang__)
[[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
std::string Log::CallerStack() {
    // Room for the log's own frames and for a wrapper of backtrace (a sanitizer's) above them.
    constexpr int ownFrames = 4;
    void* frames[StackTraceFrames + ownFrames];
    const int count = backtrace(frames, static_cast<int>(std::size(frames)));
    const void* logFunction = __builtin_return_address(0);
    int first = 2;  // this frame and the log function's, should its return address not show
    for (int i = 0; i < std::min(count, ownFrames); ++i) {
        if (frames[i] == logFunction) {
            first = i + 1;
            break;
        }
    }
    const int last = std::min(count, first + StackTraceFrames);
    if (first >= last) return {};
    char** symbols = backtrace_symbols(frames + first, last - first);
    if (!symbols) return {};
    std::string trace;
    for (int i = 0; i < last - first; ++i) {
        if (i > 0) trace += '\n';
        trace += DescribeFrame(symbols[i]);
    }
    std::free(symbols);
    return trace;
}

}  // namespace Engine

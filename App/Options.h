#pragma once

#include <cstdint>
#include <string>

namespace App {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool bot = false;
    int frames = 0;  // 0: no frame limit
    int levels = 0;  // 0: no level limit
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string recordFile;
    std::string replayFile;
    std::string traceFile;
};

}  // namespace App

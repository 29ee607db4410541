#pragma once

namespace Testing {

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// Phones and tablets from 4:3 to 21:9, each upright and on its side, and the default window: the
// screens every layout test lays its interface out on.
inline constexpr ScreenCase PhoneScreens[] = {
    {"4:3 portrait", 1536, 2048},     {"4:3 landscape", 2048, 1536},   {"16:9 portrait", 1080, 1920},
    {"16:9 landscape", 1920, 1080},   {"19.5:9 portrait", 1080, 2340}, {"19.5:9 landscape", 2340, 1080},
    {"20:9 portrait", 1080, 2400},    {"20:9 landscape", 2400, 1080},  {"21:9 portrait", 1080, 2520},
    {"21:9 landscape", 2520, 1080},   {"window", 540, 960},
};

}  // namespace Testing

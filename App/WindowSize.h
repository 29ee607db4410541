#pragma once

#include <optional>
#include <string_view>

namespace App {

constexpr int MaximumWindowSide = 16384;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// "540x960" as a window size; nothing for anything else. Both sides are whole numbers from 1 to
// MaximumWindowSide.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace App

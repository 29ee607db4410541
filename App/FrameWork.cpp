/*
 * Keeps drawn frame times in a fixed ring and only sums undrawn ones, so memory stays constant
 * however long the run.
 */
#include "App/FrameWork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace App {

void FrameWork::Add(double milliseconds, bool drawn) {
    if (!drawn) {
        ++_undrawn;
        _undrawnMilliseconds += milliseconds;
        return;
    }
    // Once the ring is full, the oldest time is overwritten: the 1025th drawn frame lands in slot
    // 0.
    _recent[_drawn % KeptFrames] = static_cast<float>(milliseconds);
    ++_drawn;
}

double FrameWork::DrawnPercentile(double share) const {
    const std::size_t kept = std::min(_drawn, KeptFrames);
    if (kept == 0) return 0.0;
    // A copy, since nth_element reorders its input and Add relies on the ring's order.
    std::vector<float> sorted(_recent.begin(), _recent.begin() + static_cast<std::ptrdiff_t>(kept));
    // With 600 kept, 0.9 gives 539.1, so index 539; 0.5 gives 299.5, rounded up to 300.
    const auto at = static_cast<std::size_t>(std::lround(std::clamp(share, 0.0, 1.0) * static_cast<double>(kept - 1)));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

std::string FrameWork::Summary() const {
    std::string summary = fmt::format("frames: {} drawn, {:.2f} ms of work each (median; 90th percentile {:.2f} ms)",
                                      _drawn, DrawnPercentile(0.5), DrawnPercentile(0.9));
    if (_undrawn > 0) summary += fmt::format("; {} undrawn, {:.0f} ms in all", _undrawn, _undrawnMilliseconds);
    return summary;
}

}  // namespace App

#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace App {

// How long a window's frames take to run and draw, on the main thread (the time the display
// waits for them, pacing and vsync left out): the median and 90th percentile of the last frames
// drawn, and the total of the frames run without drawing (several to one display frame, on the
// fixed clock). The run's last line says it; the web benchmark reads it in both builds.
class FrameWork {
public:
    static constexpr std::size_t KeptFrames = 1024;

    void Add(double milliseconds, bool drawn);

    std::size_t DrawnFrames() const { return _drawn; }
    // Of the last KeptFrames drawn frames; 0 when none was.
    double DrawnPercentile(double share) const;
    std::size_t UndrawnFrames() const { return _undrawn; }
    double UndrawnMilliseconds() const { return _undrawnMilliseconds; }

    // "frames: 600 drawn, 4.21 ms of work each (median; 90th percentile 6.02 ms)", and with
    // undrawn frames "; 5400 undrawn, 812 ms in all".
    std::string Summary() const;

private:
    std::array<float, KeptFrames> _recent{};
    std::size_t _drawn = 0;
    std::size_t _undrawn = 0;
    double _undrawnMilliseconds = 0.0;
};

}  // namespace App

#pragma once

#include <chrono>

namespace Engine {

// Measures real frames on the steady clock: each Tick gives the seconds since the previous one
// (since construction for the first). The world's clock caps long frames.
class RealFrameTimer {
public:
    RealFrameTimer() : _last(std::chrono::steady_clock::now()) {}

    float Tick() {
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        const std::chrono::duration<float> elapsed = now - _last;
        _last = now;
        return elapsed.count();
    }

private:
    std::chrono::steady_clock::time_point _last;
};

}  // namespace Engine

#pragma once

#include <cmath>

#include "Engine/Core/World.h"

namespace Testing {

// Runs the world frame by frame, `frameTime` each, until the condition holds, for at most
// `seconds` of frames; whether it came to hold.
template <class Condition>
bool RunUntil(Engine::World& world, Condition condition, float seconds, float frameTime) {
    const int frames = static_cast<int>(std::lround(seconds / frameTime));
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) return true;
        world.RunFrame(frameTime);
    }
    return condition();
}

}  // namespace Testing

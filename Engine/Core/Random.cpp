/*
 * Draws floats and ints from the object's own generator, and makes seeds for it.
 */
#include "Engine/Core/Random.h"

#include <chrono>
#include <exception>

namespace Engine {

std::uint32_t Random::EntropySeed() {
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy source: the clock's finest tick still differs between devices and starts.
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Folds the high half into the low one before the cast drops the upper 32 bits.
        return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    }
}

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_generator); }

int Random::Range(int min, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    // The distribution includes its upper bound: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_generator);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(_generator);
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's random numbers: one generator for the process, seeded for repeatable runs.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float in [0, 1).
    static float Value();
    // An int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);

private:
    static std::mt19937& Generator();
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// A seeded generator of random numbers. A world keeps one per purpose (gameplay, effects,
// framework), so that drawing for one purpose never shifts the sequence of another.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _generator(seed) {}

    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // A seed from the system's entropy, different at every call: for draws that must differ
    // between devices, where a fixed seed would give every install the same one.
    static std::uint32_t EntropySeed();
    // A float in [0, 1).
    float Value();
    // An int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);

private:
    std::mt19937 _generator;
};

}  // namespace Engine

#include "Engine/Core/Random.h"

namespace Engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

}  // namespace Engine

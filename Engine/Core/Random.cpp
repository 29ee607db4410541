/*
 * Draws numbers from the seeded generator; an empty range returns min without advancing the
 * sequence.
 */
#include "Engine/Core/Random.h"

namespace Engine {

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_generator); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both bounds, hence the -1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_generator);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(_generator);
}

}  // namespace Engine

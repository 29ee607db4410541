/*
 * Checks the colour a Gradient gives at a time: a linear blend between the neighbouring keys, the
 * end colours beyond them, and fixed answers for a time that is not a number, for no keys and for
 * two keys that share a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec4.hpp>

#include "Game/UI/Gradient.h"

using Game::UI::Gradient;

namespace {

TEST(WorldUiGradientTest, BlendsBetweenTheKeysAroundT) {
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.5f};
    const glm::vec4 blue{0.0f, 0.0f, 1.0f, 0.0f};
    const Gradient gradient{{{0.2f, red}, {0.6f, green}, {0.8f, blue}}};
    struct Case {
        float t;
        glm::vec4 color;
    };
    // At 0.4 the time is half-way from red to green, so alpha is 0.75. At 0.75 it is three
    // quarters of the way from green to blue, leaving 0.25 green and an alpha of 0.125.
    const Case cases[] = {
        {-1.0f, red},
        {0.0f, red},
        {0.2f, red},
        {0.4f, {0.5f, 0.5f, 0.0f, 0.75f}},
        {0.6f, green},
        {0.75f, {0.0f, 0.25f, 0.75f, 0.125f}},
        {0.8f, blue},
        {1.5f, blue},
        {std::nanf(""), red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const glm::vec4 color = gradient.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(color[i], c.color[i], 1e-5f) << "component " << i;
    }
}

TEST(WorldUiGradientTest, WithoutKeysItIsOpaqueWhiteAndTwoKeysAtOneTimeMakeAStep) {
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), glm::vec4(1.0f));
    const Gradient step{{{0.5f, glm::vec4(0.0f)}, {0.5f, glm::vec4(1.0f)}}};
    // At the shared time itself the earlier key wins; the later one takes over just past it.
    EXPECT_EQ(step.Evaluate(0.5f), glm::vec4(0.0f));
    EXPECT_EQ(step.Evaluate(0.5001f), glm::vec4(1.0f));
}

}  // namespace

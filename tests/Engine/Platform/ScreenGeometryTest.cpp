#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Engine/Platform/ScreenGeometry.h"

namespace {

using Engine::ScreenGeometry;

struct SafeAreaCase {
    std::string name;
    ScreenGeometry geometry;
    Engine::Screen::SafeArea expected;  // pixels, origin bottom left
};

// The browser's safe-area insets (CSS pixels, from the top left) as the game's safe area.
TEST(ScreenGeometryTest, TheInsetsInPointsBecomeTheSafeAreaInPixels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const SafeAreaCase cases[] = {
        {"no insets", {{390, 844}, {1170, 2532}}, {0, 0, 1170, 2532}},
        // A phone's notch on top and its home bar below, at 3 pixels a point.
        {"portrait notch", {{390, 844}, {1170, 2532}, {47, 0, 34, 0}}, {0, 102, 1170, 2532 - 102 - 141}},
        {"landscape notch", {{844, 390}, {2532, 1170}, {0, 47, 21, 47}}, {141, 63, 2532 - 282, 1170 - 63}},
        // A pixel partly under the notch is left out.
        {"fractions round outwards", {{390, 844}, {1170, 2532}, {47.4f, 0.1f, 0, 0}}, {0, 0, 1169, 2532 - 143}},
        {"one pixel a point", {{540, 960}, {540, 960}, {20, 10, 30, 5}}, {5, 30, 525, 910}},
        {"nonsense insets count as none", {{390, 844}, {1170, 2532}, {-5, nan, -infinity, nan}}, {0, 0, 1170, 2532}},
        // Insets as large as the window (or larger) keep a pixel.
        {"insets cover everything", {{390, 844}, {1170, 2532}, {900, 400, 900, infinity}}, {1169, 2531, 1, 1}},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Screen::SafeArea area = c.geometry.SafeArea();
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
    }
}

}  // namespace

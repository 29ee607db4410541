/*
 * Checks the built-in sprites from two sides: drawn through a canvas image over the whole window,
 * and fetched directly from PaintTexture as pixels and slice borders. The drawn test takes the
 * names one after another in the same world, so each panel has to be gone before the next one is
 * added. Its warning count is read once, after the last name.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/SpritePainter.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::Brightness;

const char* const PaintedNames[] = {
    "coin",
    "star",
    "button",
    "panel",
    "gauge",
    "needle",
    "icon_firerate",
    "icon_range",
    "icon_power",
    "icon_income",
    "milestone_firerate",
    "milestone_power",
    "milestone_range",
    "milestone_income",
    "milestone_bg_blue",
    "milestone_bg_red",
    "milestone_bg_green",
    "milestone_bg_gold",
    "sound_on",
    "sound_off",
    "vibration_on",
    "vibration_off",
    "gear",
    "icon_ad",
};

class SpriteTest : public Testing::RenderFixture {};
RENDER_TEST_SUITE(SpriteTest);

// Drawn over the whole window, each named sprite covers part of it with something that is not
// plain white (its shape, its shading or its colours), and none is missing.
TEST_P(SpriteTest, EverySpriteNamePaintsAShapeOfItsOwn) {
    // Against the black background, a pixel brighter than 0.02 was painted by the sprite.
    AddCamera({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    GameObject* canvas = AddCanvas();
    for (const char* name : PaintedNames) {
        SCOPED_TRACE(name);
        GameObject* panel = AddPanel(canvas, {0.0f, 0.0f}, {static_cast<float>(Size), static_cast<float>(Size)});
        panel->AddComponent<Image>(name);
        const PixelImage frame = DrawFrame();
        int drawn = 0, white = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const float brightness = Brightness(frame.Get(x, y));
                // A white pixel counts in both totals, so a plain white square would pass the
                // first check below and fail only the second.
                if (brightness > 0.02f) ++drawn;
                if (brightness > 0.98f) ++white;
            }
        }
        const int all = Size * Size;
        EXPECT_GT(drawn, all / 10) << "something is drawn";
        EXPECT_LT(white, all * 97 / 100) << "and it is not a plain white square";
        world.Destroy(panel);
        // The frame lets the destruction take effect; a panel left behind would show through the
        // clear parts of the next sprite.
        world.RunFrame(0.0f);
    }
    // An unknown name is drawn as a plain rectangle with a warning, so one count after the loop
    // covers the whole list.
    EXPECT_EQ(log.Count(LogType::Warning), 0) << "every name is painted";
}

TEST(SpritePainterTest, TheCardsMeantToBeSlicedSayTheirBorders) {
    for (const char* name : {"panel", "button", "milestone_bg_gold"}) {
        SCOPED_TRACE(name);
        const std::optional<PaintedTexture> painted = PaintTexture(name);
        ASSERT_TRUE(painted.has_value());
        const SliceBorder& border = painted->border;
        EXPECT_GT(border.left, 0.0f);
        EXPECT_GT(border.top, 0.0f);
        EXPECT_LT(border.left + border.right, static_cast<float>(painted->image.width))
            << "a middle is left to stretch";
        EXPECT_LT(border.bottom + border.top, static_cast<float>(painted->image.height));
    }
    EXPECT_TRUE(PaintTexture("gear")->border.IsZero()) << "an icon is not sliced";
}

// The needle turns about its bottom centre: its root sits there and its tip at the top.
TEST(SpritePainterTest, TheNeedleStandsOnItsBottomCentreAndTheGaugeIsTheUpperHalfOfADisc) {
    const PixelImage needle = PaintTexture("needle")->image;
    // Row 0 is the bottom of the picture, so y = 4 lies just above the root and height - 12 a
    // little below the tip.
    EXPECT_GT(needle.Get(needle.width / 2, 4).a, 0.9f) << "the root at the bottom centre";
    EXPECT_GT(needle.Get(needle.width / 2, needle.height - 12).a, 0.9f) << "the tip at the top";
    EXPECT_LT(needle.Get(0, needle.height - 12).a, 0.05f) << "the tip is narrow";

    const PixelImage gauge = PaintTexture("gauge")->image;
    EXPECT_GT(gauge.Get(gauge.width / 2, 0).a, 0.9f) << "the disc's centre is on the bottom edge";
    EXPECT_GT(gauge.Get(gauge.width / 2, gauge.height - 4).a, 0.9f) << "it reaches the top";
    // This pixel is almost half the width sideways and the full height up from the disc's centre,
    // farther away than the radius.
    EXPECT_LT(gauge.Get(2, gauge.height - 2).a, 0.05f) << "the upper corners are outside it";
}

}  // namespace

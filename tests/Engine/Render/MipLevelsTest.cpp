/*
 * Checks HalfSize, the step from one mip level to the next: the averaging of pixel blocks on a
 * small picture worked out by hand, and the resulting sizes on flat pictures.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Render/MipLevels.h"

using namespace Engine;

namespace {

PixelImage Filled(int width, int height, const glm::vec4& color) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.Set(x, y, color);
    }
    return image;
}

TEST(MipLevelsTest, EachPixelIsTheAverageOfItsBlock) {
    PixelImage image(4, 2);
    // The left block black and white in a checker, the right one all red but one clear pixel.
    image.Set(0, 0, {0, 0, 0, 1});
    image.Set(1, 0, {1, 1, 1, 1});
    image.Set(0, 1, {1, 1, 1, 1});
    image.Set(1, 1, {0, 0, 0, 1});
    image.Set(2, 0, {1, 0, 0, 1});
    image.Set(3, 0, {1, 0, 0, 1});
    image.Set(2, 1, {1, 0, 0, 1});
    image.Set(3, 1, {1, 0, 0, 0});
    const PixelImage half = HalfSize(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // Left block: two black and two white pixels average 127.5, rounded to 128. Right block: red
    // stays 255, and alpha is three of four, 191.25, stored as 191.
    EXPECT_EQ((std::vector<std::uint8_t>{128, 128, 128, 255, 255, 0, 0, 191}), half.rgba);
}

TEST(MipLevelsTest, SizesHalveDownToOnePixelAndAFlatImageStaysFlat) {
    struct Case {
        int width, height;
        int halfWidth, halfHeight;
    };
    // Odd sides round down (5 to 2, 7 to 3) and a side of 1 stays 1, so a thin picture keeps
    // halving along its other side.
    const Case cases[] = {{64, 32, 32, 16}, {5, 3, 2, 1}, {1, 8, 1, 4}, {7, 1, 3, 1}, {1, 1, 1, 1}};
    const glm::vec4 colour{0.2f, 0.6f, 1.0f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PixelImage flat = Filled(c.width, c.height, colour);
        const PixelImage half = HalfSize(flat);
        EXPECT_EQ(half.width, c.halfWidth);
        EXPECT_EQ(half.height, c.halfHeight);
        EXPECT_EQ(half.rgba, Filled(c.halfWidth, c.halfHeight, colour).rgba);
    }
}

}  // namespace

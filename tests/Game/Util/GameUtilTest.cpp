/*
 * Covers the pure helpers of GameUtil: currency text, layer masks and vector rotation. The two
 * currency formats divide by a thousand until the amount is small enough and append the suffix for
 * the number of divisions, which is why the suffix lookup is tested on its own as well. Rounding,
 * sign and limits differ between the formats, and the tables spell out those edges.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Game/Util/GameUtil.h"
#include "tests/Support/LogCapture.h"

namespace {

using Game::Util::GameUtil;
using Game::Util::LayerEnum;

struct CurrencyCase {
    float amount;
    std::string expected;
};

// The division goes on only while the result stays above 100. 1234567 becomes 1234.567, but a
// second division would give 1.23, so it stops at 1234.57K. Without a suffix the amount is rounded
// to a whole number.
TEST(CurrencyStringTest, KeepsTwoDecimalsAndShortensOnlyAboveAHundredUnits) {
    const CurrencyCase cases[] = {
        {999.0f, "999"},
        {1000.0f, "1000"},
        {12345.0f, "12345"},
        {100000.0f, "100000"},  // 100K would not be above 100
        {100001.0f, "100K"},
        {123456.0f, "123.46K"},
        {1234567.0f, "1234.57K"},
        {999999.0f, "1000K"},
        {123456789.0f, "123.46M"},
        {2.5f, "2"},  // halves go to the even neighbour
        {1.5f, "2"},
        {0.5f, "0"},
        {-2.5f, "-2"},
        {-1500.0f, "-1500"},
        {-0.3f, "0"},  // never "-0"
        {0.0f, "0"},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GameUtil::ToCurrencyString(c.amount), c.expected);
    }
}

// 999.5 counts as 1000 when the limit is tested and turns into 1K. 1e33 takes eleven divisions, so
// 1E11 is the number 1 followed by the suffix E11, not scientific notation.
TEST(CurrencyStringTest, ShortFormKeepsWholeNumbersAndShortensFromAThousand) {
    const CurrencyCase cases[] = {
        {999.0f, "999"},
        {999.5f, "1K"},
        {1500.0f, "2K"},
        {2500.0f, "2K"},
        {12345.0f, "12K"},
        {999999.0f, "1000K"},  // rounded after the division
        {1234567.0f, "1M"},
        {1e33f, "1E11"},
        {-1500.0f, "-1500"},  // negative amounts are never shortened
        {-0.4f, "0"},         // never "-0"
        {0.0f, "0"},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GameUtil::ToShortCurrencyString(c.amount), c.expected);
    }
}

// Infinity divided by a thousand is still infinity, so a loop waiting for a smaller amount would
// not end.
TEST(CurrencyStringTest, AnInfiniteAmountIsWrittenInsteadOfShortenedForever) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GameUtil::ToCurrencyString(infinity), "inf");
    EXPECT_EQ(GameUtil::ToShortCurrencyString(infinity), "inf");
    EXPECT_EQ(GameUtil::ToShortCurrencyString(-infinity), "-inf");
    // The largest float is about 3.4e38, and twelve divisions leave 340, followed by the suffix
    // E12.
    EXPECT_EQ(GameUtil::ToShortCurrencyString(std::numeric_limits<float>::max()), "340E12");
}

TEST(CurrencyIdentifierTest, NamesEveryFactorOfAThousand) {
    const std::string table[] = {"", "K", "M", "B", "T", "Q", "Sx", "Sp", "O", "N", "D", "E11", "E12"};
    Testing::LogCapture log;
    // The index is the number of divisions by a thousand. From 11 on the names run out, and the
    // suffix is E with the index itself.
    for (std::int32_t index = 0; index < 13; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GameUtil::GetCurrencyIdentifier(index), table[index]);
    }
    EXPECT_EQ(GameUtil::GetCurrencyIdentifier(2147483647), "E2147483647");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(CurrencyIdentifierTest, ANegativeIndexGivesNoSuffixAndLogsAnError) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs one common type.
    for (std::int32_t index : {-1, -2147483647 - 1}) {
        SCOPED_TRACE(index);
        // Created inside the loop so that each index is charged with its own single error.
        Testing::LogCapture log;
        EXPECT_EQ(GameUtil::GetCurrencyIdentifier(index), "");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Error);
    }
}

TEST(LayerTest, MasksAndAddedLayers) {
    EXPECT_EQ(GameUtil::ToLayerMask(LayerEnum::Default), 1);
    EXPECT_EQ(GameUtil::ToLayerMask(LayerEnum::ClearedGoal), 4096);
    // Bullet is bit 9, so 1 + 512 = 513. Adding it again changes nothing, because the bit is
    // already set.
    EXPECT_EQ(GameUtil::AddLayer(GameUtil::ToLayerMask(LayerEnum::Default), LayerEnum::Bullet), 513);
    EXPECT_EQ(GameUtil::AddLayer(513, LayerEnum::Bullet), 513);
    // Layer numbers wrap at 32, and layer 31 is the sign bit.
    EXPECT_EQ(GameUtil::ToLayerMask(static_cast<LayerEnum>(31)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GameUtil::ToLayerMask(static_cast<LayerEnum>(33)), 2);
    // The low five bits of -1 are 31, which selects the sign bit again, just as 33 wraps to layer
    // 1 and gives 2.
    EXPECT_EQ(GameUtil::ToLayerMask(static_cast<LayerEnum>(-1)), std::numeric_limits<std::int32_t>::min());
}

struct RotationCase {
    glm::vec2 v;
    float degrees;
    glm::vec2 expected;
};

// Angles are in degrees, and a negative one turns clockwise. The turn by 90 of (0, 1) to (-1, 0)
// fixes the sign of the sine terms.
TEST(RotationTest, TurnsCounterClockwise) {
    const RotationCase cases[] = {
        {{1, 0}, 90, {0, 1}},
        {{0, 1}, 90, {-1, 0}},
        {{2, 3}, 180, {-2, -3}},
        {{1, 0}, -90, {0, -1}},
        {{1, 0}, 45, {0.70710678f, 0.70710678f}},
        {{3, -4}, 360, {3, -4}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ") by " << c.degrees);
        const glm::vec2 rotated = GameUtil::GetRotated(c.v, c.degrees);
        // Quarter turns are not exact in floating point, so even a result of 0 needs the
        // tolerance.
        EXPECT_NEAR(rotated.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(rotated.y, c.expected.y, 1e-5f);
    }
}

}  // namespace

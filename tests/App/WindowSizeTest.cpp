/*
 * Runs App::ParseWindowSize over a table of texts, each paired with the size it must give or with
 * nullopt when it must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/WindowSize.h"

namespace {

struct SizeCase {
    std::string text;
    std::optional<App::WindowSize> expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case in its messages.
// The quotes make the empty text and the leading space visible.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class WindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTest, ReadsWidthByHeight) {
    const std::optional<App::WindowSize> size = App::ParseWindowSize(GetParam().text);
    // Stops on a mismatch, so past the next line both optionals hold a value and the expected one
    // can be dereferenced.
    ASSERT_EQ(size.has_value(), GetParam().expected.has_value());
    if (!size) return;
    EXPECT_EQ(size->width, GetParam().expected->width);
    EXPECT_EQ(size->height, GetParam().expected->height);
}

// The limits are tested from both sides: 1 and 16384 pass, 0 and 16385 do not. 99999999999 does
// not fit in 32 bits and must be refused, not wrapped. The whole text has to match, so a leading
// space, a capital X or a trailing "x2" is refused.
INSTANTIATE_TEST_SUITE_P(Texts, WindowSizeTest,
                         ::testing::Values(SizeCase{"540x960", App::WindowSize{540, 960}},
                                           SizeCase{"1x1", App::WindowSize{1, 1}},
                                           SizeCase{"16384x16384", App::WindowSize{16384, 16384}},
                                           SizeCase{"16385x960", std::nullopt},
                                           SizeCase{"0x960", std::nullopt},
                                           SizeCase{"-540x960", std::nullopt},
                                           SizeCase{"540x", std::nullopt},
                                           SizeCase{"x960", std::nullopt},
                                           SizeCase{"540", std::nullopt},
                                           SizeCase{"540X960", std::nullopt},
                                           SizeCase{"540x960x2", std::nullopt},
                                           SizeCase{" 540x960", std::nullopt},
                                           SizeCase{"540.5x960", std::nullopt},
                                           SizeCase{"99999999999x960", std::nullopt},
                                           SizeCase{"", std::nullopt}));

}  // namespace

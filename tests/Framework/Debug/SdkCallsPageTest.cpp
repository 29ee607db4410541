/*
 * Checks word wrapping to a width in characters, comparing the exact lines and then each line's
 * length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Debug/SdkCallsPage.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SdkCallsPageTest, LongCallsWrapBetweenWordsAndNeverLoseAWord) {
    struct Case {
        const char* text;
        std::size_t width;
        Lines lines;
    };
    // Empty text still gives one empty line, and spaces at a break vanish. At width 22, "12.5
    // ox_level_end" takes 17 characters; a space and the next word's 15 would make 33, so it
    // wraps.
    const Case cases[] = {
        {"", 10, {""}},
        {"12.5 LogEvent", 20, {"12.5 LogEvent"}},
        {"12.5 ox_level_end level_time=31.2 avg_frame_time=0.0167", 22,
         {"12.5 ox_level_end", "level_time=31.2", "avg_frame_time=0.0167"}},
        {"one  two", 3, {"one", "two"}},
        // A word that no line can hold is the only thing broken.
        {"a 0123456789abcdef b", 8, {"a", "01234567", "89abcdef", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Lines lines = Ostrel::HyperCasual::WrapWords(c.text, c.width);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(line.size(), c.width);
    }
}

}  // namespace

/*
 * Checks how a line of label text is cut into plain runs and sprite runs, by writing the runs as
 * one string and comparing it with a table. Each line is then cut again and held against
 * StripSpriteTags and CountSpriteTags, so both readings of the markup have to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/TextRuns.h"
#include "Engine/UI/SpriteTags.h"

namespace {

using namespace Engine;

// Runs written as "text" for plain runs and "[name]" for sprites.
std::string Describe(std::string_view line) {
    std::vector<TextRun> runs;
    SplitTextRuns(line, runs);
    std::string described;
    for (const TextRun& run : runs) {
        // The bar makes the cuts visible: the star line gives three runs, and the space after its
        // tag stays with the y.
        if (!described.empty()) described += "|";
        described += run.isSprite ? "[" + std::string(run.text) + "]" : std::string(run.text);
    }
    return described;
}

TEST(TextRunsTest, SplitsSpriteTagsFromText) {
    struct Case {
        const char* line;
        const char* runs;
    };
    const Case cases[] = {
        {"LEVEL 3", "LEVEL 3"},
        {"<sprite name=coin>120", "[coin]|120"},
        {"x<sprite name=\"star\"> y", "x|[star]| y"},
        {"<SPRITE NAME='coin'>", "[coin]"},
        {"<sprite=3>9", "[]|9"},
        {"<sprite>", "[]"},
        {"<sprite name=coin size=2>a", "[coin]|a"},
        {"<sprite name=coin", "<sprite name=coin"},  // never closed: plain text
        {"<spritex>", "<spritex>"},                  // another word
        {"a < b > c", "a < b > c"},
        {"<sprite name=a><sprite name=b>", "[a]|[b]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.line), c.runs) << c.line;
        // The plain runs are exactly what the interface's own tag rules leave of the text.
        std::vector<TextRun> runs;
        SplitTextRuns(c.line, runs);
        std::string plain;
        for (const TextRun& run : runs) {
            if (!run.isSprite) plain += run.text;
        }
        EXPECT_EQ(plain, StripSpriteTags(c.line)) << c.line;
        int sprites = 0;
        // A nameless tag is a sprite run too, so it counts as one here although its text is empty.
        for (const TextRun& run : runs) sprites += run.isSprite ? 1 : 0;
        EXPECT_EQ(sprites, CountSpriteTags(c.line)) << c.line;
    }
}

}  // namespace

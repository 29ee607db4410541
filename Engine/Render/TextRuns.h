#pragma once

#include <string_view>
#include <vector>

namespace Engine {

// A piece of one line of label text: plain characters, or an inline sprite tag
// (`<sprite name=coin>`, `<sprite name="coin">`, `<sprite=3>`, the word "sprite" in any case,
// up to the next `>`). A tag without a name (`<sprite=3>`) has an empty sprite name.
struct TextRun {
    bool isSprite = false;
    std::string_view text;  // the characters, or the sprite's name
};

// Splits the line (no '\n' in it) into runs, in order; the views point into the line. A
// `<sprite` without a closing `>` is plain text. Empty plain runs are left out.
void SplitTextRuns(std::string_view line, std::vector<TextRun>& runs);

}  // namespace Engine

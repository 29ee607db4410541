/*
 * Estimates a label's size from character and sprite counts with fixed em widths, without
 * measuring a font.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <string_view>

#include "Engine/UI/SpriteTags.h"

namespace Engine {

namespace {

// Characters, not bytes: UTF-8 continuation bytes are not counted.
int CountCharacters(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string Text::PlainText() const { return StripSpriteTags(_text); }

// Splits the text at newlines and keeps the widest line. At font size 36, "abc" above one sprite
// tag gives widths 54 and 36 and two lines of 43.2, so the result is 54 by 86.4.
glm::vec2 Text::PreferredSize() const {
    const std::string_view text = _text;
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const float width = (static_cast<float>(CountCharacters(StripSpriteTags(line))) * GlyphWidthEm +
                             static_cast<float>(CountSpriteTags(line)) * SpriteWidthEm) *
                            _fontSize;
        widest = std::max(widest, width);
        ++lines;
        if (end == std::string_view::npos) break;
        // A trailing newline leaves one more empty line, which adds height; empty text counts as
        // one line.
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * LineHeightEm * _fontSize};
}

}  // namespace Engine

/*
 * Finds inline sprite tags by scanning label text from left to right, either dropping or counting
 * them. Both scans share one matcher, so they agree on what a tag is.
 */
#include "Engine/UI/SpriteTags.h"

#include <cctype>

namespace Engine {

namespace {

// Length of the sprite tag that starts at `at`, or 0 when none starts there.
std::size_t SpriteTagLength(std::string_view text, std::size_t at) {
    constexpr std::string_view Word = "sprite";
    // The two extra characters are the `<` and the one after the word; this keeps the reads below
    // inside the text.
    if (text[at] != '<' || text.size() - at < Word.size() + 2) return 0;
    for (std::size_t i = 0; i < Word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + 1 + i])) != Word[i]) return 0;
    }
    const char after = text[at + 1 + Word.size()];
    // Rejects longer words such as `<sprites>`.
    if (after != '=' && after != '>' && after != ' ' && after != '\t') return 0;
    const std::size_t close = text.find('>', at + 1 + Word.size());
    // Both brackets count: `<sprite=3>` at 0 closes at 9, giving 10.
    return close == std::string_view::npos ? 0 : close - at + 1;
}

}  // namespace

std::string StripSpriteTags(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = SpriteTagLength(text, i)) {
            i += length;
        } else {
            plain.push_back(text[i++]);
        }
    }
    return plain;
}

int CountSpriteTags(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = SpriteTagLength(text, i)) {
            ++count;
            i += length;
        } else {
            ++i;
        }
    }
    return count;
}

}  // namespace Engine

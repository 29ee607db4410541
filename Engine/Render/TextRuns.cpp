/*
 * Cuts a line into plain runs and sprite tags in one pass from left to right. SplitTextRuns asks
 * TagLength at each position whether a tag starts there; if so it closes the plain run before it,
 * reads the name with SpriteName and jumps past the tag. Nothing is copied, so the line's
 * characters have to outlive the runs.
 */
#include "Engine/Render/TextRuns.h"

#include <cctype>

namespace Engine {

namespace {

constexpr std::string_view Word = "sprite";

// Only the text is lowered, so the word has to be lower case already; `at` must not be past the
// end, or the subtraction wraps round.
bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    return true;
}

// Length of the sprite tag that starts at `at`, or 0 when none starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
    // The shortest text let through is '<', the word and one more character, which makes reading
    // `after` valid.
    if (text[at] != '<' || text.size() - at < Word.size() + 2 || !StartsWithWord(text, at + 1, Word)) return 0;
    const char after = text[at + 1 + Word.size()];
    // Keeps longer words such as "<sprites>" as plain text.
    if (after != '=' && after != '>' && after != ' ' && after != '\t') return 0;
    const std::size_t close = text.find('>', at + 1 + Word.size());
    return close == std::string_view::npos ? 0 : close - at + 1;
}

// The value of `name=` inside a tag's attributes, quotes removed; empty when there is none.
std::string_view SpriteName(std::string_view attributes) {
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        // A name counts only at the start of a word, so "filename=x" is not taken for "name=x".
        const bool wordStart = i == 0 || attributes[i - 1] == ' ' || attributes[i - 1] == '\t';
        if (!wordStart || !StartsWithWord(attributes, i, "name")) continue;
        std::size_t at = i + 4;
        while (at < attributes.size() && attributes[at] == ' ') ++at;
        if (at >= attributes.size() || attributes[at] != '=') continue;
        ++at;
        while (at < attributes.size() && attributes[at] == ' ') ++at;
        if (at < attributes.size() && (attributes[at] == '"' || attributes[at] == '\'')) {
            const char quote = attributes[at++];
            const std::size_t end = attributes.find(quote, at);
            // Without a closing quote the name runs to the end of the attributes.
            return attributes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        }
        std::size_t end = at;
        while (end < attributes.size() && attributes[end] != ' ' && attributes[end] != '\t') ++end;
        return attributes.substr(at, end - at);
    }
    return {};
}

}  // namespace

// Appends to the runs without clearing them; the caller does that. "+5<sprite name=coin>" adds the
// plain "+5" and the sprite "coin".
void SplitTextRuns(std::string_view line, std::vector<TextRun>& runs) {
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = TagLength(line, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (i > plainStart) runs.push_back({false, line.substr(plainStart, i - plainStart)});
        // Between "<sprite" and ">": "=3", " name=coin" and the like.
        const std::string_view attributes = line.substr(i + 1 + Word.size(), length - Word.size() - 2);
        runs.push_back({true, SpriteName(attributes)});
        i += length;
        plainStart = i;
    }
    if (plainStart < line.size()) runs.push_back({false, line.substr(plainStart)});
}

}  // namespace Engine

#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Inline sprite tags in label texts: `<sprite name=coin>`, `<sprite name="coin">`,
// `<sprite=3>` and the like, the word "sprite" in any case, up to the next `>`. A `<sprite`
// without a closing `>` is plain text.

// The text without its sprite tags.
std::string StripSpriteTags(std::string_view text);
// How many sprite tags the text holds.
int CountSpriteTags(std::string_view text);

}  // namespace Engine

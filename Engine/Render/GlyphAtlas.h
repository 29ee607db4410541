#pragma once

#include <memory>

namespace Engine {

struct UiTexture;

// A glyph atlas for fixed-width bitmap text: 16 × 16 cells of cellWidth × cellHeight pixels, the
// character of code c in column c mod 16 and row c div 16 counted from the top. The printable
// ASCII characters (33 to 126) are drawn in white with DejaVu Sans Mono, centred in their cells,
// on transparent; cell 0 (a code no text draws) is solid white, for plain rectangles from the
// same texture, and every other cell stays empty. Made with the font library alone, so it needs
// no window. Null, with the reason in the log, when the font is missing or cannot be drawn.
std::shared_ptr<const UiTexture> BuildGlyphAtlas(int cellWidth, int cellHeight);

}  // namespace Engine

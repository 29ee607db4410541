#pragma once

#include <glm/vec4.hpp>

namespace Engine {

class SpriteCanvas;

// The colours a symbol is painted in: its faces, and the parts a shade darker.
struct SymbolPalette {
    glm::vec4 light{1.0f};
    glm::vec4 shade{0.78f, 0.78f, 0.78f, 1.0f};
};

// The four stats' symbols, each painted in the canvas's current placement (a 0-to-1 square),
// shared by the stat icons and the milestone badges.
void PaintBulletSymbol(SpriteCanvas& canvas, const SymbolPalette& palette);     // fire rate
void PaintCrosshairSymbol(SpriteCanvas& canvas, const SymbolPalette& palette);  // range
void PaintBoltSymbol(SpriteCanvas& canvas, const SymbolPalette& palette);       // power
void PaintCoinStackSymbol(SpriteCanvas& canvas, const SymbolPalette& palette);  // income

}  // namespace Engine

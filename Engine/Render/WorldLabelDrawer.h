#pragma once

#include "Engine/Render/DrawList.h"

namespace Engine {

struct FrameView;
class QuadBatch;
class TextDrawer;

// Draws texts that sit in the world without a canvas (the enemies' health labels) flat on the
// screen at their object's projected position, placed there by their alignment, far ones first.
// Their size follows the distance as if they were in the world: a font size of one is
// WorldUnitsPerFontSize world units high.
class WorldLabelDrawer {
public:
    static constexpr float WorldUnitsPerFontSize = 0.02f;
    // Smaller than this many pixels a label is not drawn.
    static constexpr float SmallestEmPixels = 4.0f;

    void Draw(QuadBatch& batch, TextDrawer& text, DrawList& list, const FrameView& view);
};

}  // namespace Engine

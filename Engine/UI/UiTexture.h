#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA image made in code for the interface to draw (a glyph atlas, say): 8 bits a channel,
// row 0 at the bottom (texture coordinate v = 0). It is shared and never changed once made, so a
// renderer uploads it once.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4
    // Filtered between texels and mip levels, for an image drawn smaller than it is made;
    // otherwise the nearest texel.
    bool smooth = true;

    UiTexture() = default;
    UiTexture(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace Engine

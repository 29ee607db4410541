#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

// An RGBA image of 8 bits per channel. Row 0 is the bottom row (texture coordinate v = 0), as
// OpenGL takes it; Flipped() gives the order image files use.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    // Channels 0 to 1; out-of-range values are clamped.
    void Set(int x, int y, const glm::vec4& color);
    glm::vec4 Get(int x, int y) const;
    // The rows in reverse order.
    PixelImage Flipped() const;
};

}  // namespace Engine

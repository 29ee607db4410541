/*
 * Reads and writes single pixels of a tightly packed byte image as float colours, with bounds
 * checks, and makes a vertically mirrored copy.
 */
#include "Engine/Render/PixelImage.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, which Get returns as about 0.502.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void PixelImage::Set(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    for (int c = 0; c < 4; ++c) pixel[c] = ToByte(color[c]);
}

glm::vec4 PixelImage::Get(int x, int y) const {
    // Outside the image reads as transparent black, the same as an untouched pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const std::uint8_t* pixel =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

PixelImage PixelImage::Flipped() const {
    PixelImage flipped(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Whole rows are copied; with height 3, row 0 lands in row 2.
        std::memcpy(&flipped.rgba[static_cast<std::size_t>(height - 1 - y) * row], &rgba[static_cast<std::size_t>(y) * row], row);
    }
    return flipped;
}

}  // namespace Engine

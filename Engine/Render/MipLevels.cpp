/*
 * Shrinks an RGBA image to its next mip level with a 2 × 2 box average.
 */
#include "Engine/Render/MipLevels.h"

#include <algorithm>

namespace Engine {

PixelImage HalfSize(const PixelImage& image) {
    // An odd size drops its last column or row: width 5 gives 2, reading columns 0 to 3.
    PixelImage half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    // Clamping matters for a side of 1, where 2 * x + 1 would fall outside.
    const auto at = [&image](int x, int y, int channel) {
        const std::size_t index =
            (static_cast<std::size_t>(std::min(y, image.height - 1)) * static_cast<std::size_t>(image.width) +
             static_cast<std::size_t>(std::min(x, image.width - 1))) * 4 + static_cast<std::size_t>(channel);
        return static_cast<unsigned>(image.rgba[index]);
    };
    std::size_t out = 0;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const unsigned sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                     at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
                half.rgba[out++] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace Engine

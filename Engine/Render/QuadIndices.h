#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Index data for a batch of quads of four vertices each: two triangles per quad, counter-clockwise
// as the vertices are written (corner 0, 1, 2 and 0, 2, 3).
inline std::vector<std::uint16_t> QuadIndices(std::size_t quads) {
    std::vector<std::uint16_t> indices;
    indices.reserve(quads * 6);
    for (std::size_t quad = 0; quad < quads; ++quad) {
        const auto first = static_cast<std::uint16_t>(quad * 4);
        indices.insert(indices.end(), {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                       first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)});
    }
    return indices;
}

}  // namespace Engine

#pragma once

#include <cmath>
#include <vector>

#include <glm/vec4.hpp>

namespace Game::UI {

// A colour ramp over t in [0, 1]: colour keys (RGBA, 0 to 1, alpha included) at times in
// ascending order. Between two keys the colour blends linearly; before the first key it is the
// first key's colour, after the last the last key's. Without keys it is opaque white.
struct Gradient {
    struct ColorKey {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };

    std::vector<ColorKey> colorKeys;

    glm::vec4 Evaluate(float t) const {
        if (colorKeys.empty()) return glm::vec4(1.0f);
        if (std::isnan(t)) t = 0.0f;
        if (t <= colorKeys.front().time) return colorKeys.front().color;
        for (std::size_t i = 1; i < colorKeys.size(); ++i) {
            const ColorKey& before = colorKeys[i - 1];
            const ColorKey& after = colorKeys[i];
            if (t > after.time) continue;
            // Reaching this pair means t > before.time, so the span is positive.
            return before.color + (after.color - before.color) * ((t - before.time) / (after.time - before.time));
        }
        return colorKeys.back().color;
    }
};

}  // namespace Game::UI

#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>
#include <vector>

#include "Engine/Render/PixelImage.h"

namespace Engine {

// A picture painted in code, shape over shape. Each shape is a signed distance (negative inside)
// and its edge is anti-aliased from that distance: coverage ramps over one texel, or over the
// feather for soft shapes (shadows, glows).
//
// Shapes are given in units: the canvas is `unitsAcross` units wide (1 for the square icons,
// so that a point runs 0 to 1; the width in texels to paint in texels). A placement moves and
// scales a symbol painted in its own 0-to-1 square into part of the canvas.
class SpriteCanvas {
public:
    // `clear` is the colour of the transparent texels, so that filtering at the edges does not
    // darken them.
    SpriteCanvas(int width, int height, float unitsAcross = 1.0f, glm::vec3 clear = glm::vec3(1.0f));

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Shapes painted from now on are given in a square of `size` units whose lower-left corner
    // is at `lowerLeft` (canvas units); Place() with no arguments paints in canvas units again.
    void Place(glm::vec2 lowerLeft = glm::vec2(0.0f), float size = 1.0f) {
        _offset = lowerLeft;
        _scale = size;
    }

    // Paints `distance(p)` in `color(p)` (or in one colour) over what is there. Feather is in
    // the units of p; 0 gives a one-texel edge.
    template <class Distance, class Color>
    void Fill(Distance distance, Color color, float feather = 0.0f);

    // The picture, with straight (not premultiplied) alpha.
    PixelImage Finish() const;

private:
    glm::vec2 PointOf(int x, int y) const {
        return ((glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / _texelsPerUnit - _offset) / _scale;
    }
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int _width;
    int _height;
    float _texelsPerUnit;
    glm::vec3 _clear;
    glm::vec2 _offset{0.0f};
    float _scale = 1.0f;
    std::vector<glm::vec4> _premultiplied;
};

template <class Distance, class Color>
void SpriteCanvas::Fill(Distance distance, Color color, float feather) {
    // Texels across the edge ramp, and texels per unit of p.
    const float texelsPerPointUnit = _texelsPerUnit * _scale;
    const float ramp = std::max(1.0f, feather * texelsPerPointUnit);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 p = PointOf(x, y);
            const float coverage = std::clamp(0.5f - distance(p) * texelsPerPointUnit / ramp, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            if constexpr (std::is_invocable_v<Color, glm::vec2>) {
                Blend(x, y, color(p), coverage);
            } else {
                Blend(x, y, color, coverage);
            }
        }
    }
}

}  // namespace Engine

/*
 * Layers shapes in premultiplied alpha and turns the result into straight alpha at the end. Fill
 * calls Blend for each texel a shape covers, so later shapes go over earlier ones; Finish only
 * reads, so painting can go on after it.
 */
#include "Engine/Render/SpriteCanvas.h"

#include <cstddef>

namespace Engine {

SpriteCanvas::SpriteCanvas(int width, int height, float unitsAcross, glm::vec3 clear)
    : _width(width),
      _height(height),
      _texelsPerUnit(static_cast<float>(width) / unitsAcross),
      _clear(clear),
      _premultiplied(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {}

// The texel must lie on the canvas: x and y are not checked here.
void SpriteCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    const float alpha = std::clamp(color.a, 0.0f, 1.0f) * coverage;
    glm::vec4& texel =
        _premultiplied[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    // White at alpha 0.5 over opaque black gives 0.5 in each colour channel and alpha 1.
    texel = glm::vec4(glm::vec3(color) * alpha, alpha) + texel * (1.0f - alpha);
}

PixelImage SpriteCanvas::Finish() const {
    PixelImage image(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const glm::vec4 texel = _premultiplied[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                                   static_cast<std::size_t>(x)];
            // Faint edges keep the colour they were painted in; clear texels take the clear colour.
            const glm::vec3 rgb = texel.a > 1.0f / 512.0f ? glm::vec3(texel) / texel.a : _clear;
            image.Set(x, y, glm::vec4(rgb, texel.a));
        }
    }
    return image;
}

}  // namespace Engine

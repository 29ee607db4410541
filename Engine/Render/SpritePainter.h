#pragma once

#include <optional>
#include <string_view>

#include "Engine/Render/PixelImage.h"

namespace Engine {

// How a painted texture is sampled.
enum class TextureWrap { Clamp, Repeat };

struct PaintedTexture {
    PixelImage image;
    TextureWrap wrap = TextureWrap::Clamp;
};

// The textures the game asks for by name, painted in code. They are light grey to white so
// that the colour they are drawn with tints them:
//   "white", "dim"  plain white
//   "belt"          conveyor rubber with chevrons pointing towards -v; repeats seamlessly
//   "coin"          a round coin with a rim and an embossed ring
//   "star"          a five-pointed star, point up
//   "button"        a rounded button with a darker lip along its bottom
// Nothing for any other name.
std::optional<PaintedTexture> PaintTexture(std::string_view name);

}  // namespace Engine

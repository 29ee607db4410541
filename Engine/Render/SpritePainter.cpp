/*
 * Asks each family of painters in turn and returns the first painting made; nothing is cached
 * here.
 */
#include "Engine/Render/SpritePainter.h"

#include "Engine/Render/SpritePaintings.h"

namespace Engine {

std::optional<PaintedTexture> PaintTexture(std::string_view name) {
    if (auto painted = PaintBasicTexture(name)) return painted;
    if (auto painted = PaintStatTexture(name)) return painted;
    return PaintControlTexture(name);
}

}  // namespace Engine

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace Engine {

// How a surface is drawn: a tint and a main texture placed by offset and tiling (texture
// coordinates are uv × textureScale + textureOffset). Renderers share a material until one asks
// for its own copy (MeshRenderer::MaterialInstance).
struct Material {
    std::string name;
    glm::vec4 color{1.0f};    // RGBA, 0 to 1; the shader's base colour
    std::string textureName;  // empty: no texture
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};  // tiling
    // Drawn in shades of grey (the interface's look for something out of reach).
    bool grayscale = false;
};

}  // namespace Engine

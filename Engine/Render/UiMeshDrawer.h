#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

#include "Engine/Render/Gl.h"
#include "Engine/Render/GlObjects.h"

namespace Engine {

class MeshGraphic;
class QuadBatch;
class UIRect;
struct UiTexture;

// Draws the interface's mesh graphics (MeshGraphic): each quad of the mesh as a rectangle from its
// lowest to its highest corner, with the texture coordinates and the colour of those corners,
// in its main texture. Textures made in code are uploaded the first time they are drawn and kept
// while they live.
class UiMeshDrawer {
public:
    void Draw(QuadBatch& batch, const MeshGraphic& graphic, const UIRect& rect, const glm::mat3& transform,
              glm::vec2 pixelsPerScreenPixel, float brightness, GLuint white);

private:
    struct Upload {
        std::weak_ptr<const UiTexture> image;
        GlTexture texture;
    };
    GLuint TextureOf(const std::shared_ptr<const UiTexture>& image, GLuint white);

    std::unordered_map<const UiTexture*, Upload> _uploads;
};

}  // namespace Engine

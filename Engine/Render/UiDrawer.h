#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "Engine/Render/UiMeshDrawer.h"

namespace Engine {

class Canvas;
class GameObject;
class Image;
class QuadBatch;
class Text;
class TextDrawer;
class TextureLibrary;
class UIRect;

// Draws the interface: each canvas, lowest sorting order first (hierarchy order among equals),
// and under each the graphics of its active objects in hierarchy order, a parent before its
// children. A graphic is drawn in its object's UIRect; the objects' transform scale and
// rotation apply about their pivots, to their children too. Images are their sprite (or a
// plain rectangle) tinted by their colour, simple or sliced, cut to their fill (Image::Quads);
// texts are laid out by TextDrawer; graphics that build their own mesh are drawn by
// UiMeshDrawer. A graphic whose material is grayscale is drawn in greys of its own colours. A
// pressed button is drawn darker, with everything under it.
class UiDrawer {
public:
    static constexpr float PressedBrightness = 0.7f;

    UiDrawer(TextureLibrary& textures, TextDrawer& text) : _textures(textures), _text(text) {}

    void Draw(QuadBatch& batch, std::vector<Canvas*>& canvases, glm::vec2 pixelsPerScreenPixel);

private:
    void DrawObject(const GameObject& object, const glm::mat3& parentTransform, float brightness);
    void DrawImage(const Image& image, const UIRect& rect, const glm::mat3& transform, float brightness);
    void DrawText(const Text& text, const UIRect& rect, const glm::mat3& transform, float brightness);

    TextureLibrary& _textures;
    TextDrawer& _text;
    UiMeshDrawer _meshes;
    QuadBatch* _batch = nullptr;
    glm::vec2 _pixelsPerScreenPixel{1.0f};
};

}  // namespace Engine

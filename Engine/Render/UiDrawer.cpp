/*
 * Walks the canvases' object trees and turns their graphics into quads in a batch. Draw puts the
 * canvases in order and starts DrawObject on each; DrawObject passes transform and brightness down
 * from parent to child and hands enabled graphics to DrawImage, DrawText or the mesh drawer.
 * Rectangles arrive in screen pixels and are multiplied by _pixelsPerScreenPixel to become
 * drawable pixels. _batch is set only while Draw runs, so the other methods work only from within
 * it.
 */
#include "Engine/Render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/TextDrawer.h"
#include "Engine/Render/TextureLibrary.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/MeshGraphic.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"

namespace Engine {

namespace {

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so the offset goes into the third one.
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// The object's own scale and turn about the screen's normal, applied about its pivot.
glm::mat3 LocalTransform(const Transform& transform, glm::vec2 pivot) {
    const glm::vec3 scale = transform.LocalScale();
    const glm::vec3 right = transform.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // The angle is read from where the rotation takes the x axis, seen on the screen plane.
    const float angle = std::atan2(right.y, right.x);
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 turnAndScale(1.0f);
    // The columns are the images of the two axes, scaled first and then turned. A quarter turn
    // with scale (2, 1) sends (1, 0) to (0, 2) and (0, 1) to (-1, 0).
    turnAndScale[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    turnAndScale[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    // Read from the right: the pivot moves to the origin, the turn and scale apply there, and it
    // moves back, so the pivot itself stays put.
    return Translation(pivot) * turnAndScale * Translation(-pivot);
}

glm::vec4 Darkened(glm::vec4 color, float brightness) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

}  // namespace

void UiDrawer::Draw(QuadBatch& batch, std::vector<Canvas*>& canvases, glm::vec2 pixelsPerScreenPixel) {
    _batch = &batch;
    _pixelsPerScreenPixel = pixelsPerScreenPixel;
    auto lower = [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); };
    // Usually in order already; a stable sort would take a buffer every frame.
    if (!std::is_sorted(canvases.begin(), canvases.end(), lower)) std::stable_sort(canvases.begin(), canvases.end(), lower);
    for (const Canvas* canvas : canvases) DrawObject(canvas->GetGameObject(), glm::mat3(1.0f), 1.0f);
    _batch = nullptr;
}

void UiDrawer::DrawObject(const GameObject& object, const glm::mat3& parentTransform, float brightness) {
    // Returning here leaves out the children too.
    if (!object.ActiveInHierarchy()) return;
    const UIRect* rect = object.GetComponent<UIRect>();
    glm::mat3 transform = parentTransform;
    // A canvas's own scale and turn are not applied. An object without a UIRect draws nothing
    // itself, but its children are still visited with the parent's transform.
    if (rect && !object.GetComponent<Canvas>()) {
        transform = parentTransform * LocalTransform(object.GetTransform(), rect->ScreenPosition() * _pixelsPerScreenPixel);
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled() && button->IsPressed()) {
        // Brightness is passed by value, so a pressed button darkens itself and all below it, but
        // not its siblings. A pressed button inside another is darkened twice.
        brightness *= PressedBrightness;
    }
    if (rect) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic) continue;
            const auto& material = graphic->GetMaterial();
            // Grayscale is a state of the batch, so it is set before the graphic's quads and
            // switched off again after them.
            _batch->SetGrayscale(material && material->grayscale);
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                DrawImage(*image, *rect, transform, brightness);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                DrawText(*text, *rect, transform, brightness);
            } else if (const auto* mesh = dynamic_cast<const MeshGraphic*>(graphic)) {
                _meshes.Draw(*_batch, *mesh, *rect, transform, _pixelsPerScreenPixel, brightness, _textures.White());
            }
            _batch->SetGrayscale(false);
        }
    }
    // Children come after the object's own graphics, so their quads are added later than the
    // parent's.
    for (const Transform* child : object.GetTransform().Children()) DrawObject(child->Owner(), transform, brightness);
}

void UiDrawer::DrawImage(const Image& image, const UIRect& rect, const glm::mat3& transform, float brightness) {
    glm::vec4 color = Darkened(image.Color(), brightness);
    if (const auto& material = image.GetMaterial()) color *= material->color;
    // Tested after the material's colour is multiplied in, so a material with zero alpha hides the
    // image as well.
    if (color.a <= 0.0f || image.FillAmount() <= 0.0f) return;
    const Rect screen = rect.ScreenRect();
    // At a density of 2, a rectangle at (10, 20) sized (100, 40) becomes one at (20, 40) sized
    // (200, 80).
    const Rect drawn{screen.min * _pixelsPerScreenPixel, screen.size * _pixelsPerScreenPixel};
    const SpriteTexture sprite = _textures.Sprite(image.SpriteName());
    // A sliced border is sized in canvas units; the canvas's scale and the drawable's density
    // turn it into pixels (the vertical density, as texts are).
    const float pixelsPerUnit = rect.ScaleFactor() * _pixelsPerScreenPixel.y;
    const ImageQuads quads = image.Quads(drawn, sprite.size, sprite.border, pixelsPerUnit);
    for (int i = 0; i < quads.count; ++i) {
        const ImageQuad& quad = quads.quads[static_cast<std::size_t>(i)];
        _batch->Add(sprite.id, quad.rect, quad.uvMin, quad.uvMax, color, transform);
    }
}

void UiDrawer::DrawText(const Text& text, const UIRect& rect, const glm::mat3& transform, float brightness) {
    glm::vec4 color = Darkened(text.Color(), brightness);
    if (const auto& material = text.GetMaterial()) color *= material->color;
    // The height wanted in drawable pixels: font size 20, canvas scale 1.5 and density 2 give 60.
    const float pixels = text.FontSize() * rect.ScaleFactor() * _pixelsPerScreenPixel.y;
    if (pixels < 1.0f) return;
    // Letters are rendered at a whole size within the cache's limits, and the display scale makes
    // up the difference: 300 pixels are rendered at 256 and drawn at about 1.17, 2.5 pixels at 4
    // and 0.625. Sizes that round alike thus share a texture.
    const int raster = std::clamp(static_cast<int>(std::lround(pixels)), TextCache::MinPixelSize, TextCache::MaxPixelSize);
    const Rect screen = rect.ScreenRect();
    const Rect box{screen.min * _pixelsPerScreenPixel, screen.size * _pixelsPerScreenPixel};
    _text.Draw(*_batch, text.GetText(), text.Alignment(), box, {raster, pixels / static_cast<float>(raster)}, color,
               transform);
}

}  // namespace Engine

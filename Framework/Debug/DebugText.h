#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "Engine/UI/MeshGraphic.h"

namespace Ostrel::HyperCasual {

// Text for diagnostics, drawn from a glyph atlas in fixed-width cells (DebugFont.h): changing it
// every frame costs a few quads and no font rendering. Its whole rectangle is a background in
// backGroundColor; the text starts `margin` in from the upper left, glyphs charWidth wide and
// twice as high, charSpace apart, lines lineHeight apart, in the graphic's colour. A line feed
// starts a new line; any other code of 32 or less is a blank cell. Nothing wraps or clips: the
// writer keeps its lines to the rectangle.
//
// The atlas holds character code c in column c mod 16 and row c div 16 counted from the top; it
// is the graphic's main texture. Scene values changed after the first draw need
// SetVerticesDirty().
class DebugText : public Engine::MeshGraphic {
public:
    DebugText() = default;
    DebugText(const DebugText& other) = default;

    // Scene values.
    std::shared_ptr<const Engine::UiTexture> fontTexture;
    glm::vec4 backGroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    float charWidth = 16.0f;
    float charSpace = 1.0f;
    float lineHeight = 36.0f;
    float margin = 8.0f;

    const std::string& Text() const { return _text; }
    // Asks for the mesh to be built again when the text changes.
    void SetText(std::string text);

    const std::shared_ptr<const Engine::UiTexture>& MainTexture() const override { return fontTexture; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebugText>(*this); }

protected:
    void OnPopulateMesh(Engine::UIMesh& mesh, const Engine::Rect& rect) const override;

private:
    // One glyph cell with its upper-left corner at `corner`.
    void FillChar(Engine::UIMesh& mesh, unsigned char c, glm::vec2 corner, glm::u8vec4 color) const;

    std::string _text;
};

}  // namespace Ostrel::HyperCasual

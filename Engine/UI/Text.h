#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "Engine/UI/Alignment.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// A text label drawn in its UIRect. The text is kept exactly as written, inline sprite tags
// (`<sprite name=coin>`) included; PlainText() is the text without them.
class Text : public Graphic {
public:
    // Until fonts are measured by a renderer, a glyph is taken as half an em wide, a sprite as
    // one em, and a line as 1.2 em high.
    static constexpr float GlyphWidthEm = 0.5f;
    static constexpr float SpriteWidthEm = 1.0f;
    static constexpr float LineHeightEm = 1.2f;

    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}
    Text(const Text& other) = default;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    std::string PlainText() const;

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Engine::Alignment Alignment() const { return _alignment; }
    void SetAlignment(Engine::Alignment alignment) { _alignment = alignment; }

    // The size the text needs, in canvas units: the widest line and the lines' height.
    glm::vec2 PreferredSize() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    std::string _text;
    float _fontSize = 36.0f;
    Engine::Alignment _alignment = Engine::Alignment::UpperLeft;
};

}  // namespace Engine

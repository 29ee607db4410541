#include "Framework/Debug/DebugText.h"

namespace Ostrel::HyperCasual {

namespace {

constexpr int AtlasColumns = 16;
constexpr float Cell = 1.0f / AtlasColumns;
// The middle of the atlas's cell 0, which holds no glyph and is solid white (Engine's
// BuildGlyphAtlas): the background takes its colour from there alone.
constexpr glm::vec2 SolidTexel{0.5f * Cell, 1.0f - 0.5f * Cell};

}  // namespace

void DebugText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void DebugText::OnPopulateMesh(Engine::UIMesh& mesh, const Engine::Rect& rect) const {
    mesh.Clear();
    // The background over the whole rectangle (the origin is the pivot).
    const glm::vec2 low = rect.min, high = rect.Max();
    const glm::u8vec4 background = Engine::ToVertexColor(backGroundColor);
    mesh.AddQuad({{low.x, low.y}, background, SolidTexel}, {{low.x, high.y}, background, SolidTexel},
                 {{high.x, high.y}, background, SolidTexel}, {{high.x, low.y}, background, SolidTexel});

    // The text starts `margin` in from the upper left corner, whatever the pivot.
    const float x0 = low.x + margin;
    const float advance = charWidth + charSpace;
    const glm::u8vec4 color = Engine::ToVertexColor(Color());
    float x = x0;
    float y = high.y - margin;
    for (const char character : _text) {
        const auto c = static_cast<unsigned char>(character);
        if (c == '\n') {
            x = x0;
            y -= lineHeight;
            continue;
        }
        if (c > 32) FillChar(mesh, c, {x, y}, color);
        x += advance;
    }
}

void DebugText::FillChar(Engine::UIMesh& mesh, unsigned char c, glm::vec2 corner, glm::u8vec4 color) const {
    const float u = static_cast<float>(c % AtlasColumns) * Cell;
    const float v = 1.0f - static_cast<float>(c / AtlasColumns) * Cell;
    const float right = corner.x + charWidth, bottom = corner.y - 2.0f * charWidth;
    mesh.AddQuad({{corner.x, corner.y}, color, {u, v}}, {{right, corner.y}, color, {u + Cell, v}},
                 {{right, bottom}, color, {u + Cell, v - Cell}}, {{corner.x, bottom}, color, {u, v - Cell}});
}

}  // namespace Ostrel::HyperCasual

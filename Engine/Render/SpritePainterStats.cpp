#include <cmath>
#include <glm/common.hpp>

#include "Engine/Render/SpriteCanvas.h"
#include "Engine/Render/SpritePaintings.h"
#include "Engine/Render/SpriteShapes.h"
#include "Engine/Render/SpriteSymbols.h"

namespace Engine {

using namespace Shapes;

namespace {

using SymbolPainter = void (*)(SpriteCanvas&, const SymbolPalette&);

// The colours of a stat's pictures: deep at the edges, bright where they glow.
struct Hue {
    glm::vec3 deep;
    glm::vec3 bright;
};
constexpr Hue Blue{{0.07f, 0.2f, 0.52f}, {0.36f, 0.72f, 1.0f}};
constexpr Hue Red{{0.48f, 0.06f, 0.09f}, {1.0f, 0.42f, 0.32f}};
constexpr Hue Green{{0.05f, 0.34f, 0.14f}, {0.42f, 0.9f, 0.42f}};
constexpr Hue Gold{{0.55f, 0.3f, 0.02f}, {1.0f, 0.86f, 0.32f}};

constexpr int Size = 256;
constexpr float CardRadius = 0.14f;  // of the card's side

// The symbol in white and light grey, filling most of the square.
PixelImage PaintIcon(SymbolPainter symbol) {
    SpriteCanvas canvas(Size, Size);
    canvas.Place({0.04f, 0.04f}, 0.92f);
    symbol(canvas, SymbolPalette{});
    return canvas.Finish();
}

// A round badge: a bright rim, a face deepening downwards, a gloss, and the symbol in white
// over its own soft shadow.
PixelImage PaintBadge(SymbolPainter symbol, const Hue& hue) {
    static constexpr glm::vec2 centre{0.5f, 0.5f};
    SpriteCanvas canvas(Size, Size, 1.0f, hue.deep);
    canvas.Fill([](glm::vec2 p) { return Circle(p, centre - glm::vec2(0.0f, 0.015f), 0.45f); },
                glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 0.05f);
    canvas.Fill([](glm::vec2 p) { return Circle(p, centre, 0.46f); },
                glm::vec4(glm::mix(hue.bright, glm::vec3(1.0f), 0.35f), 1.0f));
    canvas.Fill([](glm::vec2 p) { return Circle(p, centre, 0.405f); },
                [&hue](glm::vec2 p) {
                    return glm::vec4(glm::mix(hue.deep, hue.bright, std::clamp(p.y * 1.1f - 0.05f, 0.0f, 1.0f)), 1.0f);
                });
    canvas.Fill(
        [](glm::vec2 p) {
            return Ellipse(p, {0.5f, 0.7f}, {0.27f, 0.13f});
        },
        glm::vec4(1.0f, 1.0f, 1.0f, 0.16f), 0.05f);

    const glm::vec4 shadow(hue.deep * 0.5f, 0.45f);
    canvas.Place({0.2f, 0.185f}, 0.6f);
    symbol(canvas, SymbolPalette{shadow, shadow});
    canvas.Place({0.2f, 0.2f}, 0.6f);
    symbol(canvas, SymbolPalette{glm::vec4(1.0f), glm::vec4(glm::mix(hue.bright, glm::vec3(1.0f), 0.55f), 1.0f)});
    return canvas.Finish();
}

// A rounded card deep in its colour, glowing brighter towards its centre, with a faint inner
// edge.
PixelImage PaintGlowCard(const Hue& hue) {
    SpriteCanvas canvas(Size, Size, 1.0f, hue.deep);
    const auto card = [](glm::vec2 p) { return RoundedBox(p, {0.5f, 0.5f}, {0.496f, 0.496f}, CardRadius); };
    canvas.Fill(card, [&hue](glm::vec2 p) {
        const float glow = std::pow(1.0f - std::clamp(glm::length(p - glm::vec2(0.5f)) / 0.68f, 0.0f, 1.0f), 1.5f);
        return glm::vec4(glm::mix(hue.deep, hue.bright, glow), 1.0f);
    });
    canvas.Fill([&card](glm::vec2 p) { return std::abs(card(p) + 0.03f) - 0.006f; },
                glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    return canvas.Finish();
}

PaintedTexture Picture(PixelImage image) { return PaintedTexture{std::move(image), TextureWrap::Clamp, {}}; }

}  // namespace

std::optional<PaintedTexture> PaintStatTexture(std::string_view name) {
    if (name == "icon_firerate") return Picture(PaintIcon(PaintBulletSymbol));
    if (name == "icon_range") return Picture(PaintIcon(PaintCrosshairSymbol));
    if (name == "icon_power") return Picture(PaintIcon(PaintBoltSymbol));
    if (name == "icon_income") return Picture(PaintIcon(PaintCoinStackSymbol));
    if (name == "milestone_firerate") return Picture(PaintBadge(PaintBulletSymbol, Blue));
    if (name == "milestone_power") return Picture(PaintBadge(PaintBoltSymbol, Red));
    if (name == "milestone_range") return Picture(PaintBadge(PaintCrosshairSymbol, Green));
    if (name == "milestone_income") return Picture(PaintBadge(PaintCoinStackSymbol, Gold));
    const Hue* card = name == "milestone_bg_blue"    ? &Blue
                      : name == "milestone_bg_red"   ? &Red
                      : name == "milestone_bg_green" ? &Green
                      : name == "milestone_bg_gold"  ? &Gold
                                                     : nullptr;
    if (!card) return std::nullopt;
    // The corners can be kept when sliced; the glow then stretches with the middle.
    constexpr float border = CardRadius * Size + 8.0f;
    return PaintedTexture{PaintGlowCard(*card), TextureWrap::Clamp, {border, border, border, border}};
}

}  // namespace Engine

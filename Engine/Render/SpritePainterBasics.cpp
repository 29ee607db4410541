#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "Engine/Render/SpriteCanvas.h"
#include "Engine/Render/SpritePaintings.h"
#include "Engine/Render/SpriteShapes.h"

namespace Engine {

using namespace Shapes;

namespace {

constexpr float PanelRadius = 40.0f;  // texels

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec4 Grey(float value, float alpha = 1.0f) { return {value, value, value, alpha}; }

PixelImage PaintWhite() {
    PixelImage image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image.Set(x, y, glm::vec4(1.0f));
    }
    return image;
}

// The belt runs along v. Its chevrons point towards -v, the way the pattern moves as the
// offset grows; everything is a function of fract(v), so the last row meets the first without
// a seam, and the dark rails sit at both u edges.
PixelImage PaintBelt() {
    SpriteCanvas canvas(64, 64);
    canvas.Fill([](glm::vec2) { return -1.0f; },
                [](glm::vec2 p) {
                    const float phase = glm::fract(p.y - 0.6f * std::abs(p.x - 0.5f));
                    const float chevron = SmoothStep(0.0f, 0.05f, phase) * (1.0f - SmoothStep(0.28f, 0.33f, phase));
                    const float edge = std::min(p.x, 1.0f - p.x);
                    const float rail = 1.0f - SmoothStep(0.05f, 0.09f, edge);
                    return Grey(glm::mix(glm::mix(0.55f, 1.0f, chevron), 0.3f, rail));
                });
    return canvas.Finish();
}

PixelImage PaintCoin() {
    SpriteCanvas canvas(256, 256);
    static constexpr glm::vec2 centre{0.5f, 0.5f};
    canvas.Fill([](glm::vec2 p) { return Circle(p, centre, 0.47f); }, Grey(0.76f));
    canvas.Fill([](glm::vec2 p) { return Circle(p, centre, 0.385f); },
                [](glm::vec2 p) { return Grey(glm::mix(0.9f, 1.0f, p.y)); });
    canvas.Fill([](glm::vec2 p) { return Ring(p, centre, 0.29f, 0.022f); }, Grey(0.8f));
    // A shine up on the left of the face.
    canvas.Fill([](glm::vec2 p) { return Ellipse(p, {0.37f, 0.64f}, {0.11f, 0.07f}); }, Grey(1.0f, 0.7f), 0.08f);
    return canvas.Finish();
}

// Five points, rounded a little, and a bevel: the edge a shade darker than the face.
PixelImage PaintStar() {
    std::array<glm::vec2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? 0.46f : 0.19f;
        corners[i] = glm::vec2(0.5f, 0.52f) + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    SpriteCanvas canvas(256, 256);
    canvas.Fill([&corners](glm::vec2 p) { return Polygon(corners, p) - 0.02f; }, Grey(0.74f));
    canvas.Fill([&corners](glm::vec2 p) { return Polygon(corners, p) + 0.02f; },
                [](glm::vec2 p) { return Grey(glm::mix(0.9f, 1.0f, p.y)); });
    return canvas.Finish();
}

// In texels, so that the corners stay round on the wide texture.
PixelImage PaintButton() {
    constexpr float width = 256.0f, height = 80.0f;
    static constexpr glm::vec2 centre{width * 0.5f, height * 0.5f};
    static constexpr glm::vec2 halfSize{width * 0.5f - 1.0f, height * 0.5f - 1.0f};
    constexpr float lip = height * 0.07f;
    SpriteCanvas canvas(256, 80, width);
    canvas.Fill([](glm::vec2 p) { return RoundedBox(p, centre, halfSize, height * 0.36f); }, Grey(0.7f));
    // The face above a lip along the bottom that reads as the button's thickness.
    canvas.Fill(
        [](glm::vec2 p) {
            return RoundedBox(p, centre + glm::vec2(0.0f, lip), halfSize - glm::vec2(0.0f, lip), height * 0.33f);
        },
        [](glm::vec2 p) { return Grey(glm::mix(0.9f, 1.0f, p.y / height)); });
    return canvas.Finish();
}

PixelImage PaintPanel() {
    constexpr float size = 128.0f;
    SpriteCanvas canvas(128, 128, size);
    canvas.Fill(
        [](glm::vec2 p) { return RoundedBox(p, glm::vec2(size * 0.5f), glm::vec2(size * 0.5f - 1.0f), PanelRadius); },
        Grey(1.0f));
    return canvas.Finish();
}

// The upper half of a disc centred on the texture's bottom edge, a darker band round its arc.
PixelImage PaintGauge() {
    constexpr float width = 256.0f, radius = width * 0.5f - 2.0f;
    SpriteCanvas canvas(256, 128, width);
    canvas.Fill([](glm::vec2 p) { return Circle(p, {width * 0.5f, 0.0f}, radius); }, Grey(0.8f));
    canvas.Fill([](glm::vec2 p) { return Circle(p, {width * 0.5f, 0.0f}, radius - 5.0f); }, Grey(0.94f));
    return canvas.Finish();
}

// Narrowing from a round root at the bottom centre to the tip; the right half a shade darker,
// as if lit from the left.
PixelImage PaintNeedle() {
    constexpr float width = 48.0f;
    SpriteCanvas canvas(48, 256, width);
    const auto needle = [](glm::vec2 p) {
        return TaperedCapsule(p, {width * 0.5f, 16.0f}, {width * 0.5f, 248.0f}, 14.0f, 4.0f);
    };
    canvas.Fill(needle, [](glm::vec2 p) { return Grey(p.x < width * 0.5f ? 1.0f : 0.82f); });
    return canvas.Finish();
}

}  // namespace

std::optional<PaintedTexture> PaintBasicTexture(std::string_view name) {
    if (name == "white" || name == "dim") return PaintedTexture{PaintWhite(), TextureWrap::Clamp, {}};
    if (name == "belt") return PaintedTexture{PaintBelt(), TextureWrap::Repeat, {}};
    if (name == "coin") return PaintedTexture{PaintCoin(), TextureWrap::Clamp, {}};
    if (name == "star") return PaintedTexture{PaintStar(), TextureWrap::Clamp, {}};
    if (name == "button") return PaintedTexture{PaintButton(), TextureWrap::Clamp, {32.0f, 32.0f, 32.0f, 32.0f}};
    if (name == "panel") {
        constexpr float border = PanelRadius + 4.0f;
        return PaintedTexture{PaintPanel(), TextureWrap::Clamp, {border, border, border, border}};
    }
    if (name == "gauge") return PaintedTexture{PaintGauge(), TextureWrap::Clamp, {}};
    if (name == "needle") return PaintedTexture{PaintNeedle(), TextureWrap::Clamp, {}};
    return std::nullopt;
}

}  // namespace Engine

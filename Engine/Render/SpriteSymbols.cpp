#include "Engine/Render/SpriteSymbols.h"

#include <array>

#include "Engine/Render/SpriteCanvas.h"
#include "Engine/Render/SpriteShapes.h"

namespace Engine {

using namespace Shapes;

// A bullet flying right, its speed lines trailing behind it.
void PaintBulletSymbol(SpriteCanvas& canvas, const SymbolPalette& palette) {
    for (const glm::vec3 line :
         {glm::vec3(0.14f, 0.30f, 0.64f), glm::vec3(0.04f, 0.30f, 0.50f), glm::vec3(0.14f, 0.30f, 0.36f)}) {
        canvas.Fill(
            [line](glm::vec2 p) {
                return Capsule(p, {line.x, line.z}, {line.y, line.z}, 0.035f);
            },
            palette.light);
    }
    // The head: an ogive of two arcs meeting at the tip, in front of the casing.
    constexpr float base = 0.64f, halfHeight = 0.14f, radius = 0.4f;
    canvas.Fill(
        [](glm::vec2 p) {
            const float upper = Circle(p, {base, 0.5f + halfHeight - radius}, radius);
            const float lower = Circle(p, {base, 0.5f - halfHeight + radius}, radius);
            return Intersect(Intersect(upper, lower), base - 0.02f - p.x);
        },
        palette.light);
    canvas.Fill([](glm::vec2 p) { return RoundedBox(p, {0.52f, 0.5f}, {0.14f, halfHeight}, 0.025f); }, palette.shade);
    // The rim at the casing's back.
    canvas.Fill(
        [](glm::vec2 p) {
            return RoundedBox(p, {0.395f, 0.5f}, {0.025f, halfHeight + 0.015f}, 0.01f);
        },
        palette.light);
}

// A ring with four ticks pointing at its centre dot.
void PaintCrosshairSymbol(SpriteCanvas& canvas, const SymbolPalette& palette) {
    canvas.Fill([](glm::vec2 p) { return Ring(p, {0.5f, 0.5f}, 0.32f, 0.045f); }, palette.light);
    canvas.Fill([](glm::vec2 p) { return Ring(p, {0.5f, 0.5f}, 0.17f, 0.025f); }, palette.shade);
    canvas.Fill(
        [](glm::vec2 p) {
            float ticks = Capsule(p, {0.5f, 0.04f}, {0.5f, 0.3f}, 0.04f);
            ticks = Union(ticks, Capsule(p, {0.5f, 0.7f}, {0.5f, 0.96f}, 0.04f));
            ticks = Union(ticks, Capsule(p, {0.04f, 0.5f}, {0.3f, 0.5f}, 0.04f));
            return Union(ticks, Capsule(p, {0.7f, 0.5f}, {0.96f, 0.5f}, 0.04f));
        },
        palette.light);
    canvas.Fill([](glm::vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.065f); }, palette.light);
}

// A lightning bolt, its face inside a shaded edge.
void PaintBoltSymbol(SpriteCanvas& canvas, const SymbolPalette& palette) {
    static constexpr std::array<glm::vec2, 7> corners{{{0.56f, 0.95f},
                                                       {0.22f, 0.44f},
                                                       {0.47f, 0.44f},
                                                       {0.38f, 0.05f},
                                                       {0.79f, 0.59f},
                                                       {0.55f, 0.59f},
                                                       {0.74f, 0.95f}}};
    canvas.Fill([](glm::vec2 p) { return Polygon(corners, p) - 0.012f; }, palette.shade);
    canvas.Fill([](glm::vec2 p) { return Polygon(corners, p) + 0.03f; }, palette.light);
}

namespace {

// One coin of a stack seen from a little above: its edge band below its top face.
void PaintStackedCoin(SpriteCanvas& canvas, const SymbolPalette& palette, glm::vec2 top) {
    static constexpr glm::vec2 face{0.2f, 0.075f};
    constexpr float thickness = 0.1f;
    const auto side = [top](glm::vec2 p) {
        return Union(RoundedBox(p, {top.x, top.y - thickness * 0.5f}, {face.x, thickness * 0.5f}, 0.0f),
                     Ellipse(p, {top.x, top.y - thickness}, face));
    };
    const glm::vec4 edge(glm::vec3(palette.shade) * 0.72f, palette.shade.a);
    // A dark outline parts the coin from the one below it.
    canvas.Fill([&side](glm::vec2 p) { return side(p) - 0.014f; }, edge);
    canvas.Fill(side, palette.shade);
    canvas.Fill([top](glm::vec2 p) { return Ellipse(p, top, face); }, palette.light);
    canvas.Fill([top](glm::vec2 p) { return std::abs(Ellipse(p, top, face * 0.68f)) - 0.012f; }, palette.shade);
}

}  // namespace

// Two stacks of coins, the short one in front.
void PaintCoinStackSymbol(SpriteCanvas& canvas, const SymbolPalette& palette) {
    for (const float y : {0.45f, 0.55f, 0.65f, 0.75f}) PaintStackedCoin(canvas, palette, {0.37f, y});
    for (const float y : {0.35f, 0.45f}) PaintStackedCoin(canvas, palette, {0.63f, y});
}

}  // namespace Engine

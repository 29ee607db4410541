/*
 * Paints control symbols as plain white silhouettes on transparent squares, so that the colour
 * they are drawn with tints them whole. PaintControlTexture matches the name and runs one painter,
 * which fills a canvas of its own with shapes combined from signed distances; Picture then wraps
 * the finished pixels. Coordinates run 0 to 1 with y up, and inner details show only as gaps cut
 * from a shape.
 */
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "Engine/Render/SpriteCanvas.h"
#include "Engine/Render/SpritePaintings.h"
#include "Engine/Render/SpriteShapes.h"

namespace Engine {

using namespace Shapes;

namespace {

constexpr int Size = 256;
constexpr glm::vec4 Face{1.0f};

// A speaker: its box and its cone opening to the right.
float Speaker(glm::vec2 p) {
    static constexpr std::array<glm::vec2, 4> cone{{{0.27f, 0.4f}, {0.48f, 0.21f}, {0.48f, 0.79f}, {0.27f, 0.6f}}};
    // Taking 0.02 from the distance grows the cone by that much and rounds its corners. Its left
    // side moves from 0.27 to 0.25, inside the box, which ends at 0.29, so the two join.
    return Union(RoundedBox(p, {0.2f, 0.5f}, {0.09f, 0.11f}, 0.025f), Polygon(cone, p) - 0.02f);
}

PixelImage PaintSound(bool on) {
    SpriteCanvas canvas(Size, Size);
    canvas.Place({0.02f, 0.0f});
    canvas.Fill(Speaker, Face);
    if (on) {
        // With a half width of 0.042, this wave ends at 0.202 from the centre and the next begins
        // at 0.258, which keeps them apart.
        canvas.Fill([](glm::vec2 p) { return Arc(p, {0.5f, 0.5f}, {1.0f, 0.0f}, 0.16f, 0.85f, 0.042f); }, Face);
        canvas.Fill([](glm::vec2 p) { return Arc(p, {0.5f, 0.5f}, {1.0f, 0.0f}, 0.3f, 0.85f, 0.042f); }, Face);
    } else {
        canvas.Fill(
            [](glm::vec2 p) {
                return Union(Capsule(p, {0.62f, 0.39f}, {0.84f, 0.61f}, 0.045f),
                             Capsule(p, {0.62f, 0.61f}, {0.84f, 0.39f}, 0.045f));
            },
            Face);
    }
    return canvas.Finish();
}

// A phone face on: its body with the screen and the home button cut out.
float Phone(glm::vec2 p) {
    const float body = RoundedBox(p, {0.5f, 0.5f}, {0.16f, 0.29f}, 0.06f);
    const float screen = RoundedBox(p, {0.5f, 0.54f}, {0.115f, 0.19f}, 0.015f);
    return Cut(Cut(body, screen), Circle(p, {0.5f, 0.285f}, 0.028f));
}

PixelImage PaintVibration(bool on) {
    SpriteCanvas canvas(Size, Size);
    if (on) {
        canvas.Fill(Phone, Face);
        for (const float side : {1.0f, -1.0f}) {
            canvas.Fill([side](glm::vec2 p) { return Arc(p, {0.5f, 0.5f}, {side, 0.0f}, 0.25f, 0.42f, 0.03f); }, Face);
            canvas.Fill([side](glm::vec2 p) { return Arc(p, {0.5f, 0.5f}, {side, 0.0f}, 0.35f, 0.36f, 0.03f); }, Face);
        }
    } else {
        // Struck through, with a gap either side of the stroke.
        canvas.Fill(
            [](glm::vec2 p) {
                // A fill paints over and cannot erase, so the gap is cut from the phone itself
                // before the narrower stroke is laid in it: 0.085 less 0.042 leaves 0.043 clear on
                // each side, about 11 texels.
                return Cut(Phone(p), Capsule(p, {0.22f, 0.84f}, {0.78f, 0.16f}, 0.085f));
            },
            Face);
        canvas.Fill([](glm::vec2 p) { return Capsule(p, {0.22f, 0.84f}, {0.78f, 0.16f}, 0.042f); }, Face);
    }
    return canvas.Finish();
}

// Eight square teeth round a wheel with a hole in its middle.
PixelImage PaintGear() {
    SpriteCanvas canvas(Size, Size);
    canvas.Fill(
        [](glm::vec2 p) {
            constexpr float sector = glm::two_pi<float>() / 8.0f;
            const glm::vec2 d = p - glm::vec2(0.5f);
            // Turned into the tooth's sector, which faces +x.
            const float angle = std::atan2(d.y, d.x);
            // Taking off the nearest multiple of the sector lets one tooth stand for all eight: at
            // 50 degrees, 50 / 45 rounds to 1 and the point is measured at 5 degrees.
            const float turned = angle - sector * std::round(angle / sector);
            const glm::vec2 q = glm::length(d) * glm::vec2(std::cos(turned), std::sin(turned));
            // The tooth starts at 0.29, inside the wheel's radius of 0.32, so no gap opens between
            // them.
            const float tooth = RoundedBox(q, {0.37f, 0.0f}, {0.08f, 0.075f}, 0.02f);
            const float wheel = Union(Circle(q, {0.0f, 0.0f}, 0.32f), tooth);
            return Cut(wheel, Circle(q, {0.0f, 0.0f}, 0.13f));
        },
        Face);
    return canvas.Finish();
}

// A video badge: a rounded screen with a play triangle cut out of it.
PixelImage PaintAdBadge() {
    // Static, so that the lambda below can use it without a capture.
    static constexpr std::array<glm::vec2, 3> play{{{0.42f, 0.35f}, {0.42f, 0.65f}, {0.66f, 0.5f}}};
    SpriteCanvas canvas(Size, Size);
    canvas.Fill(
        [](glm::vec2 p) {
            return Cut(RoundedBox(p, {0.5f, 0.5f}, {0.42f, 0.3f}, 0.1f), Polygon(play, p) - 0.02f);
        },
        Face);
    return canvas.Finish();
}

PaintedTexture Picture(PixelImage image) { return PaintedTexture{std::move(image), TextureWrap::Clamp, {}}; }

}  // namespace

std::optional<PaintedTexture> PaintControlTexture(std::string_view name) {
    if (name == "sound_on") return Picture(PaintSound(true));
    if (name == "sound_off") return Picture(PaintSound(false));
    if (name == "vibration_on") return Picture(PaintVibration(true));
    if (name == "vibration_off") return Picture(PaintVibration(false));
    if (name == "gear") return Picture(PaintGear());
    if (name == "icon_ad") return Picture(PaintAdBadge());
    return std::nullopt;
}

}  // namespace Engine

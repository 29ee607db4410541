#include "Engine/Render/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

namespace {

// Coverage of a shape from a signed distance in texels (negative inside): a one-texel ramp.
float Coverage(float signedDistanceTexels) { return std::clamp(0.5f - signedDistanceTexels, 0.0f, 1.0f); }

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Calls paint(p) for the centre p of every texel in 0..1 coordinates and stores its colour.
template <class Paint>
PixelImage PaintEach(int width, int height, Paint paint) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            image.Set(x, y, paint(p));
        }
    }
    return image;
}

PixelImage PaintWhite() {
    return PaintEach(4, 4, [](glm::vec2) { return glm::vec4(1.0f); });
}

// The belt runs along v. Its chevrons point towards -v, the way the pattern moves as the
// offset grows; everything is a function of fract(v), so the last row meets the first without
// a seam, and the dark rails sit at both u edges.
PixelImage PaintBelt() {
    return PaintEach(64, 64, [](glm::vec2 p) {
        const float phase = glm::fract(p.y - 0.6f * std::abs(p.x - 0.5f));
        const float chevron = SmoothStep(0.0f, 0.05f, phase) * (1.0f - SmoothStep(0.28f, 0.33f, phase));
        const float edge = std::min(p.x, 1.0f - p.x);
        const float rail = 1.0f - SmoothStep(0.05f, 0.09f, edge);
        const float grey = glm::mix(glm::mix(0.55f, 1.0f, chevron), 0.3f, rail);
        return glm::vec4(grey, grey, grey, 1.0f);
    });
}

PixelImage PaintCoin() {
    constexpr int size = 64;
    return PaintEach(size, size, [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        const float r = glm::length(d);
        const float alpha = Coverage((r - 0.47f) * size);
        float shade = r > 0.37f ? 0.78f : 1.0f;                                // rim
        shade -= 0.22f * Coverage((std::abs(r - 0.27f) - 0.018f) * size);      // embossed ring
        shade += 0.18f * std::max(0.0f, 1.0f - glm::length(d - glm::vec2(-0.14f, 0.14f)) / 0.22f);  // shine
        return glm::vec4(glm::vec3(std::min(shade, 1.0f)), alpha);
    });
}

// Signed distance from p to the polygon, negative inside.
template <std::size_t N>
float PolygonDistance(const std::array<glm::vec2, N>& corners, glm::vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const glm::vec2 a = corners[j], b = corners[i];
        const glm::vec2 edge = b - a;
        const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (a + edge * t)));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

PixelImage PaintStar() {
    constexpr int size = 128;
    std::array<glm::vec2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        corners[i] = glm::vec2(0.5f, 0.52f) + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return PaintEach(size, size, [&corners](glm::vec2 p) {
        const float distance = PolygonDistance(corners, p);
        const float alpha = Coverage(distance * size);
        const float border = 1.0f - SmoothStep(-0.045f, -0.03f, distance);  // 1 deep inside
        const float shade = glm::mix(0.72f, 1.0f, border) * glm::mix(0.9f, 1.0f, p.y);
        return glm::vec4(glm::vec3(shade), alpha);
    });
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

PixelImage PaintButton() {
    constexpr int width = 256, height = 80;
    return PaintEach(width, height, [](glm::vec2 p) {
        // In texels, so that the corners stay round on the wide texture.
        const glm::vec2 texel(p.x * width, p.y * height);
        const glm::vec2 centre(width * 0.5f, height * 0.5f);
        const glm::vec2 halfSize(width * 0.5f - 1.0f, height * 0.5f - 1.0f);
        const float distance = RoundedBoxDistance(texel - centre, halfSize, height * 0.36f);
        const float alpha = Coverage(distance);
        // The face, and a lip along the bottom that reads as the button's thickness.
        const float face = RoundedBoxDistance(texel - centre - glm::vec2(0.0f, height * 0.07f),
                                              halfSize - glm::vec2(0.0f, height * 0.07f), height * 0.33f);
        const float shade = face < 0.0f ? glm::mix(0.9f, 1.0f, p.y) : 0.7f;
        return glm::vec4(glm::vec3(shade), alpha);
    });
}

}  // namespace

std::optional<PaintedTexture> PaintTexture(std::string_view name) {
    if (name == "white" || name == "dim") return PaintedTexture{PaintWhite(), TextureWrap::Clamp};
    if (name == "belt") return PaintedTexture{PaintBelt(), TextureWrap::Repeat};
    if (name == "coin") return PaintedTexture{PaintCoin(), TextureWrap::Clamp};
    if (name == "star") return PaintedTexture{PaintStar(), TextureWrap::Clamp};
    if (name == "button") return PaintedTexture{PaintButton(), TextureWrap::Clamp};
    return std::nullopt;
}

}  // namespace Engine

#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Where one axis of an image is cut: the rectangle's edges (pixels) and the texture's (0 to 1),
// three spans of them when sliced.
struct AxisCuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;
};

AxisCuts Stretched(float low, float length) {
    return {{low, low, low + length, low + length}, {0.0f, 0.0f, 1.0f, 1.0f}};
}

// Keeps `lowTexels` and `highTexels` of a `texels`-long texture at `pixelsPerTexel` each, and
// stretches what lies between over the rest of `length`. Borders that do not fit shrink in
// proportion, so no span is ever negative.
AxisCuts Sliced(float low, float length, float texels, float lowTexels, float highTexels, float pixelsPerTexel) {
    lowTexels = std::clamp(lowTexels, 0.0f, texels);
    highTexels = std::clamp(highTexels, 0.0f, texels);
    if (lowTexels + highTexels > texels) {
        const float shrink = texels / (lowTexels + highTexels);
        lowTexels *= shrink;
        highTexels *= shrink;
    }
    float lowPixels = lowTexels * pixelsPerTexel, highPixels = highTexels * pixelsPerTexel;
    if (lowPixels + highPixels > length) {
        const float shrink = length / (lowPixels + highPixels);
        lowPixels *= shrink;
        highPixels *= shrink;
    }
    return {{low, low + lowPixels, low + length - highPixels, low + length},
            {0.0f, lowTexels / texels, 1.0f - highTexels / texels, 1.0f}};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Image::SetBorderScale(float scale) { _borderScale = std::isnan(scale) ? 1.0f : std::max(scale, 0.0f); }

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

ImageQuads Image::Quads(const Rect& rect, glm::vec2 textureSize, const SliceBorder& border, float pixelsPerUnit) const {
    ImageQuads result;
    // Written so that NaN sizes fail too.
    if (!(rect.size.x > 0.0f && rect.size.y > 0.0f) || !(_fillAmount > 0.0f)) return result;

    const bool sliced = _type == Type::Sliced && !border.IsZero() && textureSize.x > 0.0f && textureSize.y > 0.0f &&
                        std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f;
    const float pixelsPerTexel = sliced ? _borderScale * pixelsPerUnit : 0.0f;
    const AxisCuts columns =
        sliced ? Sliced(rect.min.x, rect.size.x, textureSize.x, border.left, border.right, pixelsPerTexel)
               : Stretched(rect.min.x, rect.size.x);
    const AxisCuts rows =
        sliced ? Sliced(rect.min.y, rect.size.y, textureSize.y, border.bottom, border.top, pixelsPerTexel)
               : Stretched(rect.min.y, rect.size.y);

    // The filled share of the rectangle.
    glm::vec2 fillMin = rect.min, fillMax = rect.Max();
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float filled = rect.size[axis] * _fillAmount;
    if (_fillOrigin == FillOrigin::Start) {
        fillMax[axis] = fillMin[axis] + filled;
    } else {
        fillMin[axis] = fillMax[axis] - filled;
    }

    for (int row = 0; row < 3; ++row) {
        const float y0 = rows.at[row], y1 = rows.at[row + 1];
        const float low = std::max(y0, fillMin.y), high = std::min(y1, fillMax.y);
        if (!(high > low)) continue;
        for (int column = 0; column < 3; ++column) {
            const float x0 = columns.at[column], x1 = columns.at[column + 1];
            const float left = std::max(x0, fillMin.x), right = std::min(x1, fillMax.x);
            if (!(right > left)) continue;
            // Cut by the fill, the span keeps the texture's share it covers.
            const float u0 = columns.uv[column], u1 = columns.uv[column + 1];
            const float v0 = rows.uv[row], v1 = rows.uv[row + 1];
            ImageQuad& quad = result.quads[result.count++];
            quad.rect = Rect{{left, low}, {right - left, high - low}};
            quad.uvMin = {Lerp(u0, u1, (left - x0) / (x1 - x0)), Lerp(v0, v1, (low - y0) / (y1 - y0))};
            quad.uvMax = {Lerp(u0, u1, (right - x0) / (x1 - x0)), Lerp(v0, v1, (high - y0) / (y1 - y0))};
        }
    }
    return result;
}

}  // namespace Engine

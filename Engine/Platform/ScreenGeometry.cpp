#include "Engine/Platform/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Pixels per point along one axis; 1 while either size is unknown.
float Scale(int points, int pixels) {
    if (points <= 0 || pixels <= 0) return 1.0f;
    return static_cast<float>(pixels) / static_cast<float>(points);
}

// An inset in whole pixels, rounded outwards (less a hair, so that 33.0001 pixels of float
// arithmetic are 33), and never more than any screen has.
int InsetPixels(float points, float scale) {
    if (!(points > 0.0f)) return 0;
    constexpr float MostPixels = 1.0e6f;
    return static_cast<int>(std::ceil(std::min(points * scale, MostPixels) - 1e-3f));
}

}  // namespace

glm::vec2 ScreenGeometry::PointToPixel(glm::vec2 point) const {
    const float scaleX = Scale(windowSize.x, drawableSize.x);
    const float scaleY = Scale(windowSize.y, drawableSize.y);
    // Point row 0 is the top row; counted from the bottom it is row height - 1.
    const float rowFromBottom = static_cast<float>(windowSize.y) - 1.0f - point.y;
    return {point.x * scaleX, rowFromBottom * scaleY};
}

glm::vec2 ScreenGeometry::NormalizedToPixel(glm::vec2 normalized) const {
    return {normalized.x * static_cast<float>(drawableSize.x), (1.0f - normalized.y) * static_cast<float>(drawableSize.y)};
}

Screen::SafeArea ScreenGeometry::SafeArea() const {
    const float scaleX = Scale(windowSize.x, drawableSize.x);
    const float scaleY = Scale(windowSize.y, drawableSize.y);
    const int width = std::max(drawableSize.x, 1);
    const int height = std::max(drawableSize.y, 1);
    const int left = std::min(InsetPixels(insets.left, scaleX), width - 1);
    const int bottom = std::min(InsetPixels(insets.bottom, scaleY), height - 1);
    const int right = InsetPixels(insets.right, scaleX);
    const int top = InsetPixels(insets.top, scaleY);
    return Screen::SafeArea{left, bottom, std::max(width - left - right, 1), std::max(height - bottom - top, 1)};
}

}  // namespace Engine

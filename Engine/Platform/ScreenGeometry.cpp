#include "Engine/Platform/ScreenGeometry.h"

namespace Engine {

namespace {

// Pixels per point along one axis; 1 while either size is unknown.
float Scale(int points, int pixels) {
    if (points <= 0 || pixels <= 0) return 1.0f;
    return static_cast<float>(pixels) / static_cast<float>(points);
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

}  // namespace Engine

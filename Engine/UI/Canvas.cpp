/*
 * Turns the world's screen size into a scale factor and a canvas size. Nothing is cached: each
 * call reads the screen again, so a resize shows in the next result. Enabling and disabling keep
 * the world's list of canvases in step.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/EnabledCanvases.h"

namespace Engine {

void Canvas::OnEnable() { EnabledCanvases::Of(GetWorld()).Add(*this); }

void Canvas::OnDisable() { EnabledCanvases::Of(GetWorld()).Remove(*this); }

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    // Written so that NaN is refused too; ScaleFactor divides by both sides.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Warning("Canvas on '" + GetGameObject().Name() + "': reference resolution " +
                     std::to_string(resolution.x) + " x " + std::to_string(resolution.y) + " refused");
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

glm::vec2 Canvas::ScreenSize() const {
    const Screen& screen = GetWorld().GetScreen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    if (_matchMode == ScreenMatchMode::Expand) {
        return std::min(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
    }
    // On a 2160 x 960 screen with a 1080 x 1920 reference the ratios are 2 and 0.5, their logs 1
    // and -1, so match 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    const float widthLog = std::log2(screen.x / _referenceResolution.x);
    const float heightLog = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(widthLog + (heightLog - widthLog) * _match);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

}  // namespace Engine

/*
 * Works out an element's rectangle from its anchors, pivot, offset and size delta on each request,
 * with nothing cached. CanvasRect asks ParentRect, which asks the nearest ancestor's CanvasRect,
 * so the calculation climbs until it meets a canvas or falls back to the screen. Screen values are
 * the canvas ones multiplied by the scale factor.
 */
#include "Engine/UI/UIRect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

namespace {

Rect WholeCanvas(const Canvas& canvas) { return {glm::vec2(0.0f), canvas.Size()}; }

}  // namespace

Rect UIRect::ParentRect() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const GameObject& owner = t->Owner();
        // The canvas is tested first, so an ancestor with both components counts as the whole
        // canvas.
        if (const Canvas* canvas = owner.GetComponent<Canvas>()) return WholeCanvas(*canvas);
        if (const UIRect* rect = owner.GetComponent<UIRect>()) return rect->CanvasRect();
    }
    const Screen& screen = GetWorld().GetScreen();
    return {glm::vec2(0.0f),
            glm::vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()))};
}

Rect UIRect::CanvasRect() const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) return WholeCanvas(*canvas);
    const Rect parent = ParentRect();
    const glm::vec2 anchorLow = parent.min + _anchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + _anchorMax * parent.size;
    // On one axis, with a parent from 0 to 800, anchors 0.25 and 0.75, size delta 100, pivot 0.5
    // and position 10: the anchors fall at 200 and 600, the size is 500, the pivot is at 410 and
    // the low edge at 160.
    const glm::vec2 size = (anchorHigh - anchorLow) + _sizeDelta;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    return {pivotPoint - _pivot * size, size};
}

Rect UIRect::ScreenRect() const {
    const Rect rect = CanvasRect();
    const float scale = ScaleFactor();
    return {rect.min * scale, rect.size * scale};
}

void UIRect::SetSize(const glm::vec2& size) {
    const Rect parent = ParentRect();
    // Inverts the size formula in CanvasRect: 500 wanted across half of 800 stores 100.
    _sizeDelta = size - (_anchorMax - _anchorMin) * parent.size;
}

glm::vec2 UIRect::PivotPoint() const {
    const Rect rect = CanvasRect();
    return rect.min + _pivot * rect.size;
}

glm::vec2 UIRect::ScreenPosition() const { return PivotPoint() * ScaleFactor(); }

void UIRect::SetScreenPosition(const glm::vec2& screenPoint) {
    // The pivot moves one for one with the anchored position, so adding the remaining distance
    // brings it to the target.
    _anchoredPosition += screenPoint / ScaleFactor() - PivotPoint();
}

glm::vec2 UIRect::ScreenToLocalPoint(const glm::vec2& screenPoint) const {
    return screenPoint / ScaleFactor() - PivotPoint();
}

Canvas* UIRect::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

float UIRect::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace Engine

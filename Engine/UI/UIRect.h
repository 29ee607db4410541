#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class Canvas;

// The layout rectangle of an interface element, placed inside its parent's rectangle:
//   - the anchors (0 to 1 in each axis) mark two points of the parent's rectangle; when they
//     meet, the element is pinned to that point, when they are apart it stretches with them;
//   - the size is SizeDelta plus the anchors' span;
//   - the pivot (0 to 1 inside the element) is the point that sits at AnchoredPosition away from
//     the anchors' point (the anchors' span weighted by the pivot).
// The parent's rectangle is that of the nearest ancestor with a Canvas (the whole canvas) or a
// UIRect; an object with a Canvas is itself the whole canvas. Without any, the parent is the
// whole screen at one pixel per unit. Canvas units have their origin at the canvas's lower left.
// The object's Transform scale and rotation do not enter the layout (a renderer applies them
// about the pivot).
class UIRect : public Component {
public:
    UIRect() = default;
    UIRect(const UIRect& other) = default;

    const glm::vec2& AnchorMin() const { return _anchorMin; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(const glm::vec2& anchor) { _anchorMin = anchor; }
    void SetAnchorMax(const glm::vec2& anchor) { _anchorMax = anchor; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    const glm::vec2& Pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& pivot) { _pivot = pivot; }
    const glm::vec2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position) { _anchoredPosition = position; }
    const glm::vec2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& sizeDelta) { _sizeDelta = sizeDelta; }

    // The rectangle in canvas units, and in screen pixels.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    glm::vec2 Size() const { return CanvasRect().size; }
    // Sets SizeDelta so that the element gets this size in its parent as it is now.
    void SetSize(const glm::vec2& size);

    // Where the pivot is, in screen pixels; setting it moves the element by its anchored position.
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(const glm::vec2& screenPoint);
    // A screen point relative to this element's pivot, in canvas units.
    glm::vec2 ScreenToLocalPoint(const glm::vec2& screenPoint) const;

    // The nearest Canvas on this object or above it, or null; and its scale factor (1 without).
    Canvas* GetCanvas() const;
    float ScaleFactor() const;
    // The rectangle this element is placed in, in canvas units.
    Rect ParentRect() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIRect>(*this); }

private:
    glm::vec2 PivotPoint() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace Engine

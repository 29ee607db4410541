#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {

// The root of an interface laid over the whole screen. Its content is laid out in canvas units
// on a reference resolution (1080 × 1920 by default); the scale factor maps them to the screen's
// pixels so that the layout keeps its proportions on any screen. The factor blends, in log
// space, the width ratio (match 0) and the height ratio (match 1) of screen to reference; or,
// expanding, it is the smaller of the two, so that the whole reference fits inside the screen
// in both directions whatever its shape and the canvas is never smaller than the reference.
// The screen size is the world's.
class Canvas : public Component {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Canvas() = default;
    Canvas(const Canvas& other) = default;

    const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
    // Refused with a warning unless both sides are positive.
    void SetReferenceResolution(const glm::vec2& resolution);
    float MatchWidthOrHeight() const { return _match; }
    // Clamped to 0 (follow the width) to 1 (follow the height).
    void SetMatchWidthOrHeight(float match);
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    // Drawn later (on top) the higher it is.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    glm::vec2 ScreenSize() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units: the screen size over the scale factor.
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

protected:
    // Kept in the world's EnabledCanvases while active and enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _referenceResolution = DefaultReferenceResolution;
    float _match = 0.5f;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    int _sortingOrder = 0;
};

}  // namespace Engine

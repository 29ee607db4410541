#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/Alignment.h"

namespace Engine {

class Transform;
class UIRect;

// Space kept free inside a layout group's rectangle, in canvas units.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Lines up the UIRects of its object's active children, in sibling order, left to right
// (horizontal) or top to bottom (vertical), with Spacing between them and Padding inside its own
// UIRect; the line as a whole, and each child across it, sit by the child alignment. It lays
// them out every late update, and at once on Rebuild().
//
// Each laid-out child is pinned to the group's upper-left corner (its anchors) at its current
// size. With ControlChildSize a child carrying a Text takes the text's preferred length along
// the line; with FitContent the group's own length along the line becomes the padding plus
// the children plus the spacing. Child groups are laid out first, so their fitted sizes count.
// A late update in which nothing the layout reads has changed (the children, their rectangles
// and texts, its own rectangle) leaves everything where the last layout put it.
class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    explicit LayoutGroup(Direction direction = Direction::Horizontal) : _direction(direction) {}
    LayoutGroup(const LayoutGroup& other)
        : Component(other),
          _direction(other._direction),
          _spacing(other._spacing),
          _padding(other._padding),
          _childAlignment(other._childAlignment),
          _controlChildSize(other._controlChildSize),
          _fitContent(other._fitContent) {}

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) {
        _direction = direction;
        _laidOut = false;
    }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        _laidOut = false;
    }
    const LayoutPadding& Padding() const { return _padding; }
    void SetPadding(const LayoutPadding& padding) {
        _padding = padding;
        _laidOut = false;
    }
    Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment) {
        _childAlignment = alignment;
        _laidOut = false;
    }
    bool ControlChildSize() const { return _controlChildSize; }
    void SetControlChildSize(bool control) {
        _controlChildSize = control;
        _laidOut = false;
    }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) {
        _fitContent = fit;
        _laidOut = false;
    }

    // Lays the children out now. Without a UIRect on its object it does nothing (one warning).
    void Rebuild();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutGroup>(*this); }

protected:
    void OnLateUpdate() override { RebuildIfChanged(); }

private:
    // What the layout reads of one child, and of the group.
    struct ChildInputs {
        const Transform* transform = nullptr;
        bool active = false;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        std::string text;  // with ControlChildSize, the child's text and its size
        float fontSize = 0.0f;
        bool operator==(const ChildInputs&) const = default;
    };
    struct Inputs {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
        glm::vec2 parentSize{0.0f};  // only when its anchors stretch it with its parent
        std::vector<ChildInputs> children;
        bool operator==(const Inputs&) const = default;
    };
    // Lays the children out unless nothing it reads changed since the last time.
    void RebuildIfChanged();
    // False without a UIRect on its object. Child groups are brought up to date on the way.
    bool ReadInputs(Inputs& inputs);

    Direction _direction;
    float _spacing = 0.0f;
    LayoutPadding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    bool _controlChildSize = false;
    bool _fitContent = false;
    bool _reportedMissingRect = false;
    bool _laidOut = false;  // _inputs hold what the last layout left
    Inputs _inputs;
    Inputs _scratch;
};

}  // namespace Engine

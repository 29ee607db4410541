#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class Canvas;
}

namespace Game::UI {

// Keeps the whole reference resolution of the canvas on its object inside the screen, at any
// aspect ratio and after every resize: on a screen narrower than the reference (a tall phone)
// the canvas follows the screen's width, on a wider one (a tablet, landscape) its height. The
// canvas is then never smaller than the reference in either direction, so a layout that fits
// the reference, with each element anchored to its own corner or edge, fits every screen.
class CanvasFit : public Engine::Component {
public:
    // 0 to follow the width, 1 to follow the height, for a screen of this size.
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CanvasFit>(*this); }

protected:
    void OnCreate() override;
    void OnEnable() override { Fit(); }
    // Every frame: a window resized live refits at once.
    void OnUpdate() override { Fit(); }

private:
    void Fit();

    Engine::Canvas* _canvas = nullptr;
};

}  // namespace Game::UI

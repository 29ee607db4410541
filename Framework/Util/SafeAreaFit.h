#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class UIRect;
}

namespace Ostrel {

// Keeps the rectangle of its object on the screen's safe area, so that what is anchored to its
// edges keeps clear of a notch, rounded corners and a phone's system bars: its anchors are the
// safe area as a share of the screen, with no size delta or offset. Meant for a child of a
// canvas, whose rectangle is the whole screen. It follows the screen every frame (a phone turned
// round, a browser's window resized).
class SafeAreaFit : public Engine::Component {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SafeAreaFit>(*this); }

protected:
    void OnCreate() override;
    void OnEnable() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    void Fit();

    Engine::UIRect* _rect = nullptr;
};

}  // namespace Ostrel

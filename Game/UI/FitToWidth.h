#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class VirtualCamera;
}

namespace Game::Util {

// Sets the orthographic size of the camera rig view on its object, once before the first
// frame, so that exactly _desiredScreenWidth world units span the screen's width. A later
// change of the screen size does not refit it. It needs a VirtualCamera on its object.
class FitToWidth : public Engine::Component {
public:
    // Scene data.
    float _desiredScreenWidth = 8.0f;  // world units

    FitToWidth() = default;
    // Copies the scene data; the rig is taken afresh.
    FitToWidth(const FitToWidth& other) : Component(other), _desiredScreenWidth(other._desiredScreenWidth) {}

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FitToWidth>(*this); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::VirtualCamera* _camera = nullptr;
};

}  // namespace Game::Util

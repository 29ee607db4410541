#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class Camera;
}

namespace Game::Util {

// Turns its object every late update so that its front faces the camera that draws it: its
// forward axis points from the camera to the object, its up axis follows the camera's up.
// The camera is the first enabled one whose culling mask holds the object's layer; when that
// camera is disabled or destroyed, the billboard looks for another one and holds still for that
// frame.
class Billboard : public Engine::Component {
public:
    Billboard() = default;
    Billboard(const Billboard& other) = default;

    Engine::Camera* RenderCamera() const { return _renderCamera; }
    void SetRenderCamera(Engine::Camera* camera) { _renderCamera = camera; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Billboard>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Engine::Camera* FindRenderCamera() const;
    bool IsRenderCameraEnabled() const;

    Engine::Camera* _renderCamera = nullptr;
};

}  // namespace Game::Util

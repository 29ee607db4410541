#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {
class VirtualCamera;
}

namespace Game::UI {

// Keeps what a perspective view of the camera rig frames across screens of any shape. The view's
// field of view (vertical, as set in the scene) is its framing on a screen of the reference
// aspect ratio; on a narrower screen (a taller phone) the field of view opens so that the
// view's width stays the same, and on a wider one (landscape) it stays as it is, which keeps the
// height and shows more at the sides. It refits every frame, so a window resized live keeps
// the lanes in view. It needs a VirtualCamera on its object.
class FitViewToAspect : public Engine::Component {
public:
    // Scene data: width over height of the screen the view was framed on.
    float _referenceAspect = 9.0f / 16.0f;

    // The vertical field of view that shows, at `aspect`, what `designFieldOfView` shows at
    // `referenceAspect`; in degrees.
    static float FieldOfViewFor(float designFieldOfView, float referenceAspect, float aspect);

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FitViewToAspect>(*this); }

protected:
    void OnCreate() override;
    // Takes the view's field of view as the scene set it, before the first frame.
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::VirtualCamera* _camera = nullptr;
    float _designFieldOfView = 0.0f;  // the view's own, taken once
};

}  // namespace Game::UI

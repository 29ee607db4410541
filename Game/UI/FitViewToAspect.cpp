/*
 * Widens a camera's vertical field of view on screens narrower than the reference. OnCreate finds
 * the camera, OnStart records its field of view, and OnUpdate works from that record rather than
 * from the camera's current value, so the widening does not build up from frame to frame.
 */
#include "Game/UI/FitViewToAspect.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Game::UI {

// For 60 degrees, a reference of 0.5625 and an aspect of 0.45, tan 30 is 0.577, times 1.25 is
// 0.722, which gives about 71.6 degrees.
float FitViewToAspect::FieldOfViewFor(float designFieldOfView, float referenceAspect, float aspect) {
    if (aspect <= 0.0f || aspect >= referenceAspect) return designFieldOfView;
    // The same horizontal half-angle on a narrower screen needs a taller vertical one.
    const float halfHeight = std::tan(glm::radians(designFieldOfView) * 0.5f) * referenceAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

void FitViewToAspect::OnCreate() {
    _camera = GetGameObject().GetComponent<Engine::VirtualCamera>();
    if (!_camera) {
        Engine::Log::Warning("FitViewToAspect on '" + GetGameObject().Name() + "' has no VirtualCamera on its object");
    }
}

void FitViewToAspect::OnStart() {
    if (_camera) _designFieldOfView = _camera->FieldOfView();
}

void FitViewToAspect::OnUpdate() {
    if (!_camera) return;
    const Engine::Screen& screen = GetWorld().GetScreen();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    _camera->SetFieldOfView(FieldOfViewFor(_designFieldOfView, _referenceAspect, aspect));
}

}  // namespace Game::UI

/*
 * Finds the camera at creation and sizes its view at start; without a camera it logs a warning and
 * start does nothing.
 */
#include "Game/UI/FitToWidth.h"

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Game::Util {

void FitToWidth::OnCreate() {
    _camera = GetGameObject().GetComponent<Engine::VirtualCamera>();
    if (!_camera) {
        Engine::Log::Warning("FitToWidth on '" + GetGameObject().Name() + "' has no VirtualCamera on its object");
    }
}

void FitToWidth::OnStart() {
    if (!_camera) return;
    // On 1080 x 1920 pixels with a desired width of 8, the size is 8 / 1080 * 0.5 * 1920, about
    // 7.11.
    const Engine::Screen& screen = GetWorld().GetScreen();
    const float screenWidth = static_cast<float>(screen.Width());
    const float screenHeight = static_cast<float>(screen.Height());
    // The orthographic size is half the view's height.
    _camera->SetOrthographicSize(_desiredScreenWidth / screenWidth * 0.5f * screenHeight);
}

}  // namespace Game::Util

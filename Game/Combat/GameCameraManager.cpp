/*
 * Switches views by activating one virtual camera's game object and deactivating the one switched
 * to before. OnCreate builds the lookup that SwitchCamera searches, so it has to run first.
 */
#include "Game/Combat/GameCameraManager.h"

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"

namespace Game {

void GameCameraManager::OnCreate() {
    _cameraDictionary.clear();
    for (const GameCameraDictionaryEntry& entry : _virtualCameras) {
        // emplace keeps the first entry of a type, so the camera of a later duplicate is switched
        // off here even if its type is the default.
        const bool added = _cameraDictionary.emplace(entry.cameraType, entry.virtualCameraObject).second;
        entry.virtualCameraObject->GetGameObject().SetActive(added && entry.cameraType == _defaultActiveCamera);
    }
}

void GameCameraManager::SwitchCamera(CameraType cameraType) {
    auto it = _cameraDictionary.find(cameraType);
    if (it == _cameraDictionary.end() || it->second == _currentActiveCamera) return;
    // On before off, so the two views overlap instead of leaving a gap.
    it->second->GetGameObject().SetActive(true);
    if (_currentActiveCamera) _currentActiveCamera->GetGameObject().SetActive(false);
    _currentActiveCamera = it->second;
}

void GameCameraManager::SwitchCamera(CameraType cameraType, Engine::Transform* followTransform) {
    SwitchCamera(cameraType);
    if (!_currentActiveCamera) return;
    _currentActiveCamera->SetLookAt(followTransform);
    _currentActiveCamera->SetFollow(followTransform);
}

}  // namespace Game

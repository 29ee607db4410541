/*
 * Keeps an object turned to the camera that draws it. The camera is cached, checked against the
 * world's camera list on each late update, and searched for again once it drops out.
 */
#include "Game/UI/Billboard.h"

#include <algorithm>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/LookRotation.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"

namespace Game::Util {

// The copied pointer is passed through the clone map, so a camera cloned along with the billboard
// can replace the original.
void Billboard::OnCloned(const Engine::CloneMap& map) { _renderCamera = map.Remap(_renderCamera); }

void Billboard::OnCreate() { _renderCamera = FindRenderCamera(); }

void Billboard::OnLateUpdate() {
    if (!IsRenderCameraEnabled()) {
        _renderCamera = FindRenderCamera();
        return;
    }
    const Engine::Transform& camera = _renderCamera->GetTransform();
    Engine::Transform& self = GetTransform();
    // With the camera at z = -10 and the object at the origin, the direction is (0, 0, 10), away
    // from the camera.
    self.SetRotation(Engine::LookRotation(self.Position() - camera.Position(), camera.UpAxis()));
}

Engine::Camera* Billboard::FindRenderCamera() const {
    const int layer = GetGameObject().Layer();
    for (Engine::Camera* camera : Engine::Camera::AllCameras(GetWorld())) {
        if (camera->SeesLayer(layer)) return camera;
    }
    return nullptr;
}

bool Billboard::IsRenderCameraEnabled() const {
    // Compared by address only: a destroyed camera is never dereferenced.
    if (!_renderCamera) return false;
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllCameras(GetWorld());
    return std::find(cameras.begin(), cameras.end(), _renderCamera) != cameras.end();
}

}  // namespace Game::Util

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class VirtualCamera;
}

namespace Game {

// The game's views, one virtual camera each; the default view's camera is on at start, and
// SwitchCamera turns another on (and the last one switched to off).
class GameCameraManager : public Engine::Component {
public:
    enum class CameraType : std::int32_t { Pregame = 0, Game = 1, Goal = 2 };

    struct GameCameraDictionaryEntry {
        CameraType cameraType;
        Engine::VirtualCamera* virtualCameraObject;
    };

    // Scene data.
    std::vector<GameCameraDictionaryEntry> _virtualCameras;
    CameraType _defaultActiveCamera = CameraType::Pregame;

    void SwitchCamera(CameraType cameraType);
    void SwitchCamera(CameraType cameraType, Engine::Transform* followTransform);
    Engine::VirtualCamera* CurrentActiveCamera() const { return _currentActiveCamera; }

protected:
    void OnCreate() override;

private:
    std::map<CameraType, Engine::VirtualCamera*> _cameraDictionary;
    Engine::VirtualCamera* _currentActiveCamera = nullptr;
};

}  // namespace Game

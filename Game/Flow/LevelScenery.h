#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class Camera;
class MeshRenderer;
}  // namespace Engine

namespace Game {

namespace Data {
struct SceneryBandData;
}

class GameManager;

// Dresses the scene for the band of the level being played (GameParameter::SceneryBand): the
// colours of the ground, the lanes and the sky, and the shape and colour of the props beside the
// lanes. It puts them on after the updates of the frame in which the level starts, so the first
// frame drawn already wears the level's band.
class LevelScenery : public Engine::Component {
public:
    // Scene values.
    GameManager* _gameManager = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::MeshRenderer* _ground = nullptr;
    std::vector<Engine::MeshRenderer*> _lanes;
    std::vector<Engine::MeshRenderer*> _props;

    // The band worn now; null before the level is known.
    const Data::SceneryBandData* Band() const { return _band; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LevelScenery>(*this); }

protected:
    void OnLateUpdate() override;

private:
    void Wear(const Data::SceneryBandData& band);

    const Data::SceneryBandData* _band = nullptr;
};

}  // namespace Game

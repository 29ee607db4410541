#include "Game/Flow/LevelScenery.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameManager.h"

namespace Game {

// Once, for the level the scene was loaded for: at a level's end the model already counts the
// next level, and the scenery stays the one played until the next scene.
void LevelScenery::OnLateUpdate() {
    const GameModel* model = _gameManager ? _gameManager->ModelOrNull() : nullptr;
    if (_band || !model) return;
    Wear(Data::GameParameter::Of(GetWorld()).SceneryBand(model->LevelIndex()));
}

void LevelScenery::Wear(const Data::SceneryBandData& band) {
    _band = &band;
    constexpr std::string_view Colour = Engine::MeshRenderer::BaseColorProperty;
    if (_ground) _ground->SetColorOverride(Colour, band.ground);
    for (Engine::MeshRenderer* lane : _lanes) lane->SetColorOverride(Colour, band.lane);
    for (Engine::MeshRenderer* prop : _props) {
        prop->SetMesh(band.propMesh);
        prop->SetColorOverride(Colour, band.props);
    }
    if (_camera) _camera->SetClearColor(band.sky);
}

}  // namespace Game

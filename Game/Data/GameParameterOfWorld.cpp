#include "Game/Data/GameParameter.h"

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Game/Data/GameParameterReader.h"

namespace Game::Data {

// How a run's design data reaches its world: loaded once by the App and handed over, or loaded
// by the world itself on first use. Apart from the parameters' queries, which need no world.

std::unique_ptr<GameParameter> GameParameter::Load(const Engine::Assets& assets, std::string* error) {
    return GameParameterReader::LoadAsset(assets, error);
}

const GameParameter& GameParameter::Of(Engine::World& world) { return world.System<GameParameter>(); }

void GameParameter::CopyTo(Engine::World& world) const { world.AddSystem(std::make_unique<GameParameter>(*this)); }

GameParameter::GameParameter(Engine::World& world) {
    std::string error;
    if (std::unique_ptr<GameParameter> loaded = Load(world.GetAssets(), &error)) {
        *this = std::move(*loaded);
    } else {
        Engine::Log::Error(fmt::format("{} (the game has no levels to play)", error));
    }
}

}  // namespace Game::Data

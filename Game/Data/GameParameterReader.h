#pragma once

#include <memory>
#include <string>

#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"

namespace Game::Data {

// Builds the game parameters from the JSON of their asset and checks every field a designer
// can get wrong: missing keys, wrong types, negative intervals, enemies without health, spawn
// entries naming no enemy template, an empty level list and levels without enemies (a level
// without enemies could never end).
class GameParameterReader {
public:
    GameParameterReader() = delete;

    // The parameters, or null with the first fault in error, e.g.
    // "GameParameter.json: levels[3].enemies[0].baseHealth: must be a positive integer".
    static std::unique_ptr<GameParameter> Read(const Engine::Json& json, std::string* error);

    // Loads the asset through the engine's asset folder and reads it; null with one message
    // (missing file, bad JSON or the first faulty field) in error.
    static std::unique_ptr<GameParameter> LoadAsset(std::string* error);
};

}  // namespace Game::Data

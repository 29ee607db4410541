#pragma once

#include <memory>
#include <string>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"

namespace Game::Data {

// Builds the game parameters from the JSON of their asset and checks every field a designer
// can get wrong: missing keys, wrong types, every number against the range play can handle
// (stated in the message: "must be a number from 5 to 1000 metres"), spawn entries naming no
// enemy template, an empty level list, and levels that could never end or take hours to (no
// enemies, or enemies spread over more than three hours). A level may carry "breather": true,
// a mark for the balance report that play ignores; it must be a boolean when present.
class GameParameterReader {
public:
    GameParameterReader() = delete;

    // The parameters, or null with the first fault in error, e.g.
    // "GameParameter.json: levels[3].enemies[0].baseHealth: must be a positive integer".
    static std::unique_ptr<GameParameter> Read(const Engine::Json& json, std::string* error);

    // Loads the asset from the assets and reads it; null with one message
    // (missing, unreadable or too large file, bad JSON with its line, or the first faulty field)
    // in error. A file over GameParameter::MaxFileBytes is refused before it is read.
    static std::unique_ptr<GameParameter> LoadAsset(const Engine::Assets& assets, std::string* error);
};

}  // namespace Game::Data

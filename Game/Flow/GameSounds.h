#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Sound/SoundData.h"

namespace Engine {
class AudioClip;
}

namespace Game {

// The game's sounds, made in code with the tone synthesiser and shipped as files, and the list of
// them that the audio manager plays from. Every sound of the game is named here and nowhere else.
class GameSounds {
public:
    static constexpr const char* Shoot = "shoot";                   // a cannon fires
    static constexpr const char* Hit = "hit";                       // a bullet hits an enemy
    static constexpr const char* Kill = "kill";                     // a lethal hit
    static constexpr const char* Through = "through";               // an enemy got through
    static constexpr const char* LevelComplete = "level_complete";  // the level is over
    static constexpr const char* Music = "bgm";                     // the background tune, looping

    // Every clip by name as the game plays it: Load of the program's own assets folder's "Sounds"
    // (Assets::DefaultRoot), on the first call, shared by every world from then on.
    static const std::map<std::string, std::shared_ptr<const Engine::AudioClip>>& Clips();
    // Every clip by name from its file in the folder, "<name>.wav" or else "<name>.ogg" (the web
    // build's), or the synthesiser's sound where neither is there or the file does not load (said
    // in the log).
    static std::map<std::string, std::shared_ptr<const Engine::AudioClip>> Load(const std::filesystem::path& folder);
    // Every clip by name as the synthesiser makes it now: what the shipped files are made from.
    static std::map<std::string, std::shared_ptr<const Engine::AudioClip>> Synthesise();
    // The audio manager's list: each clip with its volume, pitch and loop flag.
    static std::vector<SoundData> List();
};

}  // namespace Game

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/WorldSystem.h"
#include "Game/Data/GameData.h"

namespace Engine {
class World;
}

namespace Game::Data {

// Where each game scene takes the player's progress from and where its saves go, for as long as
// the world lives. A scene normally reads the progress file afresh; when the last save failed
// (a full disk, a read-only folder) the file is stale, so the next scene gets the progress kept
// in memory instead and the next save tries the file again. An unreadable progress file that
// could not be moved aside is never saved over: play goes on from fresh progress in memory.
class ProgressStore : public Engine::WorldSystem {
public:
    // Removes what saves interrupted by a killed process left behind.
    explicit ProgressStore(Engine::World& world);
    static ProgressStore& Of(Engine::World& world);

    // The progress a new scene plays from.
    GameData Load();
    // The next Load gives the progress with the level set to this index (from 0), once: a run
    // that starts at a chosen level and saves its play from there as usual.
    void StartAtLevel(std::int32_t levelIndex) { _startLevel = levelIndex; }
    // Saves the record, or keeps it in memory when that fails; says whether it reached the file.
    bool Save(const GameData& data);

    // Saves that did not reach the file, over the world's life.
    int FailedSaves() const { return _failedSaves; }
    // Whether the file holds less than the player has played.
    bool HasUnsavedProgress() const { return _unsaved.has_value(); }
    // A short line for the player about saving, raised once for each stretch of failed saves:
    // what went wrong and what the game does about it.
    struct Notice {
        std::string_view text;
        double age = 0.0;  // seconds since it was first asked for
    };
    // The line while it is to be shown: from the first time it is asked for at `now` until
    // `lasts` seconds later, across scene loads. Nothing while saves work.
    std::optional<Notice> CurrentNotice(double now, double lasts);

private:
    GameData LoadSaved();

    Engine::World& _world;  // a fresh record comes from its design data
    Util::SaveDataUtil _files;  // in the world's data folder
    std::optional<GameData> _unsaved;
    std::optional<std::int32_t> _startLevel;
    // An unreadable file stays in place: saving would destroy what may still be recovered.
    bool _fileStuck = false;
    int _failedSaves = 0;
    std::optional<std::string> _notice;
    std::optional<double> _noticeSince;
};

}  // namespace Game::Data

/*
 * Decides whether a scene plays from the progress file or from a copy in memory. A failed save or
 * a stuck file fills _unsaved, which Load then prefers, and only a save that reaches the file
 * clears it.
 */
#include "Game/Data/ProgressStore.h"

#include <utility>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/SaveDataUtil.h"

namespace Game::Data {

namespace {

constexpr const char* SaveFailedNotice = "Progress could not be saved - retrying next level";

}  // namespace

ProgressStore::ProgressStore(Engine::World& world) : _world(world), _files(world.DataFolder()) {
    _files.RemoveStaleTemporaryFiles(GameData::Path);
}

ProgressStore& ProgressStore::Of(Engine::World& world) { return world.System<ProgressStore>(); }

GameData ProgressStore::Load() {
    GameData data = LoadSaved();
    // The exchange empties the request as it is read; the level changes only in the returned copy,
    // not in _unsaved.
    if (_startLevel) data.level = *std::exchange(_startLevel, std::nullopt);
    return data;
}

GameData ProgressStore::LoadSaved() {
    if (_unsaved) return *_unsaved;
    Util::SavedFileState state = Util::SavedFileState::Missing;
    GameData data = GameData::Load(_files, GameParameter::Of(_world), &state);
    if (state == Util::SavedFileState::StuckInPlace) {
        // Nothing resets this flag, so Save skips the file from here on. With _unsaved set, later
        // loads return early and never repeat this report.
        _fileStuck = true;
        _unsaved = data;
        _notice = "Unreadable save kept as it is - this game is not saved";
        Engine::Log::Error(fmt::format(
            "Progress: '{}' is unreadable and could not be moved aside; play goes on from fresh progress in memory "
            "and nothing is saved over the file until it is moved away",
            GameData::Path));
    }
    return data;
}

bool ProgressStore::Save(const GameData& data) {
    const bool saved = !_fileStuck && data.Save(_files);
    if (saved) {
        _unsaved.reset();
        return true;
    }
    // Later failures of a stretch find _unsaved set, so an expired notice is not raised again.
    if (!_unsaved && !_notice) {
        _notice = SaveFailedNotice;
        _noticeSince.reset();
    }
    _unsaved = data;
    ++_failedSaves;
    return false;
}

std::optional<ProgressStore::Notice> ProgressStore::CurrentNotice(double now, double lasts) {
    if (!_notice) return std::nullopt;
    if (!_noticeSince) _noticeSince = now;
    const double age = now - *_noticeSince;
    // First asked for at 10 with lasts 3, the line shows at 12 (age 2) and is dropped at 13. The
    // text views _notice, so it must not outlive it.
    if (age < lasts) return Notice{*_notice, age};
    _notice.reset();
    _noticeSince.reset();
    return std::nullopt;
}

}  // namespace Game::Data

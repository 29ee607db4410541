#pragma once

#include "Engine/Storage/DataDirectory.h"
#include "Game/Data/SaveDataUtil.h"

namespace Testing {

// The saved files of the data folder that the test's worlds use by default (a TempDataDirectory's).
inline Game::Util::SaveDataUtil SavedFiles() { return Game::Util::SaveDataUtil(Engine::DataDirectory::Path()); }

}  // namespace Testing

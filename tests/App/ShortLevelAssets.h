#pragma once

#include <optional>
#include <stdexcept>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"

namespace AppTesting {

// The shipped design data with its level list cut to one short level: a single weak enemy in
// the right lane, soon after the start. Read by the engine while this lives.
class ShortLevelAssets {
public:
    ShortLevelAssets() : _folder(ShortLevel()) {}

private:
    static Engine::Json ShortLevel() {
        std::optional<Engine::Json> parameter = Engine::Assets::LoadJson(Game::Data::GameParameter::AssetPath);
        if (!parameter) throw std::runtime_error("the shipped GameParameter asset does not load");
        (*parameter)["levels"] = Engine::Json::array(
            {{{"spawnInterval", 1.0},
              {"enemies", {{{"prefab", "Scout"}, {"interval", 0.2}, {"baseHealth", 1}, {"isRightLane", true}}}}}});
        return *parameter;
    }

    DataTesting::ScopedAssetFolder _folder;
};

}  // namespace AppTesting

#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"

namespace AppTesting {

// The shipped design data with its level list cut to one short level: a single weak enemy in
// the right lane, soon after the start. Read by the engine while this lives. With the shipped
// assets around it, the product's ad keys among them, the framework's ads and attribution run.
class ShortLevelAssets {
public:
    enum class Around { Nothing, ShippedAssets };

    explicit ShortLevelAssets(Around around = Around::Nothing) : _folder(ShortLevel()) {
        if (around == Around::ShippedAssets) {
            // GameParameter.json, written already, stays the short one.
            using Copy = std::filesystem::copy_options;
            std::filesystem::copy(DataTesting::SourceAssetsFolder(), _folder.Path(), Copy::recursive | Copy::skip_existing);
        }
    }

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

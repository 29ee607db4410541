#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "App/Options.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/DataTestAssets.h"

namespace AppTesting {

// The shipped design data with its level list cut to one short level: a single weak enemy in
// the right lane, soon after the start, in a folder of its own that a run reads when its options
// name it (Use). With the shipped assets around it, the framework's ads and attribution run.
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

    // The run of these options reads its assets here.
    void Use(App::Options& options) const { options.assetsDir = _folder.Path().string(); }

private:
    static Engine::Json ShortLevel() {
        std::optional<Engine::Json> parameter = Engine::Assets().LoadJson(Game::Data::GameParameter::AssetPath);
        if (!parameter) throw std::runtime_error("the shipped GameParameter asset does not load");
        (*parameter)["levels"] = Engine::Json::array(
            {{{"spawnInterval", 1.0},
              {"enemies", {{{"prefab", "Scout"}, {"interval", 0.2}, {"baseHealth", 1}, {"isRightLane", true}}}}}});
        return *parameter;
    }

    DataTesting::ScopedAssetFolder _folder;
};

}  // namespace AppTesting

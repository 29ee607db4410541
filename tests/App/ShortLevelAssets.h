#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"

namespace AppTesting {

// The shipped design data with its level list cut to one short level: a single weak enemy in
// the right lane, soon after the start. Read by the engine while this lives.
class ShortLevelAssets {
public:
    ShortLevelAssets() {
        std::optional<Engine::Json> parameter = Engine::Assets::LoadJson(Game::Data::GameParameter::AssetPath);
        if (!parameter) throw std::runtime_error("the shipped GameParameter asset does not load");
        (*parameter)["levels"] = Engine::Json::array(
            {{{"spawnInterval", 1.0},
              {"enemies", {{{"prefab", "Scout"}, {"interval", 0.2}, {"baseHealth", 1}, {"isRightLane", true}}}}}});

        std::string pattern = (std::filesystem::temp_directory_path() / "brackwall-app-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(std::string("could not create an assets folder: ") + std::strerror(errno));
        }
        _path = pattern;
        std::ofstream(_path / Game::Data::GameParameter::FileName, std::ios::binary | std::ios::trunc)
            << parameter->dump(2);
        Engine::Assets::SetRoot(_path);
        Game::Data::GameParameter::Reset();
    }
    ShortLevelAssets(const ShortLevelAssets&) = delete;
    ShortLevelAssets& operator=(const ShortLevelAssets&) = delete;
    ~ShortLevelAssets() {
        Game::Data::GameParameter::Reset();
        Engine::Assets::ClearRoot();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::filesystem::path _path;
};

}  // namespace AppTesting

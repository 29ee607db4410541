#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/TempDataDirectory.h"

namespace DataTesting {

// A milestone table of one entry: at step 4, Power goes up two levels.
inline Engine::Json OneMilestone() {
    return Engine::Json{{"datas",
                         {{{"requiredStep", 4},
                           {"sprite", "thumb"},
                           {"bgSprite", "back"},
                           {"stats", {{{"type", "Power"}, {"level", 2}, {"loopModifier", 1}}}}}}}};
}

// A small, complete parameter asset whose values the data tests know:
//   - three levels with 2, 10 and 5 enemies (so a level can be told by its enemy count);
//   - the new-game template starts with 120 money and stat levels 1, 2, 3, 4;
//   - Income grows 50 % a level (100, 150, 225 ...) and costs 50, 75, 100 ...
inline Engine::Json SmallGameParameter() {
    const auto enemies = [](int count) {
        Engine::Json list = Engine::Json::array();
        for (int i = 0; i < count; ++i) {
            list.push_back({{"prefab", i % 2 ? "Big" : "Small"},
                            {"interval", i == 0 ? 1.0 : 0.5},
                            {"baseHealth", 10 + i},
                            {"isRightLane", i % 2 == 1}});
        }
        return list;
    };
    const auto growth = [](int base, int coef, int max, int cost, int increment) {
        return Engine::Json{{"baseValue", base}, {"growthCoef", coef}, {"maxValue", max},
                            {"baseCost", cost}, {"costIncrementPerLevel", increment}};
    };
    return Engine::Json{
        {"newGameData", {{"money", 120}, {"fireRateLevel", 1}, {"lengthLevel", 2}, {"powerLevel", 3}, {"incomeLevel", 4}}},
        {"templates",
         {{"enemies",
           {{{"name", "Small"}, {"bodySize", {1, 1, 1}}, {"color", {0.2, 0.8, 0.2, 1}}, {"healthLabelOffset", 0.5}},
            {{"name", "Big"}, {"bodySize", {2, 3, 2}}, {"color", {0.8, 0.2, 0.2, 1}}, {"healthLabelOffset", 0.75}}}},
          {"bullet", {{"power", 10}, {"speed", 100}}}}},
        {"levels",
         {{{"spawnInterval", 1.0}, {"enemies", enemies(2)}},
          {{"spawnInterval", 1.0}, {"enemies", enemies(10)}},
          {{"enemies", enemies(5)}}}},
        {"enemySpawnDistance", 40},
        {"powerUpDisplayDatas",
         {{{"type", "Power"}, {"name", "Power"}, {"icon", "icon_power"}},
          {{"type", "Income"}, {"name", "Income"}, {"icon", "icon_income"}},
          {{"type", "Income"}, {"name", "Second income"}, {"icon", "unused"}}}},
        {"baseFireRateValues", growth(100, 110, 300, 10, 1)},
        {"basePowerValues", growth(100, 125, 1000, 20, 2)},
        {"baseLengthValues", growth(50, 100, 50, 30, 3)},
        {"baseIncomeValues", growth(100, 150, 1000, 50, 25)},
        {"milestoneBenefits", OneMilestone()},
        {"feverDuration", 4.5},
    };
}

// A temporary assets folder holding the design data the test writes, removed after: a test
// hands it to its world (World::SetAssetsFolder) or reads it through Assets().
class ScopedAssetFolder {
public:
    ScopedAssetFolder() : _path(Testing::MakeTemporaryFolder("brackwall-assets")) {}
    explicit ScopedAssetFolder(const Engine::Json& gameParameter) : ScopedAssetFolder() {
        WriteGameParameter(gameParameter.dump(2));
    }
    ScopedAssetFolder(const ScopedAssetFolder&) = delete;
    ScopedAssetFolder& operator=(const ScopedAssetFolder&) = delete;
    ~ScopedAssetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }
    Engine::Assets Assets() const { return Engine::Assets(_path); }

    void WriteGameParameter(std::string_view text) const {
        std::ofstream(_path / "GameParameter.json", std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path _path;
};

// The folder of the shipped assets, as the test runner sets it.
inline std::filesystem::path SourceAssetsFolder() {
    const char* folder = std::getenv("BRACKWALL_ASSETS_DIR");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace DataTesting

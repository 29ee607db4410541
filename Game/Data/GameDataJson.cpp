#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "Engine/Storage/FloatText.h"
#include "Game/Data/GameData.h"

namespace Game::Data {

namespace {

// Reads a count that play can reach: a whole number from 0 to the field's largest value. Play
// never makes a count negative (money is never spent below 0, levels and stages only go up and
// stop at the largest value), so a negative one means the file is not what the game wrote.
// Unlike a plain conversion it refuses fractions and values out of range instead of cutting
// them down to something else.
template <class Integer>
void ReadCountField(const Engine::Json& json, const char* key, Integer& field) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    const bool fits = (found->is_number_unsigned() && found->template get<std::uint64_t>() <=
                                                           static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()));
    if (!fits) {
        throw Engine::JsonFieldError(key, fmt::format("must be a whole number from 0 to {}, found {}",
                                                      std::numeric_limits<Integer>::max(), found->dump()));
    }
    field = found->template get<Integer>();
}

// Reads a number of seconds played: 0 or more, and one a float can hold.
void ReadSecondsField(const Engine::Json& json, const char* key, float& field) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    const double value = found->is_number() ? found->get<double>() : std::nan("");
    if (!(value >= 0.0 && value <= static_cast<double>(std::numeric_limits<float>::max()))) {
        throw Engine::JsonFieldError(key, fmt::format("must be a number of seconds, 0 or more, found {}", found->dump()));
    }
    field = static_cast<float>(value);
}

// The float as the shortest decimal that reads back as the same float, so 0.1f is written as
// 0.1 rather than 0.10000000149011612. A value that is not finite is written as 0.
double ToWrittenNumber(float value) {
    return std::isfinite(value) ? Engine::ShortestDouble(value) : 0.0;
}

}  // namespace

void to_json(Engine::Json& json, const GameData& data) {
    json = Engine::Json{
        {"money", data.money},
        {"level", data.level},
        {"fireRateLevel", data.fireRateLevel},
        {"lengthLevel", data.lengthLevel},
        {"powerLevel", data.powerLevel},
        {"incomeLevel", data.incomeLevel},
        {"clearCount", data.clearCount},
        {"milestoneIndex", data.milestoneIndex},
        {"milestoneStep", data.milestoneStep},
        {"totalPlayTime", ToWrittenNumber(data.totalPlayTime)},
    };
}

void from_json(const Engine::Json& json, GameData& data) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string("a saved record must be an object, found ") + json.type_name());
    }
    data = GameData{};
    ReadCountField(json, "money", data.money);
    ReadCountField(json, "level", data.level);
    // Older saves kept the fire-rate level under its former name.
    if (json.contains("fireRateLevel")) {
        ReadCountField(json, "fireRateLevel", data.fireRateLevel);
    } else {
        ReadCountField(json, "healthLevel", data.fireRateLevel);
    }
    ReadCountField(json, "lengthLevel", data.lengthLevel);
    ReadCountField(json, "powerLevel", data.powerLevel);
    ReadCountField(json, "incomeLevel", data.incomeLevel);
    ReadCountField(json, "clearCount", data.clearCount);
    ReadCountField(json, "milestoneIndex", data.milestoneIndex);
    ReadCountField(json, "milestoneStep", data.milestoneStep);
    ReadSecondsField(json, "totalPlayTime", data.totalPlayTime);
}

}  // namespace Game::Data

#include "Game/Util/GameUtil.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Game::Util {

namespace {

// Unit suffixes by the number of factors of 1000 taken out of an amount.
constexpr std::string_view CurrencyIdentifiers[] = {
    "", "K", "M", "B", "T", "Q", "Sx", "Sp", "O", "N", "D",
};

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), in single precision.
float RoundHalfToEven(float value) { return std::nearbyint(value); }

// The shortest text that reads back as the same float, without trailing zeros or separators.
std::string AmountText(float value) {
    // Rounding a small negative amount gives -0, which must read as plain 0.
    if (value == 0.0f) value = 0.0f;
    return fmt::format("{}", value);
}

}  // namespace

std::int32_t GameUtil::ToLayerMask(LayerEnum layer) {
    const auto shift = static_cast<std::uint32_t>(layer) & 31u;
    return static_cast<std::int32_t>(1u << shift);
}

std::int32_t GameUtil::AddLayer(std::int32_t layerMask, LayerEnum layer) {
    return layerMask | ToLayerMask(layer);
}

std::string GameUtil::ToCurrencyString(float amount) {
    float value = RoundHalfToEven(amount);
    std::int32_t index = 0;
    // An infinite amount (or not a number) is shown as it is: dividing it never ends.
    if (std::isfinite(value)) {
        while (value > 1000.0f) {
            const float shortened = value / 1000.0f;
            if (!(shortened > 100.0f)) break;
            ++index;
            value = shortened;
        }
        const float hundredths = RoundHalfToEven(value * 100.0f);
        // Only a huge negative amount could overflow here; it keeps its whole-number value.
        if (std::isfinite(hundredths)) value = hundredths / 100.0f;
    }
    return AmountText(value) + GetCurrencyIdentifier(index);
}

std::string GameUtil::ToShortCurrencyString(float amount) {
    float value = RoundHalfToEven(amount);
    std::int32_t index = 0;
    if (std::isfinite(value)) {
        while (value >= 1000.0f) {
            value /= 1000.0f;
            ++index;
        }
        value = RoundHalfToEven(value);
    }
    return AmountText(value) + GetCurrencyIdentifier(index);
}

std::string GameUtil::GetCurrencyIdentifier(std::int32_t index) {
    if (index < 0) {
        Engine::Log::Error(fmt::format(
            "GameUtil.GetCurrencyIdentifier: the index {} is negative, no unit suffix for it", index));
        return {};
    }
    if (index < static_cast<std::int32_t>(std::size(CurrencyIdentifiers))) {
        return std::string(CurrencyIdentifiers[index]);
    }
    return fmt::format("E{}", index);
}

glm::vec2 GameUtil::GetRotated(glm::vec2 v, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace Game::Util

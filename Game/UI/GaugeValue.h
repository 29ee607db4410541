#pragma once

#include <cstdint>
#include <span>

namespace Game::UI {

// One zone of the result screen's multiplier gauge: it reaches up to `valueAbs` degrees from the
// gauge's centre and multiplies the level's money by `valueMultiplier`. Zones are listed from the
// centre outward.
struct GaugeValue {
    float valueAbs = 0.0f;
    std::int32_t valueMultiplier = 1;

    // The multiplier of the first zone reaching beyond `angle`, or `current` when none does (an
    // angle on a zone's very edge, or past the last one, keeps what was shown before).
    static std::int32_t MultiplierAt(std::span<const GaugeValue> zones, float angle, std::int32_t current) {
        for (const GaugeValue& zone : zones) {
            if (zone.valueAbs > angle) return zone.valueMultiplier;
        }
        return current;
    }
};

}  // namespace Game::UI

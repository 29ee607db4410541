/*
 * Keeps the showcases in one constant table, which callers can walk whole or search by name.
 */
#include "App/Showcases/Showcase.h"

#include <array>

namespace App::Showcases {

namespace {

constexpr std::array<Showcase, 5> List{{
    {"powerups", "the four stat buttons and an ad-reward button over your progress, with money to spend",
     BuildPowerupsShowcase},
    {"evaluation", "the score tower, the marker launched up it and the goal camera following", BuildEvaluationShowcase},
    {"result", "the result sequence: money, milestone card and benefit, multiplier gauge, reward pop-ups",
     BuildResultShowcase},
    {"settings", "the settings drawer switching the sound and the vibration", BuildSettingsShowcase},
    {"prototype", "the prototype conveyor: a finite row of rolling items sorted by swipes", BuildPrototypeShowcase},
}};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const Showcase> All() { return List; }

const Showcase* Find(std::string_view name) {
    for (const Showcase& showcase : List) {
        // The match is exact and case-sensitive. The loop goes by reference, so the address
        // returned is that of the table's own entry.
        if (showcase.name == name) return &showcase;
    }
    return nullptr;
}

}  // namespace App::Showcases

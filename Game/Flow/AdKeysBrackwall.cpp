#include "Game/Flow/AdKeysBrackwall.h"

#include <memory>

namespace Game {

AdKeysBrackwall::AdKeysBrackwall(const Engine::Assets& assets)
    : _values(Ostrel::HyperCasual::LoadAdKeyValues(assets, ConfigurationAsset)) {}

void AdKeysBrackwall::EnsureRegistered() {
    static const Ostrel::HyperCasual::AdKeys::Registration registration(
        "AdKeysBrackwall", [](const Engine::Assets& assets) { return std::make_unique<AdKeysBrackwall>(assets); });
}

namespace {

// Enters the class at start-up whenever this file is linked, before anyone asks for keys.
[[maybe_unused]] const bool registeredAtStart = (AdKeysBrackwall::EnsureRegistered(), true);

}  // namespace

}  // namespace Game

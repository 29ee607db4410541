#pragma once

#include <cstdint>

namespace Game::Data {

// The design values of the upgrade economy, for a product that turns it on (see
// Assets/Product/Product.json): what a level pays, how far the bullets reach, the score tower,
// what the shop's ad button grants and how often an interstitial may come between levels. What
// the stat levels do to play follows from the stats' growth tables (PlayStats).
struct EconomyData {
    // A cleared level pays its kills times this, times the income multiplier.
    std::int32_t moneyPerKill = 5;
    // How far a bullet flies, in metres, at the Range table's base value; it grows in proportion
    // to the Range value. Below the spawn distance the far end of the lanes is out of reach.
    float bulletReachAtBaseRange = 20.0f;
    // The score tower: bars valued 0, towerIncrement, ... towerCount x towerIncrement. The marker
    // rises to the share of the level's enemies killed, the whole tower for every one.
    std::int32_t towerIncrement = 10;
    std::int32_t towerCount = 10;
    // The shop's ad button grants this many levels of the weakest of fire rate, range and power.
    std::int32_t adRewardLevels = 1;
    // Seconds of play between two interstitials; the store review, once due, takes the place of one.
    float interstitialInterval = 30.0f;

    bool operator==(const EconomyData&) const = default;
};

}  // namespace Game::Data

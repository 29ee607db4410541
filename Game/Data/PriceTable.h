#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Game/Data/MilestoneBenefitsTable.h"
#include "Game/Data/PlayerStatType.h"

namespace Game::Data {

// Designers' price sheets per stat. The game itself prices upgrades from StatGrowthData; these
// records only carry the sheets along.

// One row: it applies while the stat is at or below StatValue.
class PriceData {
public:
    PriceData(std::int64_t statValue, std::int64_t price, std::int64_t addValue)
        : _statValue(statValue), _price(price), _addValue(addValue) {}

    std::int64_t StatValue() const { return _statValue; }
    std::int64_t Price() const { return _price; }
    std::int64_t AddValue() const { return _addValue; }  // the increment

private:
    std::int64_t _statValue;
    std::int64_t _price;
    std::int64_t _addValue;
};

struct PriceTable {
    Util::PlayerStatType playerStatType = Util::PlayerStatType::FireRate;
    std::vector<PriceData> priceData;
};

struct PriceTableSet {
    std::string name;
    std::vector<PriceTable> priceTables;
    MilestoneBenefitsTable milestoneBenefitsTable;
};

}  // namespace Game::Data

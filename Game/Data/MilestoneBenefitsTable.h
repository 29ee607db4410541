#pragma once

#include <utility>
#include <vector>

#include "Game/Data/MilestoneBenefitsData.h"

namespace Game::Data {

// The milestones in the order they are earned. The list loops: after the last entry comes the
// first again, and each pass raises every benefit by its stat's loop modifier.
class MilestoneBenefitsTable {
public:
    MilestoneBenefitsTable() = default;
    explicit MilestoneBenefitsTable(std::vector<MilestoneBenefitsData> datas) : _datas(std::move(datas)) {}

    const std::vector<MilestoneBenefitsData>& datas() const { return _datas; }

private:
    std::vector<MilestoneBenefitsData> _datas;
};

}  // namespace Game::Data

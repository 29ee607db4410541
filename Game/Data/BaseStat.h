#pragma once

#include <cstdint>

#include "Game/Data/PlayerStat.h"

namespace Game::Data {

// A stat at an upgrade level.
class BaseStat : public PlayerStat {
public:
    BaseStat(Util::PlayerStatType type, std::int32_t level);

    static BaseStat GenerateFrom(Util::PlayerStatType type, std::int32_t level);

    std::int32_t Level() const { return _level; }
    // Adds the other stat's level to this one when both are the same stat; otherwise nothing.
    void Add(const BaseStat& stat);
    // The stat's growth-table value at its level.
    std::int32_t Value(const GameParameter& design) const override;

protected:
    std::int32_t _level;
};

}  // namespace Game::Data

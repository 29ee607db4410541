#pragma once

#include <cstdint>

#include "Game/Data/PlayerStatType.h"

namespace Game::Data {

class GameParameter;

// A stat of the player together with what it is worth.
class PlayerStat {
public:
    virtual ~PlayerStat() = default;

    Util::PlayerStatType Type() const { return _type; }
    // The stat's value, read from its growth table in the design data.
    virtual std::int32_t Value(const GameParameter& design) const = 0;

protected:
    explicit PlayerStat(Util::PlayerStatType type) : _type(type) {}
    PlayerStat(const PlayerStat&) = default;
    PlayerStat& operator=(const PlayerStat&) = default;

    Util::PlayerStatType _type;
};

}  // namespace Game::Data

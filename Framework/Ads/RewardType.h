#pragma once

#include <cstdint>

namespace Ostrel::HyperCasual {

// The kind of reward a rewarded ad pays; each has its own attribution event.
enum class RewardType : std::int32_t { Enhance = 0, Bullet = 1, Milestone = 2, Money = 3 };

}  // namespace Ostrel::HyperCasual

#pragma once

#include <functional>

#include "Engine/Routines/Routine.h"
#include "Framework/Ads/RewardType.h"

namespace Game {

using Ostrel::HyperCasual::RewardType;

// The game's entry point to rewarded ads, as the interface asks for it: whether a rewarded ad is
// ready (reward buttons are interactable only then) and a show for a reward type.
class IAdHelper {
public:
    virtual ~IAdHelper() = default;

    virtual bool IsRewardReady() const = 0;
    // A routine that shows a rewarded ad if one is ready and then calls rewardComplete once:
    // with true only when the ad SDK reported the reward during this show. The caller grants the
    // reward inside the callback, starts the routine on one of its own components and starts one
    // show at a time. rewardComplete may be empty.
    virtual Engine::Routine CoShowRewardIfNeeded(RewardType rewardType, std::function<void(bool)> rewardComplete) = 0;
};

}  // namespace Game

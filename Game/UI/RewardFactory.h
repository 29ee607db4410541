#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "Game/Combat/GameObjectFactory.h"
#include "Game/UI/RewardDisplay.h"

namespace Game::UI {

// The pool of money pop-ups. Its parent (the pool's _parent) is the interface element the
// pop-ups appear in.
class RewardFactory : public Util::Pattern::GameObjectFactory<RewardDisplay> {
public:
    // The template every pop-up is cloned from.
    RewardDisplay* _prefab = nullptr;

    // Shows an idle pop-up of the reward over its world point and sends it to the target (a
    // screen point, z 0: see RewardDisplay) without waiting for it; onComplete(money) comes when
    // it lands. Null, with an error, when there is no template.
    RewardDisplay* SetRewardDisplay(const RewardData& rewardData, glm::vec3 targetPos,
                                    std::function<void(std::int32_t)> onComplete);
};

}  // namespace Game::UI

/*
 * Takes an idle pop-up from the pool, or returns null if it gets none, then initialises it before
 * starting its flight, because the flight starts from the position that Init sets.
 */
#include "Game/UI/RewardFactory.h"

#include <utility>

#include "Engine/Log/Log.h"

namespace Game::UI {

RewardDisplay* RewardFactory::SetRewardDisplay(const RewardData& rewardData, glm::vec3 targetPos,
                                               std::function<void(std::int32_t)> onComplete) {
    if (!_prefab) {
        Engine::Log::Error("RewardFactory: no pop-up template is set; the reward is not shown");
        return nullptr;
    }
    RewardDisplay* display = GetIdleObject(*_prefab);
    if (!display) return nullptr;
    display->Init(rewardData);
    display->StartRoutine(display->PlayRewardAnimation(targetPos, std::move(onComplete)));
    return display;
}

}  // namespace Game::UI

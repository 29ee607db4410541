/*
 * Splits a paid amount into pop-ups and launches them one by one through the factory. CoFly pauses
 * after each launch and ends after the last pause, without awaiting the landings, which are
 * reported through onLanded.
 */
#include "Game/UI/RewardBurst.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Camera/Camera.h"
#include "Engine/Routines/Waits.h"
#include "Game/Data/RewardData.h"
#include "Game/UI/RewardFactory.h"

namespace Game::UI::RewardBurst {

int PopUpCount(std::int64_t paid) { return static_cast<int>(std::clamp<std::int64_t>(paid, 0, MaxPopUps)); }

Engine::Routine CoFly(RewardFactory& factory, const Engine::Camera& camera, glm::vec2 origin, glm::vec2 target,
                      std::int64_t paid, std::function<void(std::int32_t)> onLanded) {
    const int count = PopUpCount(paid);
    // Also keeps the division below from a zero count.
    if (count == 0) co_return;
    const std::int64_t share = paid / count;
    // The first pop-up takes the remainder: 13 in 5 pop-ups gives 5, then four times 2.
    const std::int64_t first = paid - share * (count - 1);
    for (int i = 0; i < count; ++i) {
        const std::int64_t money = i == 0 ? first : share;
        // A golden-angle spiral: the pop-ups start apart from each other around the origin.
        const float turn = static_cast<float>(i) * 2.4f;
        // The distance is the same for each pop-up: an ellipse reaching 70 pixels sideways and 42
        // up or down.
        const glm::vec2 from = origin + Spread * glm::vec2(std::cos(turn), std::sin(turn) * 0.6f);
        const RewardData reward{static_cast<std::int32_t>(money), camera.ScreenToWorldPoint({from.x, from.y, 10.0f})};
        factory.SetRewardDisplay(reward, {target.x, target.y, 0.0f}, onLanded);
        co_await Engine::WaitForSeconds{Stagger};
    }
}

}  // namespace Game::UI::RewardBurst

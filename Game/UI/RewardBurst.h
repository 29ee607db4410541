#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "Engine/Routines/Routine.h"

namespace Engine {
class Camera;
}

namespace Game::UI {
class RewardFactory;
}

// Paid money carried to the money counter in a few pop-ups, one after another: the reward
// screens' last flourish.
namespace Game::UI::RewardBurst {

inline constexpr int MaxPopUps = 5;
inline constexpr float Stagger = 0.08f;  // seconds between two pop-ups
inline constexpr float Spread = 70.0f;   // pixels around the origin they start from

// How many pop-ups carry the amount: one per unit of money up to MaxPopUps; none for nothing.
int PopUpCount(std::int64_t paid);
// Sends `paid` from the screen point `origin` to `target` (pixels) in PopUpCount pop-ups of the
// factory; each pop-up's share goes to onLanded as it arrives, and the shares add up to `paid`
// (at most the largest 32-bit amount, as one reward pays). The factory and the camera must
// outlive the routine.
Engine::Routine CoFly(RewardFactory& factory, const Engine::Camera& camera, glm::vec2 origin, glm::vec2 target,
                      std::int64_t paid, std::function<void(std::int32_t)> onLanded);

}  // namespace Game::UI::RewardBurst

#pragma once

#include <memory>

#include "Engine/Animation/AnimatorController.h"

namespace Engine {

// The controllers of the game's animated objects, with their clip lengths. Each call returns the
// same shared controller.
struct AnimatorPresets {
    // "Spawn" (0.6 s) then "Move" (looping); trigger "Spawn" → "Spawn", trigger "Hit" → "Hit"
    // (0.25 s) then "Move"; float "Move" (the walking speed).
    static std::shared_ptr<const AnimatorController> Enemy();
    // "Idle" (looping); trigger "Shoot" → "Shoot" (0.2 s) then "Idle".
    static std::shared_ptr<const AnimatorController> Cannon();
};

}  // namespace Engine

/*
 * Builds each fixed controller in a function-local static on the first call and hands out shared
 * pointers to it. The language runs that initialisation once even when threads race to it, and the
 * static's own reference keeps the controller alive after callers drop theirs.
 */
#include "Engine/Animation/AnimatorPresets.h"

namespace Engine {

std::shared_ptr<const AnimatorController> AnimatorPresets::Enemy() {
    // The state and the float both named "Move" do not clash, since Validate compares parameter
    // names only with other parameters.
    static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
        .name = "Enemy",
        .states = {{"Spawn", 0.6f, false, "Move"}, {"Move", 1.0f, true, ""}, {"Hit", 0.25f, false, "Move"}},
        .defaultState = "Spawn",
        .triggers = {{"Spawn", "Spawn"}, {"Hit", "Hit"}},
        .floats = {{"Move", 0.0f}},
    });
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorPresets::Cannon() {
    static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
        .name = "Cannon",
        .states = {{"Idle", 1.0f, true, ""}, {"Shoot", 0.2f, false, "Idle"}},
        .defaultState = "Idle",
        .triggers = {{"Shoot", "Shoot"}},
        .floats = {},
    });
    return controller;
}

}  // namespace Engine

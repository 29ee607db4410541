/*
 * Maps binding paths to controls and decides, from two touch states, whether a given control has
 * changed.
 */
#include "Engine/Input/InputControl.h"

#include <array>
#include <utility>

#include "Engine/Input/InputNames.h"

namespace Engine {

namespace {

constexpr std::array<std::pair<std::string_view, InputControl>, 3> controlPaths{{
    {"<Touchscreen>/primaryTouch", InputControl::PrimaryTouch},
    {"<Touchscreen>/primaryTouch/position", InputControl::PrimaryTouchPosition},
    {"<Touchscreen>/primaryTouch/press", InputControl::PrimaryTouchPress},
}};

}  // namespace

std::optional<InputControl> FindInputControl(std::string_view path) {
    for (const auto& [known, control] : controlPaths) {
        if (EqualsIgnoringCase(known, path)) return control;
    }
    return std::nullopt;
}

bool HasControlChanged(InputControl control, const TouchState& before, const TouchState& after) {
    const bool pressChanged = before.IsInProgress() != after.IsInProgress();
    switch (control) {
        case InputControl::PrimaryTouch: return before != after;
        // A press change counts even when the position is equal: a finger lifted at the same point
        // it touched must still reach an action that follows the position.
        case InputControl::PrimaryTouchPosition: return pressChanged || before.position != after.position;
        case InputControl::PrimaryTouchPress: return pressChanged;
    }
    return false;
}

// The control is ignored because all three rest and actuate together with the same touch.
bool IsControlActuated(InputControl, const TouchState& touch) { return touch.IsInProgress(); }

}  // namespace Engine

#pragma once

#include <glm/vec2.hpp>

#include "Engine/Input/TouchState.h"

namespace Engine {

// One change of the primary touch: when it happened (unscaled clock time, seconds), the phase
// it changed to and where the finger was. A list of these replays a run of touches.
struct TouchRecord {
    double time = 0.0;
    TouchPhase phase = TouchPhase::None;
    glm::vec2 position{0.0f, 0.0f};

    bool operator==(const TouchRecord&) const = default;
};

}  // namespace Engine

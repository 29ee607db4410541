#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace Engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

// "Began", "Moved", ... as written in recordings and logs.
std::string_view TouchPhaseName(TouchPhase phase);
// The phase with that name, or nothing for an unknown name.
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);

// One finger on the screen. Positions are screen pixels, origin bottom-left, x to the right.
struct TouchState {
    int touchId = 0;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 startPosition{0.0f, 0.0f};
    // Movement since the previous state of this touch.
    glm::vec2 delta{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::None;
    // Unscaled clock time at which the finger went down.
    double startTime = 0.0;

    // The finger is on the screen: Began, Moved or Stationary.
    bool IsInProgress() const;

    bool operator==(const TouchState&) const = default;
};

}  // namespace Engine

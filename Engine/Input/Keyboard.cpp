/*
 * Applies queued key changes in arrival order; a press counts only when the key was up before it.
 */
#include "Engine/Input/Keyboard.h"

#include <utility>

namespace Engine {

void Keyboard::Update() {
    _pressedThisFrame.fill(false);
    for (const KeyEvent& event : std::exchange(_queue, {})) {
        const std::size_t index = Index(event.key);
        if (event.down && !_down[index]) _pressedThisFrame[index] = true;
        _down[index] = event.down;
    }
}

}  // namespace Engine

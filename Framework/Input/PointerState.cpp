/*
 * Keeps two positions per pointer, whose difference is the movement of a step. Presses and lifts
 * set the down flag, while UpdatePositions shifts the positions along; all of them go through
 * GetPointer, which creates a missing entry.
 */
#include "Framework/Input/PointerState.h"

#include <algorithm>

#include "Framework/Input/FullScreenInputHandler.h"

namespace Ostrel {

void PointerState::Pointer::OnDown(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition) {
    // With the previous position left as it was, a new touch elsewhere would show up as a jump
    // from where the last one ended.
    _screenPosition = _prevScreenPosition = screenPosition;
    _normalizedScreenPosition = _prevNormalizedScreenPosition = normalizedScreenPosition;
    _down = true;
}

void PointerState::Pointer::UpdatePosition(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition) {
    _prevScreenPosition = _screenPosition;
    _prevNormalizedScreenPosition = _normalizedScreenPosition;
    _screenPosition = screenPosition;
    _normalizedScreenPosition = normalizedScreenPosition;
}

void PointerState::OnDown(int pointerId, glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition) {
    GetPointer(pointerId).OnDown(screenPosition, normalizedScreenPosition);
}

void PointerState::OnUp(int pointerId) { GetPointer(pointerId).OnUp(); }

// A press at (100, 50) and then an update at (130, 50) give a delta of (30, 0). A second call with
// the same handler positions makes previous equal current, so the delta is lost; hence one call
// per step.
void PointerState::UpdatePositions(const FullScreenInputHandler& handler) {
    for (const FullScreenInputHandler::Pointer* pointer : handler.GetPointers()) {
        GetPointer(pointer->Id).UpdatePosition(pointer->ScreenPosition, pointer->NormalizedScreenPosition);
    }
}

bool PointerState::AnyDown() const {
    return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& entry) { return entry.second.Down(); });
}

std::vector<const IPointer*> PointerState::GetPointers() const {
    std::vector<const IPointer*> pointers;
    pointers.reserve(_pointers.size());
    // Lifted pointers are included, since entries are not removed.
    for (const auto& [id, pointer] : _pointers) pointers.push_back(&pointer);
    return pointers;
}

PointerState::Pointer& PointerState::GetPointer(int pointerId) { return _pointers[pointerId]; }

}  // namespace Ostrel

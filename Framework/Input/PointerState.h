#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "Framework/Input/IPointer.h"

namespace Ostrel {

class FullScreenInputHandler;

// Tracks pointers for code that reads them once per step: per pointer id, the current and
// previous positions (pixels, and normalized by the shorter screen side) and whether it is down.
// The owner reports presses and lifts (OnDown, OnUp, from the receiver's pointer handlers, say)
// and takes the positions over from a FullScreenInputHandler once per step (UpdatePositions);
// the deltas are then the movement over that step. A pointer is made, all zero and up, the first
// time any of these names it.
class PointerState {
public:
    class Pointer : public IPointer {
    public:
        glm::vec2 ScreenPosition() const override { return _screenPosition; }
        glm::vec2 NormalizedScreenPosition() const override { return _normalizedScreenPosition; }
        glm::vec2 PrevScreenPosition() const override { return _prevScreenPosition; }
        glm::vec2 PrevNormalizedScreenPosition() const override { return _prevNormalizedScreenPosition; }
        glm::vec2 ScreenPositionDelta() const override { return _screenPosition - _prevScreenPosition; }
        glm::vec2 NormalizedScreenPositionDelta() const override {
            return _normalizedScreenPosition - _prevNormalizedScreenPosition;
        }
        bool Down() const override { return _down; }

        // Current and previous positions both become these: no movement yet.
        void OnDown(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition);
        void OnUp() { _down = false; }
        // The current positions become the previous ones, and these the current.
        void UpdatePosition(glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition);

    private:
        glm::vec2 _screenPosition{0.0f};
        glm::vec2 _normalizedScreenPosition{0.0f};
        glm::vec2 _prevScreenPosition{0.0f};
        glm::vec2 _prevNormalizedScreenPosition{0.0f};
        bool _down = false;
    };

    void OnDown(int pointerId, glm::vec2 screenPosition, glm::vec2 normalizedScreenPosition);
    void OnUp(int pointerId);
    // Takes every pointer of the handler over (UpdatePosition); Down is left as it is.
    void UpdatePositions(const FullScreenInputHandler& handler);

    bool AnyDown() const;
    std::vector<const IPointer*> GetPointers() const;

private:
    Pointer& GetPointer(int pointerId);

    std::map<int, Pointer> _pointers;
};

}  // namespace Ostrel

#pragma once

#include <glm/vec2.hpp>

namespace Ostrel {

// One pointer as PointerState tracks it, read-only. Positions are screen pixels (origin bottom
// left) and, normalized, pixels over the shorter side of the screen.
class IPointer {
public:
    virtual glm::vec2 ScreenPosition() const = 0;
    virtual glm::vec2 NormalizedScreenPosition() const = 0;
    virtual glm::vec2 PrevScreenPosition() const = 0;
    virtual glm::vec2 PrevNormalizedScreenPosition() const = 0;
    // Current minus previous.
    virtual glm::vec2 ScreenPositionDelta() const = 0;
    virtual glm::vec2 NormalizedScreenPositionDelta() const = 0;
    virtual bool Down() const = 0;

protected:
    ~IPointer() = default;
};

}  // namespace Ostrel

#pragma once

#include "Engine/Core/Component.h"

namespace Game::Object {

class BulletSortableObject;
class CannonLook;
class CannonSortableQueue;

// Shows, while the finger is down, which cannon the release would fire. The front bullet's tilt
// is the slide ratio times its full-slide angle, so the tilt tells how far the finger has
// travelled; once that passes the confirm threshold the cannon of that side is armed. It stays
// armed through the exit swing (the tilt only grows) and goes out when the next bullet comes to
// the front at rest, or as a cancel springs back.
class SwipeSideIndicator : public Engine::Component {
public:
    enum class Side { None, Left, Right };

    // Scene references.
    CannonSortableQueue* _queue = nullptr;
    CannonLook* _leftCannon = nullptr;
    CannonLook* _rightCannon = nullptr;

    // The side a release would fire with the item tilted as it is now.
    static Side ArmedSide(const BulletSortableObject& item);
    Side Current() const { return _side; }

protected:
    void OnLateUpdate() override;

private:
    Side _side = Side::None;
};

}  // namespace Game::Object

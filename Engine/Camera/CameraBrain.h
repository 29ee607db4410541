#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {

class Camera;
class VirtualCamera;

// The root of the camera rig. The real camera is this object or one of its children; every late
// update the brain takes the live virtual camera of its world (the switched-on one with the
// highest priority; among equals the one switched on last), puts the rig root at that view's
// pose and gives the camera its lens: projection, field of view and orthographic size. Views
// change at once (no blend). It writes only the rig root, so an offset on the camera's own local
// position (a shake) adds to the view's pose. With no virtual camera switched on the rig stays
// where it is, and so does the lens.
class CameraBrain : public Component {
public:
    CameraBrain() = default;
    CameraBrain(const CameraBrain& other) = default;

    // Chosen afresh at each call, so it is never stale.
    VirtualCamera* LiveCamera() const;
    // The first camera on this object or below it (active or not), or null.
    Camera* OutputCamera() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraBrain>(*this); }

protected:
    void OnLateUpdate() override;
};

}  // namespace Engine

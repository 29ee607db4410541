#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

class Camera;

// A source of hits for the interface's event system (UiEventSystem): while it is enabled, the
// event system asks it, at every change of a pointer, which objects are under that pointer.
// A raycaster adds its hits to the list (or none: one that only watches the pointers blocks
// nothing).
class Raycaster : public Component {
public:
    // The camera its hits are seen from; null for one that needs none.
    virtual Camera* EventCamera() const { return nullptr; }
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

protected:
    Raycaster() = default;
    Raycaster(const Raycaster& other) = default;

    // Joins the world's event system (made on first use), and leaves it.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

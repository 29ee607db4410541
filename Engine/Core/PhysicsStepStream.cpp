/*
 * Returns the object's per-physics-step stream, reusing its source component if there is one and
 * adding it otherwise.
 */
#include "Engine/Core/PhysicsStepStream.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

Observable<Unit>& PhysicsStepStream(GameObject& object) {
    auto* source = object.GetComponent<PhysicsStepStreamSource>();
    if (!source) source = object.AddComponent<PhysicsStepStreamSource>();
    return source->Stream();
}

}  // namespace Engine

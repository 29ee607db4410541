/*
 * Finds the object's late-update source or adds one, so repeated calls share a single stream per
 * object.
 */
#include "Engine/Core/LateUpdateStream.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

Observable<Unit>& LateUpdateStream(GameObject& object) {
    auto* source = object.GetComponent<LateUpdateStreamSource>();
    if (!source) source = object.AddComponent<LateUpdateStreamSource>();
    return source->Stream();
}

}  // namespace Engine

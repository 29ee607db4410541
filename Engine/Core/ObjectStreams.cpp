/*
 * Gives access to an object's update and trigger streams, adding the source component on first
 * request.
 */
#include "Engine/Core/ObjectStreams.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

namespace {

// The object owns the returned source, so neither it nor its stream outlives the object.
template <class Source>
Source& SourceOf(GameObject& object) {
    if (auto* source = object.GetComponent<Source>()) return *source;
    return *object.AddComponent<Source>();
}

}  // namespace

Observable<Unit>& UpdateStream(GameObject& object) { return SourceOf<UpdateStreamSource>(object).Stream(); }

Observable<GameObject*>& TriggerEnterStream(GameObject& object) {
    return SourceOf<TriggerEnterStreamSource>(object).Stream();
}

}  // namespace Engine

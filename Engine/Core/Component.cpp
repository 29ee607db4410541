/*
 * Connects a component to its object's world for enabling and routines, and supplies the cloning
 * defaults. Enable changes and routine starts reach the world only if the component is attached
 * and its object is active in the hierarchy; otherwise the flag is merely stored or the start
 * refused.
 */
#include "Engine/Core/Component.h"

#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        GetWorld().EnableComponent(*this);
    } else {
        GetWorld().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) {
        // A component not yet attached has no object to name, so it is logged as '?'.
        Log::Warning("A routine could not be started: '" + (_gameObject ? _gameObject->Name() : std::string("?")) +
                     "' is not active");
        return RoutineHandle();
    }
    return GetWorld().Routines().Start(_routines, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An empty or finished handle is dropped before GetWorld() is reached, which needs an attached
    // component.
    if (handle.IsValid() && !handle.IsDone()) GetWorld().Routines().Stop(*handle.State());
}

void Component::StopAllRoutines() {
    if (_gameObject && !_routines.routines.empty()) GetWorld().Routines().StopAll(_routines);
}

std::unique_ptr<Component> Component::Clone() const {
    // typeid(*this) gives the derived type, so the message names the class that lacks the
    // override.
    Log::Error(std::string("A component of type ") + typeid(*this).name() + " on '" + _gameObject->Name() +
               "' cannot be copied: it does not override Clone()");
    return nullptr;
}

void Component::OnCloned(const CloneMap&) {}

}  // namespace Engine

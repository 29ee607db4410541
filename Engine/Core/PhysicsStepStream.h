#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class GameObject;

// Once per physics step, with the per-physics-step callbacks, while the object is active. Fed by
// a PhysicsStepStreamSource that the first call adds to the object.
Observable<Unit>& PhysicsStepStream(GameObject& object);

class PhysicsStepStreamSource final : public Component {
public:
    Subject<Unit>& Stream() { return _stream; }

    // Not copied with its object: a copy gets its own source the first time it is asked for one.
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnFixedUpdate() override { _stream.OnNext(Unit{}); }

private:
    Subject<Unit> _stream;
};

}  // namespace Engine

#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class GameObject;

// Once per frame, in the late per-frame phase (after every per-frame callback, the routines and
// the tweens), while the object is active. Fed by a LateUpdateStreamSource that the first call
// adds to the object.
Observable<Unit>& LateUpdateStream(GameObject& object);

class LateUpdateStreamSource final : public Component {
public:
    Subject<Unit>& Stream() { return _stream; }

    // Not copied with its object: a copy gets its own source the first time it is asked for one.
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnLateUpdate() override { _stream.OnNext(Unit{}); }

private:
    Subject<Unit> _stream;
};

}  // namespace Engine

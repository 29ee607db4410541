#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class GameObject;

// Streams of an object's engine events. Each is fed by a small component that the first call
// adds to the object, so the stream falls silent while the object is inactive.

// Once per frame, in the per-frame phase, while the object is active.
Observable<Unit>& UpdateStream(GameObject& object);
// The other object, each time something enters one of this object's trigger volumes.
Observable<GameObject*>& TriggerEnterStream(GameObject& object);

// A copy of an object gets a source of its own the first time somebody asks for its stream.
class UpdateStreamSource final : public Component {
public:
    Subject<Unit>& Stream() { return _stream; }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnUpdate() override { _stream.OnNext(Unit{}); }

private:
    Subject<Unit> _stream;
};

class TriggerEnterStreamSource final : public Component {
public:
    Subject<GameObject*>& Stream() { return _stream; }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnTriggerEnter(GameObject& other) override { _stream.OnNext(&other); }

private:
    Subject<GameObject*> _stream;
};

}  // namespace Engine

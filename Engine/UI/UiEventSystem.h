#pragma once

#include <vector>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

class GameObject;
class Raycaster;
class World;

// The interface's event system for raycasters. It follows the world's primary touch (a finger, or
// the mouse playing one) and, for every change of it, asks each enabled raycaster, in the order
// they were enabled, for the objects under the pointer. The topmost hit (highest sorting order,
// then greatest depth, then nearest, then first reported) is the object under the pointer, and
// its components hear the pointer (PointerHandlers.h): a press goes to the first object from the
// hit upwards that has a pointer-down handler (or, without one, a click or up handler), which
// takes the press; the moves while held go to its drag handlers; the lift goes to its up
// handlers, and to its click handlers if the pointer is still over it.
//
// The changes are collected as the input system reports them, whether the interface's pointer
// router claims them or not (a raycaster sees every touch, over buttons too), and handed out in
// order in the systems' update of the same frame: a press and its release within one frame both
// count, and a receiver may create or destroy objects.
//
// A raycaster makes its world's event system when it is enabled.
class UiEventSystem : public WorldSystem {
public:
    explicit UiEventSystem(World& world);
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    static UiEventSystem& Of(World& world);

    void Add(Raycaster& raycaster);
    void Remove(Raycaster& raycaster);
    const std::vector<Raycaster*>& Raycasters() const { return _raycasters; }

    // The hits of the latest change handed out, topmost first.
    const std::vector<RaycastResult>& LastResults() const { return _results; }

    void Update(float deltaTime, float unscaledDeltaTime) override;
    void ObjectDestroyed(GameObject& object) override;
    void SceneUnloaded() override;

private:
    struct Change {
        int pointerId = 0;
        TouchPhase phase = TouchPhase::None;
        glm::vec2 position{0.0f};
        double time = 0.0;
    };

    void Dispatch(const Change& change);
    void Raycast();

    World& _world;
    Subscription _touchChanges;
    std::vector<Change> _pending;
    std::vector<Raycaster*> _raycasters;
    std::vector<RaycastResult> _results;
    PointerEventData _pointer;  // the primary touch as last handed out
};

}  // namespace Engine

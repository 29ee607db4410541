#include "Engine/UI/UiEventSystem.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/Raycaster.h"

namespace Engine {

namespace {

bool IsPressed(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

// The running components of the object that implement the handler, gathered before any is called:
// a handler may add components to the object.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    return handlers;
}

bool HandlesPress(const GameObject& object) {
    return !HandlersOn<IPointerDownHandler>(object).empty() || !HandlersOn<IPointerClickHandler>(object).empty() ||
           !HandlersOn<IPointerUpHandler>(object).empty();
}

// The object that takes a press on the hit: the hit itself or its nearest ancestor that hears
// presses, clicks or lifts.
GameObject* PressTarget(GameObject* hit) {
    for (GameObject* object = hit; object;) {
        if (object->ActiveInHierarchy() && HandlesPress(*object)) return object;
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

// Topmost first: higher sorting order, then greater depth, then nearer, then reported first.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

}  // namespace

UiEventSystem::UiEventSystem(World& world) : _world(world) {
    InputSystem& input = world.Input();
    _touchChanges = input.PrimaryTouchChanged().Subscribe([this, &input](const TouchRecord& record) {
        const int pointerId = input.GetTouchscreen().PrimaryTouch().touchId;
        _pending.push_back(Change{pointerId, record.phase, record.position, record.time});
    });
}

UiEventSystem& UiEventSystem::Of(World& world) { return world.System<UiEventSystem>(); }

void UiEventSystem::Add(Raycaster& raycaster) {
    if (std::find(_raycasters.begin(), _raycasters.end(), &raycaster) == _raycasters.end()) {
        _raycasters.push_back(&raycaster);
    }
}

void UiEventSystem::Remove(Raycaster& raycaster) {
    std::erase(_raycasters, &raycaster);
    std::erase_if(_results, [&raycaster](const RaycastResult& result) { return result.module == &raycaster; });
}

void UiEventSystem::Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    // Taken out first: a receiver may cause new changes (a scripted touch), which wait for the
    // next frame.
    std::vector<Change> changes;
    changes.swap(_pending);
    for (const Change& change : changes) Dispatch(change);
}

void UiEventSystem::Dispatch(const Change& change) {
    PointerEventData& pointer = _pointer;
    const bool samePointer = pointer.pointerId == change.pointerId && pointer.phase != TouchPhase::None;
    if (change.phase == TouchPhase::Began) {
        // A press still held had its lift lost: it ends here.
        if (pointer.pointerPress) {
            pointer.phase = TouchPhase::Canceled;
            pointer.pressed = false;
            for (IPointerUpHandler* handler : HandlersOn<IPointerUpHandler>(*pointer.pointerPress)) {
                handler->OnPointerUp(pointer);
            }
            pointer.pointerPress = nullptr;
        }
        pointer.pressPosition = change.position;
        pointer.delta = glm::vec2(0.0f);
    } else {
        pointer.delta = samePointer ? change.position - pointer.position : glm::vec2(0.0f);
    }
    pointer.pointerId = change.pointerId;
    pointer.position = change.position;
    pointer.phase = change.phase;
    pointer.pressed = IsPressed(change.phase);
    pointer.time = change.time;

    Raycast();
    GameObject* hit = _results.empty() ? nullptr : _results.front().gameObject;

    switch (change.phase) {
        case TouchPhase::Began: {
            GameObject* target = PressTarget(hit);
            pointer.pointerPress = target;
            if (!target) return;
            for (IPointerDownHandler* handler : HandlersOn<IPointerDownHandler>(*target)) {
                handler->OnPointerDown(pointer);
            }
            return;
        }
        case TouchPhase::Moved:
            if (GameObject* pressed = pointer.pointerPress) {
                for (IDragHandler* handler : HandlersOn<IDragHandler>(*pressed)) handler->OnDrag(pointer);
            }
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            GameObject* pressed = pointer.pointerPress;
            if (!pressed) return;
            for (IPointerUpHandler* handler : HandlersOn<IPointerUpHandler>(*pressed)) handler->OnPointerUp(pointer);
            // Objects go at the end of the frame, so it is still there; one an up handler destroyed
            // is not clicked.
            if (change.phase == TouchPhase::Ended && !pressed->IsDestroyed() && PressTarget(hit) == pressed) {
                for (IPointerClickHandler* handler : HandlersOn<IPointerClickHandler>(*pressed)) {
                    handler->OnPointerClick(pointer);
                }
            }
            pointer.pointerPress = nullptr;
            return;
        }
        default: return;
    }
}

void UiEventSystem::Raycast() {
    _results.clear();
    // A copy: a raycaster may enable or disable others while it is asked.
    const std::vector<Raycaster*> raycasters = _raycasters;
    for (Raycaster* raycaster : raycasters) {
        if (std::find(_raycasters.begin(), _raycasters.end(), raycaster) == _raycasters.end()) continue;
        raycaster->Raycast(_pointer, _results);
    }
    std::stable_sort(_results.begin(), _results.end(), Above);
}

void UiEventSystem::ObjectDestroyed(GameObject& object) {
    if (_pointer.pointerPress == &object) _pointer.pointerPress = nullptr;
    std::erase_if(_results, [&object](const RaycastResult& result) { return result.gameObject == &object; });
}

void UiEventSystem::SceneUnloaded() {
    _pointer.pointerPress = nullptr;
    _results.clear();
}

}  // namespace Engine

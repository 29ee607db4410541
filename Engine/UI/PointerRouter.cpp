#include "Engine/UI/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EnabledCanvases.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIRect.h"

namespace Engine {

namespace {

// A canvas inside another's object is part of that one (drawn, or hidden, with it).
bool IsOutermost(const Canvas& canvas) {
    for (const Transform* up = canvas.GetTransform().Parent(); up; up = up->Parent()) {
        if (up->Owner().GetComponent<Canvas>()) return false;
    }
    return true;
}

// Where the object comes in the hierarchy: its root's place among the world's roots, then its
// place among its siblings at each level down.
std::vector<std::size_t> HierarchyPlace(const GameObject& object, const std::vector<GameObject*>& roots) {
    std::vector<std::size_t> place;
    const Transform* at = &object.GetTransform();
    for (; at->Parent(); at = at->Parent()) {
        const std::vector<Transform*>& siblings = at->Parent()->Children();
        place.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    place.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &at->Owner()) - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

bool IsOver(const GameObject& object, glm::vec2 screenPoint) {
    const UIRect* rect = object.GetComponent<UIRect>();
    return rect && rect->ScreenRect().Contains(screenPoint);
}

// The topmost target under the point in the object's branch. Children are drawn after their
// parent and later siblings after earlier ones, so the search runs the other way: last child
// first, the object itself last. On one object a button goes before a graphic that blocks.
bool FindTarget(const GameObject& object, glm::vec2 screenPoint, Button*& button) {
    if (!object.ActiveInHierarchy()) return false;
    const std::vector<Transform*>& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (FindTarget((*child)->Owner(), screenPoint, button)) return true;
    }
    Button* ownButton = nullptr;
    bool blocks = false;
    for (const auto& component : object.Components()) {
        if (auto* found = dynamic_cast<Button*>(component.get())) {
            if (found->Interactable() && found->IsActiveAndEnabled()) ownButton = found;
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            blocks = blocks || (graphic->BlocksPointer() && graphic->IsActiveAndEnabled());
        }
    }
    if ((!ownButton && !blocks) || !IsOver(object, screenPoint)) return false;
    button = ownButton;
    return true;
}

}  // namespace

UiPointerRouter::UiPointerRouter(World& world) : _world(world) {
    _world.Input().SetPointerFilter([this](const TouchState& touch) { return Route(touch); });
}

UiPointerRouter::~UiPointerRouter() { _world.Input().SetPointerFilter({}); }

UiPointerRouter& UiPointerRouter::Of(World& world) { return world.System<UiPointerRouter>(); }

void UiPointerRouter::Watch(const Component& target) {
    if (std::find(_watched.begin(), _watched.end(), &target) == _watched.end()) _watched.push_back(&target);
}

void UiPointerRouter::Unwatch(const Component& target) { std::erase(_watched, &target); }

void UiPointerRouter::Forget(const Button& button) {
    Unwatch(button);
    // The touch itself stays captured: it began on the interface, so gameplay never saw it start.
    if (&button == _captured) ReleaseButton();
}

bool UiPointerRouter::Route(const TouchState& touch) {
    if (touch.phase == TouchPhase::Began) {
        // A new touch; one still held had its end lost.
        ReleaseButton();
        _capturing = false;
        const Target target = TargetAt(touch.position);
        if (!target.taken) return false;
        _capturing = true;
        _captured = target.button;
        if (Button* button = target.button) {
            button->SetPressed(true);
            button->PointerDown(touch.position);
        }
        return true;
    }
    if (!_capturing) return false;

    Button* button = _captured;
    const bool over = button && IsOver(button->GetGameObject(), touch.position);
    if (touch.IsInProgress()) {
        if (button) button->SetPressed(over);
        return true;
    }
    // The finger lifted (Ended) or the touch was called off (Canceled).
    ReleaseButton();
    _capturing = false;
    if (over && touch.phase == TouchPhase::Ended) button->Click();
    return true;
}

bool UiPointerRouter::OverAnyWatched(glm::vec2 screenPoint) const {
    const std::vector<Canvas*>& canvases = EnabledCanvases::Of(_world).All();
    return std::any_of(_watched.begin(), _watched.end(), [&](const Component* target) {
        const GameObject& object = target->GetGameObject();
        if (!IsOver(object, screenPoint)) return false;
        // On screen only when its outermost canvas is enabled (a sheet hides with its canvas).
        const GameObject* outermost = nullptr;
        for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
            if (at->Owner().GetComponent<Canvas>()) outermost = &at->Owner();
        }
        return std::any_of(canvases.begin(), canvases.end(),
                           [&](const Canvas* canvas) { return &canvas->GetGameObject() == outermost; });
    });
}

UiPointerRouter::Target UiPointerRouter::TargetAt(glm::vec2 screenPoint) const {
    // Whatever takes the touch is one of the watched, under the finger.
    if (!OverAnyWatched(screenPoint)) return Target{};
    // The outermost active canvases in hierarchy order, as they are drawn.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : EnabledCanvases::Of(_world).All()) {
        if (!canvas->GetGameObject().IsTemplate() && IsOutermost(*canvas)) canvases.push_back(canvas);
    }
    if (canvases.empty()) return Target{};
    if (canvases.size() > 1) {
        const std::vector<GameObject*> roots = _world.RootObjects();
        std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
        for (Canvas* canvas : canvases) placed.emplace_back(HierarchyPlace(canvas->GetGameObject(), roots), canvas);
        std::sort(placed.begin(), placed.end());
        for (std::size_t i = 0; i < placed.size(); ++i) canvases[i] = placed[i].second;
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    // Last drawn is on top: canvases are searched back to front.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Button* button = nullptr;
        if (FindTarget((*canvas)->GetGameObject(), screenPoint, button)) return Target{true, button};
    }
    return Target{};
}

void UiPointerRouter::ReleaseButton() {
    if (_captured) _captured->SetPressed(false);
    _captured = nullptr;
}

}  // namespace Engine

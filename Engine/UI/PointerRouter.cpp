#include "Engine/UI/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIRect.h"

namespace Engine {

namespace {

// The active canvases at the top of their branches, in hierarchy order, as they are drawn: a
// canvas inside another is part of it.
void CollectCanvases(const GameObject& object, std::vector<Canvas*>& canvases) {
    if (object.IsTemplate() || !object.ActiveInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
        return;
    }
    for (const Transform* child : object.GetTransform().Children()) CollectCanvases(child->Owner(), canvases);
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

void UiPointerRouter::Forget(const Button& button) {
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

UiPointerRouter::Target UiPointerRouter::TargetAt(glm::vec2 screenPoint) const {
    std::vector<Canvas*> canvases;
    for (const GameObject* root : _world.RootObjects()) CollectCanvases(*root, canvases);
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

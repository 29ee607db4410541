#include "Engine/UI/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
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

bool IsOver(const Button& button, glm::vec2 screenPoint) {
    const UIRect* rect = button.GetGameObject().GetComponent<UIRect>();
    return rect && rect->ScreenRect().Contains(screenPoint);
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
        Button* button = ButtonAt(touch.position);
        if (!button) return false;
        _capturing = true;
        _captured = button;
        button->SetPressed(true);
        button->PointerDown(touch.position);
        return true;
    }
    if (!_capturing) return false;

    Button* button = _captured;
    const bool over = button && IsOver(*button, touch.position);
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

Button* UiPointerRouter::ButtonAt(glm::vec2 screenPoint) const {
    std::vector<Canvas*> canvases;
    for (const GameObject* root : _world.RootObjects()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    // Last drawn is on top: canvases and their buttons are searched back to front.
    std::vector<Button*> buttons;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        buttons.clear();
        (*canvas)->GetGameObject().GetComponentsInChildren<Button>(buttons);
        for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
            if ((*button)->Interactable() && (*button)->IsActiveAndEnabled() && IsOver(**button, screenPoint)) {
                return *button;
            }
        }
    }
    return nullptr;
}

void UiPointerRouter::ReleaseButton() {
    if (_captured) _captured->SetPressed(false);
    _captured = nullptr;
}

}  // namespace Engine

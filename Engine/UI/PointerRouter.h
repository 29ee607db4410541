#pragma once

#include <vector>

#include "Engine/Core/WorldSystem.h"
#include "Engine/Input/TouchState.h"

namespace Engine {

class Button;
class Component;
class World;

// Gives the primary touch to the interface before gameplay: a touch that begins over an
// interactable button, or over a graphic that blocks the pointer (an overlay card), is captured
// for its whole life (Began to Ended or Canceled), and none of its changes reach the input
// actions, so a press on a button or a card never also starts a swipe. Touches that begin
// elsewhere go to the actions untouched, even when they later cross a button.
//
// A captured button gets PointerDown on the press and is pressed while the finger is over it;
// lifting the finger over it clicks it. A touch taken by a blocking graphic goes to nobody. On a
// press the router looks for what is under the finger in the world's active canvases (listed
// by the canvases themselves in EnabledCanvases), topmost first: the highest sorting order, and
// among equals whatever is drawn later (later in the hierarchy, children after their parent).
// The first interactable button or blocking graphic it meets takes the touch, so a button on a
// card works and one under the card does not. The search runs only for a touch that begins over
// one of them: most touches are gameplay's, and are let through after a glance at each.
//
// A button, or a graphic that blocks the pointer, makes its world's router when it is enabled,
// and is watched by it while it stays enabled; a captured button lets go when it is disabled or
// destroyed. The router installs itself as the pointer filter of the world's input system and
// removes itself when it goes with the world.
class UiPointerRouter : public WorldSystem {
public:
    explicit UiPointerRouter(World& world);
    ~UiPointerRouter() override;
    UiPointerRouter(const UiPointerRouter&) = delete;
    UiPointerRouter& operator=(const UiPointerRouter&) = delete;

    static UiPointerRouter& Of(World& world);

    // The button that holds the touch right now, or null.
    Button* Captured() const { return _captured; }
    // An enabled button, or an enabled graphic that blocks the pointer: a touch that begins over
    // it is looked at.
    void Watch(const Component& target);
    // The graphic no longer blocks, or is disabled.
    void Unwatch(const Component& target);
    // The button is going away: it is released, and the touch it held stays away from gameplay.
    void Forget(const Button& button);
    // A touch beginning at the screen point would be the interface's: an interactable button or
    // a blocking graphic is there, on top of whatever gameplay shows under it.
    bool TakesTouchAt(glm::vec2 screenPoint) const { return TargetAt(screenPoint).taken; }

private:
    // The input system's pointer filter: true when the change belongs to the interface.
    bool Route(const TouchState& touch);
    // What a touch beginning at the screen point lands on: the topmost interactable button or
    // blocking graphic. A touch taken by a graphic has no button.
    struct Target {
        bool taken = false;
        Button* button = nullptr;
    };
    Target TargetAt(glm::vec2 screenPoint) const;
    bool OverAnyWatched(glm::vec2 screenPoint) const;
    // Unpresses the captured button and drops it; the touch stays captured.
    void ReleaseButton();

    World& _world;
    std::vector<const Component*> _watched;
    bool _capturing = false;      // the touch in progress began over a button or a blocking graphic
    Button* _captured = nullptr;  // that button, while it is enabled
};

}  // namespace Engine

#pragma once

#include "Engine/Core/WorldSystem.h"
#include "Engine/Input/TouchState.h"

namespace Engine {

class Button;
class World;

// Gives the primary touch to the interface before gameplay: a touch that begins over an
// interactable button is captured by that button for its whole life (Began to Ended or
// Canceled), and none of its changes reach the input actions, so a press on a button never also
// starts a swipe. Touches that begin elsewhere go to the actions untouched, even when they later
// cross a button.
//
// The captured button gets PointerDown on the press and is pressed while the finger is over it;
// lifting the finger over it clicks it. On a press the router looks for the button under the
// finger in the world's active canvases, topmost first: the highest sorting order, and among
// equals whatever is drawn later (later in the hierarchy). Looking only then, rather than keeping
// a list of buttons, means it never holds a button it does not need; the one it captures lets go
// of it when it is disabled or destroyed.
//
// A button makes its world's router when it is first enabled; the router installs itself as the
// pointer filter of the world's input system and removes itself when it goes with the world.
class UiPointerRouter : public WorldSystem {
public:
    explicit UiPointerRouter(World& world);
    ~UiPointerRouter() override;
    UiPointerRouter(const UiPointerRouter&) = delete;
    UiPointerRouter& operator=(const UiPointerRouter&) = delete;

    static UiPointerRouter& Of(World& world);

    // The button that holds the touch right now, or null.
    Button* Captured() const { return _captured; }
    // The button is going away: it is released, and the touch it held stays away from gameplay.
    void Forget(const Button& button);

private:
    // The input system's pointer filter: true when the change belongs to the interface.
    bool Route(const TouchState& touch);
    // The interactable button under the screen point, topmost first; null if none.
    Button* ButtonAt(glm::vec2 screenPoint) const;
    // Unpresses the captured button and drops it; the touch stays captured.
    void ReleaseButton();

    World& _world;
    bool _capturing = false;      // the touch in progress began over a button
    Button* _captured = nullptr;  // that button, while it is enabled
};

}  // namespace Engine

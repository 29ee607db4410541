#pragma once

#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class GameObject;
class Graphic;
class UIRect;
}  // namespace Engine

namespace Game::UI {

// The swipe hint of the first level: a hand presses on the front bullet, drags it to one side
// and lifts, then does the same to the other side, over and over, until the player's first
// confirmed swipe fires a cannon (or the level ends). It steps aside while a finger is down, and
// on any other level it never shows.
//
// It decides at its first update once the level runs (the game manager has a state), so it
// needs no call from the level flow.
class SwipeHint : public Engine::Component {
public:
    static constexpr float StrokeDuration = 1.5f;  // one press, drag and lift, to one side
    static constexpr float PressEnd = 0.2f;        // seconds into a stroke: the hand is down
    static constexpr float DragEnd = 0.95f;        // it has arrived at the side
    static constexpr float LiftEnd = 1.2f;         // it has faded; it rests until the next stroke
    static constexpr float PressedScale = 0.88f;   // the hand pressing, against 1 in the air

    // Scene references and data.
    Engine::UIRect* _root = nullptr;  // kept over the front bullet
    Engine::UIRect* _hand = nullptr;  // its pivot is the fingertip
    Engine::UIRect* _trail = nullptr;  // the path the finger has drawn in this stroke
    std::vector<Engine::Graphic*> _fading;  // every graphic of the hint; their alpha follows the stroke
    float _travel = 0.3f;  // share of the canvas width a stroke covers

    bool IsShowing() const { return _showing; }
    // At a time into the loop: where the fingertip is, from -1 (a full stroke to the left) to 1
    // (to the right), and how opaque the hint is, 0 to 1.
    static float Drag(float time);
    static float Opacity(float time);
    // The hand's scale: smaller while it presses down, 1 in the air.
    static float Press(float time);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Decide();
    void Hide();
    void Pose();

    bool _decided = false;
    bool _showing = false;
    float _time = 0.0f;
    std::vector<float> _baseAlpha;
};

}  // namespace Game::UI

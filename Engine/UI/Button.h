#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

// A pressable control. Its world's pointer router (UiPointerRouter, made when a button is first
// enabled) calls PointerDown when a touch begins on it and Click when the touch lifts over it;
// game code listens to the streams. Presses are ignored while the button is not interactable or
// not active. While the finger that pressed it is over it the router marks it pressed
// (SetPressed), and the renderer draws it darker.
class Button : public Component {
public:
    Observable<Unit>& ClickStream() { return _click; }
    // Every listener of the clicks goes, whoever subscribed it: for a button that one owner
    // gives a new meaning.
    void RemoveAllClickListeners() { _click.Clear(); }
    Observable<glm::vec2>& PointerDownStream() { return _pointerDown; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void PointerDown(glm::vec2 screenPosition);
    void Click();

    // Held down right now. Run-time state: a clone starts released.
    bool IsPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    Button() = default;
    Button(const Button& other) : Component(other), _interactable(other._interactable) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
    Subject<Unit> _click;
    Subject<glm::vec2> _pointerDown;
};

}  // namespace Engine

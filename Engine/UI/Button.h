#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

// A pressable control. The pointer input of the interface toolkit calls PointerDown and Click
// when a press lands on it; game code listens to the streams. Presses are ignored while the
// button is not interactable or not active. While a finger holds it down the pointer input
// marks it pressed (SetPressed), and the renderer draws it darker.
class Button : public Component {
public:
    Observable<Unit>& ClickStream() { return _click; }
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

private:
    bool _interactable = true;
    bool _pressed = false;
    Subject<Unit> _click;
    Subject<glm::vec2> _pointerDown;
};

}  // namespace Engine

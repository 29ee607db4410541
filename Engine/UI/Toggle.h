#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subject.h"

namespace Engine {

class GameObject;

// An on/off control on an object with a Button: each click of the button flips it. Its checkmark
// object (a child drawn over the box, say) is shown exactly while it is on. ValueChangedStream
// hears every change of the value made by a click or by SetIsOn, with the new value;
// SetIsOnWithoutNotify changes it silently (to show a state the control did not cause).
class Toggle : public Component {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : Component(other), checkmark(other.checkmark), _isOn(other._isOn) {}

    // Scene reference: shown while on.
    GameObject* checkmark = nullptr;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Observable<bool>& ValueChangedStream() { return _valueChanged; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void OnCloned(const CloneMap& map) override;

protected:
    // Listens to its object's button while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCheckmark() const;

    bool _isOn = false;
    Subject<bool> _valueChanged;
    Subscription _clicks;
};

}  // namespace Engine

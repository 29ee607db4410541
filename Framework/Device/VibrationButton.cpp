/*
 * Keeps an on/off flag in step with its icon and reports each press to a callback. ManunalStart
 * must run before presses have an effect, because it makes the click subscription. A press then
 * flips the flag, redraws the icon and calls the callback, in that order.
 */
#include "Framework/Device/VibrationButton.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"

namespace Ostrel::HyperCasual {

// The flag, callback and click subscription are not copied: the subscription's handler holds the
// original's this. A clone therefore starts off and unbound until its own ManunalStart.
VibrationButton::VibrationButton(const VibrationButton& other)
    : Component(other),
      root(other.root),
      button(other.button),
      iconImage(other.iconImage),
      onSprite(other.onSprite),
      offSprite(other.offSprite) {}

std::unique_ptr<Engine::Component> VibrationButton::Clone() const {
    return std::unique_ptr<VibrationButton>(new VibrationButton(*this));
}

void VibrationButton::OnCloned(const Engine::CloneMap& map) {
    // The copied pointers still name the original's objects until they are remapped here.
    root = map.Remap(root);
    button = map.Remap(button);
    iconImage = map.Remap(iconImage);
}

void VibrationButton::ManunalStart(bool initialState, bool visible, std::function<void(bool)> callback) {
    // The button is the setting's: whatever listened to it before, a second start's included,
    // goes.
    _click.Dispose();
    if (button) {
        button->RemoveAllClickListeners();
        _click = button->ClickStream().Subscribe([this](const Engine::Unit&) {
            on = !on;
            UpdateView();
            if (onChange) onChange(on);
        });
    }
    // The flag is set without calling the callback, so starting the button doesn't save the
    // setting again.
    on = initialState;
    if (root) root->GetTransform().SetLocalScale(glm::vec3(visible ? 1.0f : 0.0f));
    onChange = std::move(callback);
    UpdateView();
}

void VibrationButton::UpdateView() {
    if (iconImage) iconImage->SetSpriteName(on ? onSprite : offSprite);
}

}  // namespace Ostrel::HyperCasual

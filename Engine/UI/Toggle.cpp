/*
 * Keeps an on/off value, its checkmark object and its button subscription in step.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    ShowCheckmark();
    // Sent last, so listeners already find the new value and checkmark in place.
    _valueChanged.OnNext(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckmark();
}

// Points the copy at the checkmark the clone map gives for the original's.
void Toggle::OnCloned(const CloneMap& map) { checkmark = map.Remap(checkmark); }

void Toggle::OnEnable() {
    ShowCheckmark();
    if (Button* button = GetGameObject().GetComponent<Button>()) {
        _clicks = button->ClickStream().Subscribe([this](const Unit&) { SetIsOn(!_isOn); });
    }
}

// Ends the subscription made in OnEnable.
void Toggle::OnDisable() { _clicks.Dispose(); }

void Toggle::ShowCheckmark() const {
    if (checkmark && checkmark->ActiveSelf() != _isOn) checkmark->SetActive(_isOn);
}

}  // namespace Engine

/*
 * Slides a settings panel in and out by posing it on each late update from an animator's current
 * state and time. Opening and closing only fire triggers; the states act as timers, and PosePanel
 * turns them into positions. The sound and vibration buttons are handed out as click streams,
 * while their sprites change only through the display setters.
 */
#include "Game/UI/SettingsDrawer.h"

#include <algorithm>
#include <cassert>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRect.h"
#include "Game/Util/EaseUtil.h"

namespace Game::UI {

using Util::EaseType;
using Util::EaseUtil;

// Built on the first call and shared afterwards. Close leads on to Closed, the state in which
// PosePanel hides the panel, while Open names no next state and holds until the Close trigger.
std::shared_ptr<const Engine::AnimatorController> SettingsDrawer::DrawerController() {
    static const auto controller = std::make_shared<const Engine::AnimatorController>(Engine::AnimatorController{
        .name = "SettingsDrawer",
        .states = {{"Closed", 0.0f, false, ""},
                   {"Open", OpenDuration, false, ""},
                   {"Close", CloseDuration, false, "Closed"}},
        .defaultState = "Closed",
        .triggers = {{"Open", "Open"}, {"Close", "Close"}},
        .floats = {},
    });
    return controller;
}

Engine::Observable<Engine::Unit>& SettingsDrawer::SoundToggleClicked() {
    assert(_soundToggleButton && "the drawer's sound button is scene data");
    return _soundToggleButton->ClickStream();
}

Engine::Observable<Engine::Unit>& SettingsDrawer::VibrationToggleClicked() {
    assert(_vibrationToggleButton && "the drawer's vibration button is scene data");
    return _vibrationToggleButton->ClickStream();
}

// The flag flips with the request, not at the end of the slide, so a second toggle halfway through
// sends the opposite trigger.
void SettingsDrawer::ToggleDrawer() {
    if (_isDrawerOpen) {
        CloseDrawer();
    } else {
        OpenDrawer();
    }
    _isDrawerOpen = !_isDrawerOpen;
}

void SettingsDrawer::OpenDrawer() {
    if (_drawerAnimator) _drawerAnimator->SetTrigger(OpenTriggerId);
}

void SettingsDrawer::CloseDrawer() {
    if (_drawerAnimator) _drawerAnimator->SetTrigger(CloseTriggerId);
}

void SettingsDrawer::SetSoundDisplay(bool isOn) {
    if (_soundToggleImage) _soundToggleImage->SetSpriteName(isOn ? _soundOnSprite : _soundOffSprite);
}

void SettingsDrawer::SetVibrationDisplay(bool isOn) {
    if (_vibrationToggleImage) _vibrationToggleImage->SetSpriteName(isOn ? _vibrationOnSprite : _vibrationOffSprite);
}

// Posed once at the start, so the panel does not wait for the first late update to leave its scene
// position.
void SettingsDrawer::OnStart() { PosePanel(); }

void SettingsDrawer::OnLateUpdate() { PosePanel(); }

void SettingsDrawer::PosePanel() {
    if (!_drawerPanel || !_drawerAnimator || !_drawerAnimator->Controller()) return;
    const std::string& state = _drawerAnimator->CurrentStateName();
    const float time = _drawerAnimator->CurrentStateTime();
    // A state entered (or entered again) since the last pose starts from where the panel is, so
    // a close during the slide out turns back without a jump.
    if (state != _posedState || time < _posedTime) {
        _posedState = state;
        _poseFrom = _drawerPanel->AnchoredPosition();
    }
    _posedTime = time;

    // Clamped so that a state held past its duration, such as Open, keeps the panel at its end
    // position.
    const float t = std::clamp(_drawerAnimator->NormalizedTime(), 0.0f, 1.0f);
    glm::vec2 position = _closedPosition;
    if (state == "Open") {
        // glm::mix does not clamp, so an eased value above 1 carries the panel past the open
        // position before it settles.
        position = glm::mix(_poseFrom, _openPosition, EaseUtil::Lerp(0.0f, 1.0f, t, EaseType::BackOut));
    } else if (state == "Close") {
        position = glm::mix(_poseFrom, _closedPosition, EaseUtil::Lerp(0.0f, 1.0f, t, EaseType::QuadIn));
    }
    _drawerPanel->SetAnchoredPosition(position);
    const bool shown = state != "Closed";
    Engine::GameObject& panel = _drawerPanel->GetGameObject();
    if (panel.ActiveSelf() != shown) panel.SetActive(shown);
}

std::unique_ptr<Engine::Component> SettingsDrawer::Clone() const { return std::make_unique<SettingsDrawer>(*this); }

// The copy made by Clone still points at the template's parts, so each reference is swapped for
// its counterpart in the clone; otherwise the clone would move the template's panel.
void SettingsDrawer::OnCloned(const Engine::CloneMap& map) {
    _drawerAnimator = map.Remap(_drawerAnimator);
    _soundToggleButton = map.Remap(_soundToggleButton);
    _soundToggleImage = map.Remap(_soundToggleImage);
    _vibrationToggleButton = map.Remap(_vibrationToggleButton);
    _vibrationToggleImage = map.Remap(_vibrationToggleImage);
    _drawerPanel = map.Remap(_drawerPanel);
}

}  // namespace Game::UI

#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Observable.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class UIRect;
struct AnimatorController;
}  // namespace Engine

namespace Game::UI {

// A slide-out settings panel with a sound and a vibration button. It animates itself open and
// closed, hands out the two buttons' click events and shows an on or off icon on each button
// when told to. It holds no setting: whoever listens to the clicks changes the setting and calls
// the display setter back.
//
// The animator plays DrawerController(): "Closed", then "Open" (the panel slides out and stays)
// or "Close" (it slides back, then "Closed"). The drawer poses the panel from the animator's state
// in its late update, so it must come after the animator on the same object. While fully closed
// the panel is inactive: its buttons, tucked away, cannot be pressed.
class SettingsDrawer : public Engine::Component {
public:
    static constexpr int OpenTriggerId = Engine::Animator::StringToHash("Open");
    static constexpr int CloseTriggerId = Engine::Animator::StringToHash("Close");
    static constexpr float OpenDuration = 0.35f;   // seconds of the slide out
    static constexpr float CloseDuration = 0.25f;  // and back

    // Scene references and data.
    Engine::Animator* _drawerAnimator = nullptr;
    Engine::Button* _soundToggleButton = nullptr;
    Engine::Image* _soundToggleImage = nullptr;
    std::string _soundOnSprite = "sound_on";
    std::string _soundOffSprite = "sound_off";
    Engine::Button* _vibrationToggleButton = nullptr;
    Engine::Image* _vibrationToggleImage = nullptr;
    std::string _vibrationOnSprite = "vibration_on";
    std::string _vibrationOffSprite = "vibration_off";
    // The panel that slides, and its anchored positions when closed (tucked under the handle)
    // and open.
    Engine::UIRect* _drawerPanel = nullptr;
    glm::vec2 _closedPosition{0.0f};
    glm::vec2 _openPosition{0.0f};

    // The animator controller of a drawer, shared.
    static std::shared_ptr<const Engine::AnimatorController> DrawerController();

    Engine::Observable<Engine::Unit>& SoundToggleClicked();
    Engine::Observable<Engine::Unit>& VibrationToggleClicked();

    // Opens a closed drawer, closes an open one. No argument, so a button can call it directly.
    void ToggleDrawer();
    // Only fire their trigger; the open flag is ToggleDrawer's.
    void OpenDrawer();
    void CloseDrawer();
    bool IsDrawerOpen() const { return _isDrawerOpen; }

    void SetSoundDisplay(bool isOn);
    void SetVibrationDisplay(bool isOn);

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // Where the panel goes in the animator's state: from where the state found it to its end.
    void PosePanel();

    bool _isDrawerOpen = false;
    std::string _posedState;
    float _posedTime = 0.0f;
    glm::vec2 _poseFrom{0.0f};
};

}  // namespace Game::UI

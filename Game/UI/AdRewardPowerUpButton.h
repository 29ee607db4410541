#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Reactive/Subscription.h"

namespace Engine {
class Button;
}

namespace Game {

class ILevelInPlay;
class GameModel;
class IAdHelper;

namespace UI {

// The base of buttons that grant something for watching a rewarded ad. It is interactable only
// while an ad is ready, plays the ad through the game's ad helper when pressed (one at a time:
// presses while an ad runs are ignored) and reports the outcome to OnRewardCompleted or
// OnRewardCancelled, which a subclass fills in with what it grants. Its object must carry the
// button. Inert until a screen calls Init.
class AdRewardPowerUpButton : public Engine::Component {
public:
    AdRewardPowerUpButton() = default;

    // Takes the game manager and the ad helper from the service registry and the button from its
    // own object, listens to the button's presses and starts it disabled.
    virtual void Init();
    // The game manager's model; null without a game manager.
    GameModel* model() const;
    // True from a press until the ad helper reports back.
    Engine::Observable<bool>& IsRewardPlaying() { return _isRewardPlaying; }
    bool IsRewardPlayingValue() const { return _isRewardPlaying.Value(); }

    // Plays a rewarded ad, unless one started here is still running.
    void OnButtonClicked();

protected:
    // What the ad earned; empty here.
    virtual void OnRewardCompleted() {}
    virtual void OnRewardCancelled() {}
    virtual void SetButton(bool isActive);

    // Follows the helper's readiness: the button is interactable from the frame after an ad
    // became ready, and disabled from the frame after none is.
    void OnUpdate() override;
    void OnDestroy() override;

    IAdHelper* adHelper = nullptr;
    Engine::Button* button = nullptr;

private:
    Engine::Subscription _onClickSub;
    ILevelInPlay* _level = nullptr;
    Engine::ObservableValue<bool> _isRewardPlaying{false};
    bool _wasRewardReady = false;
};

}  // namespace UI
}  // namespace Game

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subscription.h"

namespace Engine {
class Button;
class Image;
class UIRect;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// A ready-made on/off button for the vibration setting: a press flips its flag, shows the on or
// off icon and tells the callback, which is expected to save the setting (SetEnableVibration).
// The button itself keeps nothing.
class VibrationButton : public Engine::Component {
public:
    // Scene references.
    Engine::UIRect* root = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* iconImage = nullptr;
    std::string onSprite;
    std::string offSprite;

    VibrationButton() = default;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Starts the button in the state; an invisible one is scaled to 0 (still laid out).
    void ManunalStart(bool initialState, bool visible, std::function<void(bool)> onChange);
    void UpdateView();

    bool On() const { return on; }

protected:
    VibrationButton(const VibrationButton& other);

private:
    std::function<void(bool)> onChange;
    bool on = false;
    Engine::Subscription _click;
};

}  // namespace Ostrel::HyperCasual

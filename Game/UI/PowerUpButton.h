#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Camera/Material.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subscription.h"
#include "Game/Data/PlayerStatType.h"

namespace Engine {
class Button;
class GameObject;
class Graphic;
class Image;
class LayoutGroup;
class Text;
}  // namespace Engine

namespace Game {

class GameModel;

namespace UI {

// The shop button of one player stat: its name and icon, the current value, the value after the
// next upgrade and the price; greyed out while the player cannot afford the price, a "max"
// display at the cap, and one level bought through the model when pressed. Inert until a
// screen calls Init with the model; from then on it redraws on every change of the stat's level
// or of the money. Only stats the model tracks a level for (Income) show values; the others keep
// the texts the scene gave their labels, and a press on them buys nothing.
class PowerUpButton : public Engine::Component {
public:
    // Scene references and data.
    Engine::Text* _nameLabel = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Text* _priceLabel = nullptr;
    Engine::GameObject* _powerUpInfo = nullptr;  // shown while the stat can still be upgraded
    Engine::LayoutGroup* _layoutTransform = nullptr;
    Engine::Text* _currentLabel = nullptr;
    Engine::Text* _nextLabel = nullptr;
    Engine::GameObject* _maxInfo = nullptr;  // shown at the cap
    Engine::Text* _maxLabel = nullptr;
    std::vector<Engine::Graphic*> _displayGraphics;  // turn grey while the price is out of reach
    std::shared_ptr<const Engine::Material> _defaultMaterial;  // null: the interface's own look
    std::shared_ptr<const Engine::Material> _grayscaleMaterial;
    Util::PlayerStatType playerStatType = Util::PlayerStatType::FireRate;
    Engine::Button* _button = nullptr;  // set before the object comes into play: its presses are heard from then

    PowerUpButton() = default;
    // Copies the scene's references and data; the model binding is run-time state.
    PowerUpButton(const PowerUpButton& other);

    // Binds the button to the model and draws it at once. A null model is logged and leaves the
    // button inert. A second call moves the button over to the new model.
    void Init(GameModel* model);
    // Redraws from the model and the stat's growth table.
    void UpdateDisplay();
    // Buys one level of the stat, if a model is bound (the model checks the price again).
    void OnClick();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PowerUpButton>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void RebuildLayout();
    void SetMaterial(const std::shared_ptr<const Engine::Material>& material);

    Engine::Subscription _clickSub;
    GameModel* _targetModel = nullptr;
    Engine::Observable<std::int32_t>* _powerUpLevel = nullptr;  // null for stats the model does not track
    std::int32_t _level = 0;  // the latest level _powerUpLevel handed over
    Engine::Subscription _levelSub;
    Engine::Subscription _moneySub;
    bool _reportedNoModel = false;
};

}  // namespace UI
}  // namespace Game

#include "Game/UI/PowerUpButton.h"

#include <limits>

#include <fmt/format.h>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"

namespace Game::UI {

using Data::GameParameter;

namespace {

void SetText(Engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

PowerUpButton::PowerUpButton(const PowerUpButton& other)
    : Engine::Component(other),
      _nameLabel(other._nameLabel),
      _icon(other._icon),
      _priceLabel(other._priceLabel),
      _powerUpInfo(other._powerUpInfo),
      _layoutTransform(other._layoutTransform),
      _currentLabel(other._currentLabel),
      _nextLabel(other._nextLabel),
      _maxInfo(other._maxInfo),
      _maxLabel(other._maxLabel),
      _displayGraphics(other._displayGraphics),
      _defaultMaterial(other._defaultMaterial),
      _grayscaleMaterial(other._grayscaleMaterial),
      playerStatType(other.playerStatType),
      _button(other._button) {}

void PowerUpButton::OnCloned(const Engine::CloneMap& map) {
    _nameLabel = map.Remap(_nameLabel);
    _icon = map.Remap(_icon);
    _priceLabel = map.Remap(_priceLabel);
    _powerUpInfo = map.Remap(_powerUpInfo);
    _layoutTransform = map.Remap(_layoutTransform);
    _currentLabel = map.Remap(_currentLabel);
    _nextLabel = map.Remap(_nextLabel);
    _maxInfo = map.Remap(_maxInfo);
    _maxLabel = map.Remap(_maxLabel);
    for (Engine::Graphic*& graphic : _displayGraphics) graphic = map.Remap(graphic);
    _button = map.Remap(_button);
}

void PowerUpButton::OnCreate() {
    if (!_button) {
        Engine::Log::Warning(fmt::format("PowerUpButton '{}' has no button: it cannot be pressed",
                                         GetGameObject().Name()));
        return;
    }
    _clickSub = _button->ClickStream().Subscribe([this](Engine::Unit) { OnClick(); });
}

void PowerUpButton::OnEnable() { RebuildLayout(); }

void PowerUpButton::OnStart() { RebuildLayout(); }

void PowerUpButton::OnDestroy() {
    _clickSub.Dispose();
    // The model may outlive the button; a destroyed button must hear nothing more.
    _levelSub.Dispose();
    _moneySub.Dispose();
}

void PowerUpButton::Init(GameModel* model) {
    _levelSub.Dispose();
    _moneySub.Dispose();
    _targetModel = model;
    _powerUpLevel = nullptr;
    if (!model) {
        Engine::Log::Error(fmt::format("PowerUpButton '{}': Init without a model; the button stays inert",
                                       GetGameObject().Name()));
        _reportedNoModel = true;
        return;
    }

    // A stat without an entry in the display data gets an empty one: no name, and the scene's icon.
    const Data::PowerUpDisplayData display = GameParameter::Of(GetWorld()).GetPowerUpDisplayData(playerStatType);
    SetText(_nameLabel, display.name);
    if (_icon && !display.icon.empty()) _icon->SetSpriteName(display.icon);

    // The model tracks Income's level only: the other stats keep the scene's texts.
    _powerUpLevel = model->GetPowerUpLevel(playerStatType);
    if (!_powerUpLevel) return;
    // Both hand over their current value at once, so the button is drawn here.
    _levelSub = _powerUpLevel->Subscribe([this](std::int32_t level) {
        _level = level;
        UpdateDisplay();
    });
    _moneySub = model->Money().Subscribe([this](std::int64_t) { UpdateDisplay(); });
}

void PowerUpButton::UpdateDisplay() {
    if (!_targetModel) {
        if (!_reportedNoModel) {
            Engine::Log::Warning(fmt::format("PowerUpButton '{}': nothing to draw before Init binds a model",
                                             GetGameObject().Name()));
            _reportedNoModel = true;
        }
        return;
    }
    if (!_powerUpLevel) return;

    const Data::StatGrowthData growth = GameParameter::Of(GetWorld()).GetPowerUpData(playerStatType);
    const std::int32_t level = _level;
    const std::int32_t value = growth.GetValueForLevel(level);
    // Held inside the 32-bit range by the table, so a high level cannot wrap round to a negative
    // price (the asset's prices and the saved levels are never negative).
    const std::int32_t price = growth.GetCostForLevel(level);

    SetText(_currentLabel, fmt::format("{}%", value));
    SetText(_maxLabel, fmt::format("{}% (MAX)", value));
    SetText(_priceLabel, fmt::format("{}", price));

    // The last level there is counts as the cap too: there is no level after it to show or sell.
    const bool upgradable = value < growth.maxValue && level < std::numeric_limits<std::int32_t>::max();
    SetActive(_powerUpInfo, upgradable);
    SetActive(_maxInfo, !upgradable);

    if (upgradable) {
        SetText(_nextLabel, fmt::format("{}%", growth.GetValueForLevel(level + 1)));
        const bool affordable = _targetModel->MoneyValue() >= price;
        SetMaterial(affordable ? _defaultMaterial : _grayscaleMaterial);
        if (_button) _button->SetInteractable(affordable);
        // The layout group lays its children out again at the end of this frame, around the new texts.
    } else {
        SetMaterial(_defaultMaterial);
        if (_button) _button->SetInteractable(false);
    }
}

void PowerUpButton::OnClick() {
    if (_targetModel) _targetModel->BuyPowerUp(playerStatType);
}

void PowerUpButton::RebuildLayout() {
    if (_layoutTransform) _layoutTransform->Rebuild();
}

void PowerUpButton::SetMaterial(const std::shared_ptr<const Engine::Material>& material) {
    for (Engine::Graphic* graphic : _displayGraphics) {
        if (graphic) graphic->SetMaterial(material);
    }
}

}  // namespace Game::UI

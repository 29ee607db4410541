#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Game/Data/PlayerStatType.h"
#include "Game/UI/AdRewardPowerUpButton.h"

namespace Engine {
class Graphic;
class Text;
struct Material;
}  // namespace Engine

namespace Game::UI {

// The shop's ad button: a rewarded ad watched to the end raises the weakest of fire rate, range
// and power (the lowest level, in that order on a tie; none at its cap) by the economy's
// adRewardLevels. Its caption names the stat and says whether an ad is ready; it is greyed while
// none is, and once all three stats are at their caps.
class AdUpgradeButton : public AdRewardPowerUpButton {
public:
    Engine::Text* _caption = nullptr;
    std::vector<Engine::Graphic*> _displayGraphics;
    std::shared_ptr<const Engine::Material> _grayscaleMaterial;

    void Init() override;
    // The stat an ad would raise now; none once every one is at its cap.
    std::optional<Util::PlayerStatType> StatToRaise() const;

protected:
    void OnRewardCompleted() override;
    void SetButton(bool isActive) override;

private:
    void Redraw();

    bool _ready = false;
};

}  // namespace Game::UI

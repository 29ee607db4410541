/*
 * Turns a finished rewarded ad into stat levels and keeps the button's look in step. Readiness
 * from the base class, the playing flag and the model's stat levels all meet in Redraw, which sets
 * the button, caption and materials together. The stat is worked out anew each time, not stored.
 */
#include "Game/UI/AdUpgradeButton.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayerStatTypeExtensions.h"
#include "Game/Events/IGameEventStream.h"

namespace Game::UI {

using Util::PlayerStatType;

void AdUpgradeButton::Init() {
    AdRewardPowerUpButton::Init();
    // Redraws when an ad starts or ends, which readiness changes alone would not cover.
    DisposeOnDestroy(IsRewardPlaying().Subscribe([this](bool) { Redraw(); }));
}

std::optional<PlayerStatType> AdUpgradeButton::StatToRaise() const {
    const GameModel* target = model();
    if (!target) return std::nullopt;
    std::optional<PlayerStatType> weakest;
    for (PlayerStatType stat : {PlayerStatType::FireRate, PlayerStatType::Range, PlayerStatType::Power}) {
        const std::int32_t level = target->StatLevel(stat);
        if (Data::GameParameter::Of(GetWorld()).IsPowerUpLevelMax(stat, level)) continue;
        // The strict comparison keeps the earlier stat on a tie: fire rate 3, range 2 and power 2
        // give range.
        if (!weakest || level < target->StatLevel(*weakest)) weakest = stat;
    }
    return weakest;
}

void AdUpgradeButton::OnRewardCompleted() {
    GameModel* target = model();
    // Chosen when the reward arrives, so it follows the levels as they are now, not as they were
    // at the press.
    const std::optional<PlayerStatType> stat = StatToRaise();
    if (!target || !stat) return;
    target->AddStatLevels(*stat, Data::GameParameter::Of(GetWorld()).Economy().adRewardLevels);
    if (auto* events = GetWorld().Services().Resolve<IGameEventStream>()) {
        EconomyFact fact;
        fact.kind = EconomyFact::Kind::AdReward;
        fact.levelIndex = target->LevelIndex();
        fact.stat = Util::PlayerStatTypeExtensions::ToDisplayName(*stat);
        // Read after the raise, so the event carries the new level.
        fact.statLevel = target->StatLevel(*stat);
        fact.money = target->MoneyValue();
        events->SendEconomyEvent(fact);
    }
    // The redraw from the cleared playing flag came before the levels rose, so the caption may now
    // need another stat.
    Redraw();
}

void AdUpgradeButton::SetButton(bool isActive) {
    _ready = isActive;
    Redraw();
}

void AdUpgradeButton::Redraw() {
    const std::optional<PlayerStatType> stat = StatToRaise();
    const bool usable = _ready && stat.has_value() && !IsRewardPlayingValue();
    // The qualified call reaches the button itself; the override would call Redraw again without
    // end.
    AdRewardPowerUpButton::SetButton(usable);
    if (_caption) {
        std::string text;
        // The first match wins, so full stats hide both the playing and the not ready captions.
        if (!stat) {
            text = "ALL AT MAX";
        } else if (IsRewardPlayingValue()) {
            text = "AD PLAYING...";
        } else if (!_ready) {
            text = "NO AD READY YET";
        } else {
            text = fmt::format("WATCH AN AD: +{} {}", Data::GameParameter::Of(GetWorld()).Economy().adRewardLevels,
                               Util::PlayerStatTypeExtensions::ToDisplayName(*stat));
        }
        _caption->SetText(text);
    }
    for (Engine::Graphic* graphic : _displayGraphics) graphic->SetMaterial(usable ? nullptr : _grayscaleMaterial);
}

}  // namespace Game::UI

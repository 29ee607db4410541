#include "Game/Flow/Economy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Ads/AdHelper.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"
#include "Framework/System/SystemService.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Cannon.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayStats.h"
#include "Game/Data/PlayerStatTypeExtensions.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameStates.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/UI/AdUpgradeButton.h"
#include "Game/UI/Evaluation.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/PowerUpButton.h"
#include "Game/UI/ResultUI.h"
#include "Game/UI/RewardBurst.h"

namespace Game {

namespace {

using Ostrel::HyperCasual::SystemService;
using Util::PlayerStatType;

// The after-game panel's stars stay up a moment before the tower drops in behind them.
constexpr float StarsHold = 0.6f;
// The marker rests at the score a moment before the result screen comes up over it.
constexpr float ScoreHold = 0.8f;
// A failed level's panel stays up this long before the level is played again.
constexpr float FailedHold = 1.0f;

}  // namespace

void Economy::OpenShop(GameModel& model) {
    // Shown first: the cards come to life (and listen to their buttons) when first shown.
    if (_shopPanel) _shopPanel->SetActive(true);
    for (const ShopBuilders::StatCard& card : _statCards) {
        if (!card.powerUp) continue;
        card.powerUp->Init(&model);
    }
    if (_adButton) _adButton->Init();
    // A card that raised its stat's level between its press and its click has bought a level
    // (the card's own click handler, from its first showing, comes first).
    for (std::size_t i = 0; i < _statCards.size(); ++i) {
        const ShopBuilders::StatCard& card = _statCards[i];
        if (!card.powerUp || !card.powerUp->_button) continue;
        const PlayerStatType stat = card.powerUp->playerStatType;
        _shopClicks.Add(card.powerUp->_button->PointerDownStream().Subscribe(
            [this, &model, stat, i](const glm::vec2&) { _levelsAtPress[i] = model.StatLevel(stat); }));
        _shopClicks.Add(card.powerUp->_button->ClickStream().Subscribe([this, &model, stat, i](Engine::Unit) {
            const std::int32_t before = _levelsAtPress[i];
            const std::int32_t level = model.StatLevel(stat);
            if (level <= before) return;
            EconomyFact fact;
            fact.kind = EconomyFact::Kind::Purchase;
            fact.levelIndex = model.LevelIndex();
            fact.stat = Util::PlayerStatTypeExtensions::ToDisplayName(stat);
            fact.statLevel = level;
            fact.amount = Data::GameParameter::Of(GetWorld()).GetPowerUpData(stat).GetCostForLevel(before);
            fact.money = model.MoneyValue();
            Send(fact);
        }));
    }
}

void Economy::CloseShop(const GameModel& model) {
    _shopClicks.DisposeAll();
    if (_shopPanel) _shopPanel->SetActive(false);
    // The templates' own values are read once, before the first scaling.
    if (_templateSwing <= 0.0f) {
        _templatePower = _bulletPrefab ? _bulletPrefab->_power : 0;
        _templateSwing = _bulletItemPrefab ? _bulletItemPrefab->_maxExitDuration : 1.0f;
    }
    const Data::PlayStats stats = Data::PlayStats::From(model.Data(), model.Design());
    if (_bulletPrefab) _bulletPrefab->_power = stats.Damage(_templatePower);
    for (Object::Cannon* cannon : {_leftCannon, _rightCannon}) {
        if (cannon) cannon->_shotRange = stats.bulletReach;
    }
    if (_bulletItemPrefab) _bulletItemPrefab->_maxExitDuration = _templateSwing * stats.swingScale;
    // The framework's level hooks: the level's analytics and frame-rate counters, and a save of
    // its record.
    if (SystemService* system = GetWorld().Services().Resolve<SystemService>()) system->OnLevelStart(true);
}

std::int32_t Economy::Score(const GameModel& model) const {
    const std::int32_t enemies = model.CurrentLevelData().EnemyCount();
    const std::int32_t kills = _queue ? _queue->KillCount() : 0;
    if (enemies <= 0 || !_evaluation) return 0;
    return static_cast<std::int32_t>(std::int64_t{kills} * _evaluation->TopScore() / enemies);
}

float Economy::MoneyBase(const GameModel& model) const {
    const std::int32_t kills = _queue ? _queue->KillCount() : 0;
    return static_cast<float>(kills) * static_cast<float>(Data::GameParameter::Of(GetWorld()).Economy().moneyPerKill) *
           model.IncomeMultiplier();
}

Engine::Routine Economy::CoLevelEnd(GameManager& manager) {
    if (manager.Model().AccumulatedScore() == 0) {
        co_await CoFailed(manager);
    } else {
        co_await CoCleared(manager);
    }
}

Engine::Routine Economy::CoCleared(GameManager& manager) {
    GameModel& model = manager.Model();
    GameUI* gameUI = GetWorld().Services().Resolve<GameUI>();
    const std::int32_t score = Score(model);
    _moneyBase = MoneyBase(model);
    LevelCompleteGameState::MoveOn(manager, true);
    if (SystemService* system = GetWorld().Services().Resolve<SystemService>()) system->OnLevelEnd(true);
    if (gameUI) {
        gameUI->AftergameUI()->SetActive(true);
        co_await gameUI->CoLevelCompleteAnimation();
        co_await Engine::WaitForSeconds{StarsHold};
        gameUI->AftergameUI()->SetActive(false);
    }

    if (_tower && _evaluation) {
        _tower->SetActive(true);
        co_await _evaluation->CoPrepareAnimation();
        co_await _evaluation->Launch(score);
        co_await Engine::WaitForSeconds{ScoreHold};
        // Back to the lanes: the result screen comes up over them.
        if (auto* cameras = GetWorld().Services().Resolve<GameCameraManager>()) {
            cameras->SwitchCamera(GameCameraManager::CameraType::Game);
        }
        _tower->SetActive(false);
    }

    _resultDone = false;
    _milestoneSettled = false;
    if (_resultUI) {
        if (_resultDim) _resultDim->SetActive(true);
        const Data::GameData& progress = model.Data();
        // Started here: the screen is hidden until its routine shows it.
        StartRoutine(_resultUI->InitializeAndPlay(
            progress.milestoneIndex, progress.milestoneStep, _moneyBase,
            [this, &model](const Data::MilestoneBenefitsData& benefit) { SettleMilestone(model, &benefit); },
            [this, &model] { SettleMilestone(model, nullptr); },
            [this, &model] {
                // The level counts towards the milestone unless the milestone was settled in this
                // result (the next one then starts from 0).
                if (!_milestoneSettled) model.CountMilestoneStep();
                _resultDone = true;
            },
            [this, &model](float amount) { OnGetMoney(model, amount); }));
        co_await Engine::WaitUntil{[this] { return _resultDone && _moneyInFlight == 0; }};
        if (_resultDim) _resultDim->SetActive(false);
    }
    co_await CoInterstitialAndReload();
}

Engine::Routine Economy::CoFailed(GameManager& manager) {
    GameModel& model = manager.Model();
    EconomyFact fact;
    fact.kind = EconomyFact::Kind::LevelFailed;
    fact.levelIndex = model.LevelIndex();
    fact.money = model.MoneyValue();
    Send(fact);
    if (SystemService* system = GetWorld().Services().Resolve<SystemService>()) system->OnLevelFail(true);
    if (auto* adWrapper = GetWorld().Services().Resolve<Ostrel::HyperCasual::ScalabilityAdWrapper>()) {
        adWrapper->OnLevelEnd(false);
    }
    if (GameUI* gameUI = GetWorld().Services().Resolve<GameUI>()) {
        if (gameUI->_levelCompleteLabel) {
            if (auto* label = gameUI->_levelCompleteLabel->Owner().GetComponent<Engine::Text>()) {
                label->SetText("LEVEL FAILED");
            }
        }
        gameUI->AftergameUI()->SetActive(true);
        co_await gameUI->CoLevelCompleteAnimation();
    }
    co_await Engine::WaitForSeconds{FailedHold};
    co_await CoInterstitialAndReload();
}

Engine::Routine Economy::CoInterstitialAndReload() {
    const float interval = Data::GameParameter::Of(GetWorld()).Economy().interstitialInterval;
    if (_adHelper) co_await _adHelper->CoShowInterstitialIfNeeded(interval);
    // The next level's system service starts from the saved record: the play time of this one
    // (towards the store review) must be in it.
    if (SystemService* system = GetWorld().Services().Resolve<SystemService>()) system->Save();
    Engine::SceneManager::Of(GetWorld()).LoadSceneAsync(GameScene::BuildIndex);
}

void Economy::SettleMilestone(GameModel& model, const Data::MilestoneBenefitsData* claimed) {
    const std::int32_t milestone = model.Data().milestoneIndex;
    if (claimed) {
        const auto entries = static_cast<std::int32_t>(model.Design().MilestoneBenefits().datas().size());
        model.ClaimMilestoneBenefit(*claimed, entries > 0 ? milestone / entries : 0);
    } else {
        model.DeclineMilestoneBenefit();
    }
    _milestoneSettled = true;
    EconomyFact fact;
    fact.kind = claimed ? EconomyFact::Kind::Claimed : EconomyFact::Kind::Declined;
    fact.levelIndex = model.LevelIndex() - 1;  // the level just cleared
    fact.milestone = milestone;
    fact.money = model.MoneyValue();
    Send(fact);
}

void Economy::OnGetMoney(GameModel& model, float amount) {
    // The screen pays whole money within the 32-bit range; what it reports is held there too.
    const double rounded = std::isfinite(amount) ? std::round(static_cast<double>(amount)) : 0.0;
    const auto paid = static_cast<std::int64_t>(std::clamp(rounded, 0.0, double{std::numeric_limits<std::int32_t>::max()}));
    EconomyFact fact;
    fact.kind = EconomyFact::Kind::Earned;
    fact.levelIndex = model.LevelIndex() - 1;
    fact.amount = paid;
    // Taking the plain amount pays the base; a watched ad pays it times the needle's multiplier.
    fact.multiplier = _resultUI && amount > _moneyBase ? _resultUI->Multiplier() : 1;
    fact.money = model.MoneyValue() + paid;
    Send(fact);
    // The money goes into the progress as the pop-ups carrying it reach the counter, so the
    // counter counts up with them.
    _moneyInFlight = UI::RewardBurst::PopUpCount(paid);
    if (_moneyInFlight == 0) return;
    if (!_rewardFactory || !_camera || !_rewardOrigin || !_moneyTarget) {
        _moneyInFlight = 0;
        model.AddRewardMoney(static_cast<double>(paid));
        return;
    }
    StartRoutine(UI::RewardBurst::CoFly(*_rewardFactory, *_camera, _rewardOrigin->ScreenPosition(),
                                        _moneyTarget->ScreenPosition(), paid, [this, &model](std::int32_t share) {
                                            model.AddMoney(share);
                                            --_moneyInFlight;
                                        }));
}

void Economy::Send(EconomyFact fact) {
    if (auto* events = GetWorld().Services().Resolve<IGameEventStream>()) events->SendEconomyEvent(std::move(fact));
}

}  // namespace Game

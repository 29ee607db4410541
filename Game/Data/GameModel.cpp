/*
 * Holds the progress of the running game and keeps it in step with the saved record. SyncGameData
 * copies the record into the live fields, and UpdateGameData copies them back and saves.
 * Operations that change progress work on the live fields first and end in UpdateGameData, while
 * milestone progress is changed in the record itself. The income multiplier follows the income
 * level through a subscription, so code that changes the level need not update it.
 */
#include "Game/Data/GameModel.h"

#include "Engine/Storage/DataDirectory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/PlayerStatTypeExtensions.h"

namespace Game {

// The subscription's callback captures this, so the model must stay at the same address while it
// is subscribed.
GameModel::GameModel(Data::GameData data, const Data::GameParameter& design)
    : _design(design), _data(std::move(data)) {
    // The observable hands over its current level at once, so the multiplier is set for level 0
    // here and follows every later change.
    _incomeLevelSubscription =
        _incomeLevel.Subscribe([this](const std::int32_t& level) { UpdateIncomeMultiplier(level); });
    _accumulatedScore = 0;
    SyncGameData();
    // Must follow SyncGameData, which takes _levelIndex from the record; earlier, the lookup would
    // not use the saved level.
    _currentLevelData = _design.GetLevelData(_levelIndex);
}

void GameModel::SetCurrentLevelData(Data::LevelData levelData) { _currentLevelData = std::move(levelData); }

// Milestone index, milestone step and play time have no live copy here; they stay in _data.
void GameModel::SyncGameData() {
    _levelIndex = _data.level;
    _money.SetValue(_data.money);
    _incomeLevel.SetValue(_data.incomeLevel);
    _fireRateLevel.SetValue(_data.fireRateLevel);
    _lengthLevel.SetValue(_data.lengthLevel);
    _powerLevel.SetValue(_data.powerLevel);
    _clearCount = _data.clearCount;
}

void GameModel::UpdateGameData() {
    _data.level = _levelIndex;
    _data.money = _money.Value();
    _data.clearCount = _clearCount;
    _data.incomeLevel = _incomeLevel.Value();
    _data.fireRateLevel = _fireRateLevel.Value();
    _data.lengthLevel = _lengthLevel.Value();
    _data.powerLevel = _powerLevel.Value();
    // A saver, when set, replaces the write to the data directory. The result is only kept in
    // _lastSaveSucceeded, so after a failed save the change still stands in memory.
    _lastSaveSucceeded = _saver ? _saver(_data) : _data.Save(Util::SaveDataUtil(Engine::DataDirectory::Path()));
}

void GameModel::UpdateScore(std::int32_t killCount) {
    // An empty level scores 0, which also keeps the division below from dividing by zero.
    const std::int32_t enemyCount = _currentLevelData.EnemyCount();
    if (enemyCount == 0) {
        _accumulatedScore = 0;
        return;
    }
    // Thirds of the level's enemies killed, rounded down: of 10 enemies, 6 kills give 18 / 10 = 1,
    // 7 give 2 and all 10 give 3. The product is formed in 64 bits so a large kill count cannot
    // overflow.
    _accumulatedScore = static_cast<std::int32_t>(static_cast<std::int64_t>(killCount) * 3 / enemyCount);
}

void GameModel::UpdateIncomeMultiplier(std::int32_t incomeLevel) {
    const std::int32_t value = _design.GetPowerUpData(Util::PlayerStatType::Income).GetValueForLevel(incomeLevel);
    // The table holds percentages: 150 becomes a multiplier of 1.5.
    _incomeMultiplier = static_cast<float>(value) / 100.0f;
}

Engine::ObservableValue<std::int32_t>* GameModel::LevelOf(Util::PlayerStatType type) {
    switch (type) {
        case Util::PlayerStatType::FireRate: return &_fireRateLevel;
        case Util::PlayerStatType::Range: return &_lengthLevel;
        case Util::PlayerStatType::Power: return &_powerLevel;
        case Util::PlayerStatType::Income: return &_incomeLevel;
    }
    return nullptr;
}

// Decides what is for sale: without _sellsAllStats only income is, and null makes BuyPowerUp
// refuse the rest. Milestone benefits go through LevelOf instead, so they can raise stats that are
// not sold.
Engine::Observable<std::int32_t>* GameModel::GetPowerUpLevel(Util::PlayerStatType playerStatType) {
    if (playerStatType != Util::PlayerStatType::Income && !_sellsAllStats) return nullptr;
    return LevelOf(playerStatType);
}

void GameModel::AddMoney(std::int32_t amount) {
    if (amount < 0) {
        Engine::Log::Error(fmt::format("GameModel.AddMoney({}): the amount must not be negative; money unchanged", amount));
        return;
    }
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t money = _money.Value();
    // Compared by subtraction because money + amount could overflow; with 5 left below the largest
    // value, adding 10 stops at the largest.
    _money.SetValue(Largest - amount >= money ? money + amount : Largest);
    UpdateGameData();
}

void GameModel::BuyPowerUp(Util::PlayerStatType type) {
    if (!GetPowerUpLevel(type)) return;
    Engine::ObservableValue<std::int32_t>& level = *LevelOf(type);
    const std::int32_t cost = _design.GetPowerUpData(type).GetCostForLevel(level.Value());
    // A negative cost gets past this test when money is 0 or more, so the next test has to stop it
    // before it is subtracted and adds money.
    if (_money.Value() < cost) return;
    if (cost < 0 || level.Value() == std::numeric_limits<std::int32_t>::max()) {
        Engine::Log::Error(fmt::format("GameModel.BuyPowerUp: no upgrade of {} from level {} (price {})",
                                       Util::PlayerStatTypeExtensions::ToDisplayName(type), level.Value(), cost));
        return;
    }
    _money.SetValue(_money.Value() - cost);
    // The income level is watched by the multiplier too.
    level.SetValue(level.Value() + 1);
    // Saved after both changes, so the payment and the new level are recorded together.
    UpdateGameData();
}

void GameModel::SetLevelComplete(bool isGoalClear) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    if (_levelIndex == Largest) {
        Engine::Log::Warning("GameModel.SetLevelComplete: the level count is at its largest value and stays there");
    } else {
        // The index advances whether or not the goal was cleared; only the clear count depends on
        // it. _currentLevelData keeps the finished level until SetCurrentLevelData replaces it.
        _levelIndex += 1;
    }
    if (isGoalClear && _clearCount < Largest) _clearCount += 1;
    UpdateGameData();
}

void GameModel::AddRewardMoney(double amount) {
    // Written as a negated comparison so that NaN is refused along with negative amounts.
    if (!(amount >= 0.0)) {
        Engine::Log::Error(fmt::format("GameModel.AddRewardMoney({}): not an amount of money; money unchanged", amount));
        return;
    }
    constexpr double Largest = std::numeric_limits<std::int32_t>::max();
    const double rounded = std::round(amount);
    if (rounded > Largest) {
        Engine::Log::Warning(fmt::format("GameModel.AddRewardMoney({}): more than one reward can pay; {} is added",
                                         amount, std::numeric_limits<std::int32_t>::max()));
    }
    // Capped before the cast, since converting a double outside the integer's range is undefined.
    // AddMoney also does the saving.
    AddMoney(static_cast<std::int32_t>(std::min(rounded, Largest)));
}

// Does not save; callers do so afterwards, which lets a benefit with several stats be written
// once.
void GameModel::RaiseStatLevel(Util::PlayerStatType type, std::int64_t levels) {
    Engine::ObservableValue<std::int32_t>* level = LevelOf(type);
    if (!level) {
        Engine::Log::Error(fmt::format("GameModel: a milestone benefit names no stat ({}); skipped",
                                       static_cast<int>(type)));
        return;
    }
    const std::int64_t current = level->Value();
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    // Negative levels lower the stat, but not below 0: level 3 with -5 is held at 0 and logged.
    const std::int64_t raised = std::clamp<std::int64_t>(current + levels, 0, Largest);
    if (raised != current + levels) {
        Engine::Log::Warning(fmt::format("GameModel: {} level {} + {} is held at {}",
                                         Util::PlayerStatTypeExtensions::ToDisplayName(type), current, levels, raised));
    }
    // The income multiplier follows the income level.
    level->SetValue(static_cast<std::int32_t>(raised));
}

void GameModel::StartNextMilestone() {
    if (_data.milestoneIndex == std::numeric_limits<std::int32_t>::max()) {
        Engine::Log::Warning("GameModel: the milestone index is at its largest value and stays there");
    } else {
        _data.milestoneIndex += 1;
    }
    // The step restarts even when the index is stuck at its largest value.
    _data.milestoneStep = 0;
}

void GameModel::ClaimMilestoneBenefit(const Data::MilestoneBenefitsData& benefit, std::int32_t loopCount) {
    for (const Data::MilestoneBenefitsStat& stat : benefit.stats) {
        // The bonus grows with each loop: level 2 with modifier 1 gives 2 on loop 0 and 5 on loop
        // 3. A negative loop count is treated as 0.
        RaiseStatLevel(stat.Type(), static_cast<std::int64_t>(stat.Level()) +
                                        static_cast<std::int64_t>(stat.LoopModifier()) * std::max(loopCount, 0));
    }
    StartNextMilestone();
    UpdateGameData();
}

void GameModel::DeclineMilestoneBenefit() {
    StartNextMilestone();
    UpdateGameData();
}

// Costs no money and ignores _sellsAllStats, unlike BuyPowerUp.
void GameModel::AddStatLevels(Util::PlayerStatType type, std::int32_t levels) {
    RaiseStatLevel(type, levels);
    UpdateGameData();
}

// Also answers for stats that are not sold, where GetPowerUpLevel returns null.
std::int32_t GameModel::StatLevel(Util::PlayerStatType type) const {
    switch (type) {
        case Util::PlayerStatType::FireRate: return _fireRateLevel.Value();
        case Util::PlayerStatType::Range: return _lengthLevel.Value();
        case Util::PlayerStatType::Power: return _powerLevel.Value();
        case Util::PlayerStatType::Income: return _incomeLevel.Value();
    }
    return 0;
}

void GameModel::CountMilestoneStep() {
    if (_data.milestoneStep == std::numeric_limits<std::int32_t>::max()) {
        Engine::Log::Warning("GameModel.CountMilestoneStep: the milestone step is at its largest value and stays there");
    } else {
        // Counted straight in the record; claiming or declining a benefit sets it back to 0.
        _data.milestoneStep += 1;
    }
    UpdateGameData();
}

}  // namespace Game

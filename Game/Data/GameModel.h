#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Reactive/Subscription.h"
#include "Game/Data/GameData.h"
#include "Game/Data/LevelData.h"
#include "Game/Data/MilestoneBenefitsData.h"
#include "Game/Data/PlayerStatType.h"

namespace Game {

namespace Data {
class GameParameter;
}

// The player's progress and wallet while a game scene is played: built from the saved
// progress when the scene starts, the one place where progress changes, and every change that
// must last is written back to the record and saved at once. Money and the income level can be
// watched, so the interface updates itself.
class GameModel {
public:
    // Writes the record somewhere lasting; says whether it worked.
    using Saver = std::function<bool(const Data::GameData&)>;

    // The design data must outlive the model.
    GameModel(Data::GameData data, const Data::GameParameter& design);
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // The level being played, counted over the whole play history (not wrapped).
    std::int32_t LevelIndex() const { return _levelIndex; }
    void SetLevelIndex(std::int32_t levelIndex) { _levelIndex = levelIndex; }

    // A new subscriber hears the current amount at once, then every change.
    Engine::Observable<std::int64_t>& Money() { return _money; }
    std::int64_t MoneyValue() const { return _money.Value(); }
    // The upgrade level of Income; a new subscriber hears the current level at once.
    Engine::Observable<std::int32_t>& IncomeLevel() { return _incomeLevel; }
    std::int32_t IncomeLevelValue() const { return _incomeLevel.Value(); }

    // The income factor of the income level (1 means x1).
    float IncomeMultiplier() const { return _incomeMultiplier; }
    void SetIncomeMultiplier(float multiplier) { _incomeMultiplier = multiplier; }
    // The stars of the current run, 0 to 3; never saved.
    std::int32_t AccumulatedScore() const { return _accumulatedScore; }
    void SetAccumulatedScore(std::int32_t score) { _accumulatedScore = score; }
    // Levels completed with their goal cleared.
    std::int32_t ClearCount() const { return _clearCount; }
    void SetClearCount(std::int32_t clearCount) { _clearCount = clearCount; }

    // The design data the model reads its levels and growth tables from.
    const Data::GameParameter& Design() const { return _design; }
    // The record this model was built from and writes back to.
    const Data::GameData& Data() const { return _data; }
    // The level being played (a copy of the parameters' level, so it stays valid on its own).
    const Data::LevelData& CurrentLevelData() const { return _currentLevelData; }
    void SetCurrentLevelData(Data::LevelData levelData);

    // Copies the saved level, money, stat levels and clear count into the model.
    void SyncGameData();
    // Copies the model into the record and saves it.
    void UpdateGameData();
    // Where saves go (the world's ProgressStore); by default the progress file in the default data
    // folder (Engine::DataDirectory).
    void SetSaver(Saver saver) { _saver = std::move(saver); }
    // Whether the latest write of the progress file worked.
    bool LastSaveSucceeded() const { return _lastSaveSucceeded; }
    // The stars for this many kills: (kills * 3) / enemies of the level, 0 for a level without enemies.
    void UpdateScore(std::int32_t killCount);
    // The income table's value at the level, divided by 100 (a value of 150 gives 1.5).
    void UpdateIncomeMultiplier(std::int32_t incomeLevel);
    // With the economy on, the shop sells every stat, not only Income: then every stat's level is
    // watched and BuyPowerUp buys any of them.
    void SetSellsAllStats(bool sellsAll) { _sellsAllStats = sellsAll; }
    bool SellsAllStats() const { return _sellsAllStats; }
    // The watched level of the stat: Income's; null for the others, which the model does not
    // track, unless it sells every stat.
    Engine::Observable<std::int32_t>* GetPowerUpLevel(Util::PlayerStatType playerStatType);
    // Adds the amount (held at the largest 64-bit amount) and saves. A negative amount is a
    // caller error: logged, nothing changes.
    void AddMoney(std::int32_t amount);
    // Buys one Income level (any stat's, when it sells every stat) when the money covers its
    // price, and saves; otherwise nothing happens.
    void BuyPowerUp(Util::PlayerStatType type);
    // Moves on to the next level (and counts a cleared goal) and saves. The level being played
    // stays as it is: the next scene's model picks up the next level. Both counts stop at the
    // largest 32-bit value.
    void SetLevelComplete(bool isGoalClear = false);

    // Money earned as a fractional amount (a multiplied reward): rounded to whole money and added
    // as AddMoney does. NaN and negative amounts are refused (logged, nothing changes); an amount
    // past the largest 32-bit one is held there (logged).
    void AddRewardMoney(double amount);
    // The player claimed a milestone benefit: each stat it grants goes up by its levels plus the
    // loop bonus (its loop modifier for every pass through the milestone table), then the next
    // milestone begins (the index moves on, the step starts from 0). One save for all of it.
    // Levels stay between 0 and the largest 32-bit value (logged when held).
    void ClaimMilestoneBenefit(const Data::MilestoneBenefitsData& benefit, std::int32_t loopCount);
    // The player declined the benefit: the next milestone begins without the levels. One save.
    void DeclineMilestoneBenefit();
    // Raises the stat by this many levels (held between 0 and the largest 32-bit value, logged) and
    // saves: what an ad pays in the shop.
    void AddStatLevels(Util::PlayerStatType type, std::int32_t levels);
    // The stat's upgrade level.
    std::int32_t StatLevel(Util::PlayerStatType type) const;
    // One completed level towards the current milestone. One save; the count stops at the largest
    // 32-bit value (logged).
    void CountMilestoneStep();

private:
    // The watched level of a stat; null for a value that names none.
    Engine::ObservableValue<std::int32_t>* LevelOf(Util::PlayerStatType type);
    void RaiseStatLevel(Util::PlayerStatType type, std::int64_t levels);
    void StartNextMilestone();

    std::int32_t _levelIndex = 0;
    Engine::ObservableValue<std::int64_t> _money{0};
    Engine::ObservableValue<std::int32_t> _incomeLevel{0};
    // The other stats' levels; the record keeps them, and the model watches them for a shop that
    // sells them.
    Engine::ObservableValue<std::int32_t> _fireRateLevel{0};
    Engine::ObservableValue<std::int32_t> _lengthLevel{0};
    Engine::ObservableValue<std::int32_t> _powerLevel{0};
    bool _sellsAllStats = false;
    float _incomeMultiplier = 1.0f;
    std::int32_t _accumulatedScore = 0;
    std::int32_t _clearCount = 0;
    const Data::GameParameter& _design;
    Data::GameData _data;
    Data::LevelData _currentLevelData;
    // Declared after the values it watches, so it is disposed of before them.
    Engine::Subscription _incomeLevelSubscription;
    Saver _saver;
    bool _lastSaveSucceeded = true;
};

}  // namespace Game

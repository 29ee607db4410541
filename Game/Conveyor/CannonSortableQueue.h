#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "Game/Data/EnemyData.h"
#include "Game/Conveyor/SortableQueue.h"

namespace Game {
class EnemyFactory;
class IGameEventStream;
}  // namespace Game

namespace Game::Object {

class BulletSortableObject;
class Cannon;
class Enemy;

// The conveyor of ten bullets and the referee of a level: each confirmed swipe fires the cannon
// of its side and sends the front bullet to the back; the level's enemy schedule runs here, and
// when kills plus enemies through reach the level's enemy count the level is complete.
class CannonSortableQueue : public SortableQueue {
public:
    static constexpr int RowLength = 10;
    static constexpr float EnemySpeed = 5.0f;
    static constexpr float ArrangeDuration = 0.2f;

    // Scene references and data.
    Engine::Transform* _queueParentTransform = nullptr;
    BulletSortableObject* _objectPrefab = nullptr;
    Cannon* _leftCannon = nullptr;
    Cannon* _rightCannon = nullptr;
    float _spacing = 2.0f;
    // The enemy templates that level schedules name.
    std::map<std::string, Enemy*, std::less<>> _enemyPrefabs;

    SortableObject* ActiveObject() const override;
    bool HasQueuedObjects() const override;
    void Init(GameModel& model) override;
    void Slide(float slideRatio) override;
    Engine::RoutineHandle Cancel() override;
    Engine::RoutineHandle Confirm(bool confirmRight) override;
    Engine::RoutineHandle Run();

    void OnEnemyKilled(const EnemyData& data);
    void OnDamage(Enemy* enemy);

    std::int32_t KillCount() const { return _killCount; }
    std::int32_t DamageCount() const { return _damageCount; }
    const std::deque<BulletSortableObject*>& Objects() const { return _objects; }

protected:
    void OnStart() override;

private:
    void InitCannonBalls();
    void ArrangeObjects(bool isAnimate);
    void CheckLevelComplete();
    std::int32_t LevelEnemyCount() const;
    Engine::Routine CoRun();
    Engine::Routine CoConfirm(bool confirmRight);

    std::deque<BulletSortableObject*> _objects;
    BulletSortableObject* _activeObject = nullptr;
    GameModel* _model = nullptr;
    std::int32_t _damageCount = 0;
    std::int32_t _killCount = 0;
    IGameEventStream* _gameEventStream = nullptr;
    EnemyFactory* _enemyFactory = nullptr;
};

}  // namespace Game::Object

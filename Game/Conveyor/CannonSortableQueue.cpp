/*
 * Runs a level from a ring of bullets and a timed enemy schedule. Init must come before any slide,
 * cancel or confirm, since it makes the bullets and sets the active one; it also starts the
 * schedule. A confirm swings the front bullet out, turns the ring, fires that side's cannon and
 * closes the row up. Meanwhile kill and damage events add to two counters, and each event checks
 * whether the level is over.
 */
#include "Game/Conveyor/CannonSortableQueue.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"

namespace Game::Object {

using Util::Pattern::ServiceLocator;

void CannonSortableQueue::OnStart() {
    _gameEventStream = GetWorld().Services().Resolve<IGameEventStream>();
    _enemyFactory = GetWorld().Services().Resolve<EnemyFactory>();
    if (_gameEventStream) {
        // The handlers capture this component, so their subscriptions must end when it is
        // destroyed.
        DisposeOnDestroy(_gameEventStream->EnemyKillEventStream().Subscribe(
            [this](const EnemyData& data) { OnEnemyKilled(data); }));
        DisposeOnDestroy(_gameEventStream->DamageEventStream().Subscribe([this](Enemy* enemy) { OnDamage(enemy); }));
    }
}

SortableObject* CannonSortableQueue::ActiveObject() const { return _activeObject; }

bool CannonSortableQueue::HasQueuedObjects() const { return _killCount < LevelEnemyCount(); }

// Zero until Init sets the model, so HasQueuedObjects answers false before then.
std::int32_t CannonSortableQueue::LevelEnemyCount() const { return _model ? _model->CurrentLevelData().EnemyCount() : 0; }

void CannonSortableQueue::Init(GameModel& model) {
    _model = &model;
    _killCount = 0;
    InitCannonBalls();
    StartRoutine(CoRun());
}

void CannonSortableQueue::InitCannonBalls() {
    for (int i = 0; i < RowLength; ++i) {
        Engine::GameObject* clone = GetWorld().Clone(_objectPrefab->GetGameObject(), &_queueParentTransform->Owner());
        _objects.push_back(clone->GetComponent<BulletSortableObject>());
    }
    _activeObject = _objects.front();
    ArrangeObjects(false);
}

void CannonSortableQueue::ArrangeObjects(bool isAnimate) {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        BulletSortableObject* item = _objects[i];
        // With a spacing of 2, index 0 stands at the parent's origin and index 9 stands 18 units
        // behind it.
        const glm::vec3 target = -Engine::Transform::Forward * (_spacing * static_cast<float>(i));
        // A slide still running from the last confirm would pull the item to its old place.
        Engine::Tweens::Kill(item->GetTransform());
        // After a confirm the last item is the bullet just fired: it jumps to the back and loses
        // its exit yaw instead of gliding along the row.
        if (isAnimate && i + 1 < _objects.size()) {
            Engine::Tweens::LocalMove(item->GetTransform(), target, ArrangeDuration);
        } else {
            item->GetTransform().SetLocalPosition(target);
            item->SetSlideValue(0.0f);
        }
    }
}

void CannonSortableQueue::Slide(float slideRatio) { _activeObject->SetSlideValue(slideRatio); }

Engine::RoutineHandle CannonSortableQueue::Cancel() { return _activeObject->CancelSlide(); }

Engine::RoutineHandle CannonSortableQueue::Confirm(bool confirmRight) { return StartRoutine(CoConfirm(confirmRight)); }

Engine::RoutineHandle CannonSortableQueue::Run() { return StartRoutine(CoRun()); }

Engine::Routine CannonSortableQueue::CoRun() {
    const Data::LevelData& level = _model->CurrentLevelData();
    const std::int32_t count = level.EnemyCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const Data::EnemySpawnData* spawn = level.GetSpawnDataFromIndex(i);
        // The waits add up, as each starts after the spawn before: intervals of 2 and 3 bring
        // enemies at about 2 s and 5 s.
        co_await Engine::WaitForSeconds{spawn->interval};
        auto prefab = _enemyPrefabs.find(spawn->prefab);
        if (prefab == _enemyPrefabs.end() || !_enemyFactory) {
            Engine::Log::Error("CannonSortableQueue: no enemy template named '" + spawn->prefab + "' in the scene");
            continue;
        }
        Enemy* enemy = _enemyFactory->GetIdleObject(*prefab->second);
        if (!enemy) continue;
        Cannon* cannon = spawn->isRightLane ? _rightCannon : _leftCannon;
        if (_gameEventStream) _gameEventStream->SendSpawnEvent(SpawnFact{spawn->isRightLane, spawn->baseHealth, spawn->prefab});
        const float distance = Data::GameParameter::Of(GetWorld()).EnemySpawnDistance();
        enemy->Init(EnemyData{spawn->baseHealth, &cannon->GetTransform(), distance, EnemySpeed});
    }
}

Engine::Routine CannonSortableQueue::CoConfirm(bool confirmRight) {
    // Everything below waits for the exit swing, so until it ends the fired bullet is still the
    // active one and the cannon has not shot.
    co_await _activeObject->Confirm(confirmRight);
    // The deque turns as a ring: the fired bullet is reused, so the row keeps its length.
    BulletSortableObject* front = _objects.front();
    _objects.pop_front();
    _objects.push_back(front);
    (confirmRight ? _rightCannon : _leftCannon)->Shoot();
    _activeObject = _objects.front();
    ArrangeObjects(true);
}

void CannonSortableQueue::OnEnemyKilled(const EnemyData&) {
    ++_killCount;
    // The model is updated before the check, because the result sent on the last kill reads its
    // score from there.
    _model->UpdateScore(_killCount);
    CheckLevelComplete();
}

void CannonSortableQueue::OnDamage(Enemy*) {
    ++_damageCount;
    CheckLevelComplete();
}

void CannonSortableQueue::CheckLevelComplete() {
    // Kills and enemies that got through count alike: in a level of 5, 3 kills and 2 through end
    // it.
    if (_killCount + _damageCount < LevelEnemyCount()) return;
    _gameEventStream->SendLevelResultEvent(
        LevelResultFact{_model->LevelIndex(), _killCount, _damageCount, _model->AccumulatedScore()});
    _gameEventStream->SendLevelCompleteEvent();
}

}  // namespace Game::Object

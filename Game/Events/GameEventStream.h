/*
 * Backs every stream of the event interface with a subject of its own: the stream getter returns
 * it as an observable, and the matching Send call pushes the value into it. Events of different
 * kinds therefore never mix. The fixed-step stream is the exception: it has no Send call and is
 * fed by a subscription made in the constructor.
 */
#pragma once

#include "Engine/Reactive/Subject.h"
#include "Game/Events/IGameEventStream.h"

namespace Game {

// The scene's event hub. It also passes on the physics-step times of the stream it is built
// with (the game manager's per-physics-step stream).
class GameEventStream final : public IGameEventStream {
public:
    // The subscription made here captures this, so the hub must stay at its address while that
    // subscription is active.
    explicit GameEventStream(Engine::Observable<float>& fixedUpdateStream);

    // The reference points into the hub itself, so it must not be used after the hub is destroyed.
    Engine::Observable<Object::Enemy*>& DamageEventStream() override { return _damageEventSubject; }
    // The pointer is passed on as it is: the hub neither owns nor frees the enemy.
    void SendDamageEvent(Object::Enemy* enemy) override { _damageEventSubject.OnNext(enemy); }
    Engine::Observable<Object::EnemyData>& EnemyKillEventStream() override { return _enemyKillEventSubject; }
    void SendEnemyKillEvent(Object::EnemyData data) override { _enemyKillEventSubject.OnNext(data); }
    Engine::Observable<Engine::Unit>& LevelCompleteEventStream() override { return _levelCompleteEventSubject; }
    // The event carries no data, so an empty Unit stands in as the payload.
    void SendLevelCompleteEvent() override { _levelCompleteEventSubject.OnNext(Engine::Unit{}); }
    Engine::Observable<RewardData>& RewardEventStream() override { return _rewardEventSubject; }
    void SendRewardEvent(RewardData data) override { _rewardEventSubject.OnNext(data); }
    Engine::Observable<float>& GameFixedUpdateStream() override { return _gameFixedUpdateSubject; }

    Engine::Observable<std::int32_t>& LevelStartEventStream() override { return _levelStartSubject; }
    void SendLevelStartEvent(std::int32_t levelIndex) override { _levelStartSubject.OnNext(levelIndex); }
    Engine::Observable<SpawnFact>& SpawnEventStream() override { return _spawnSubject; }
    void SendSpawnEvent(SpawnFact fact) override { _spawnSubject.OnNext(fact); }
    Engine::Observable<bool>& ShotEventStream() override { return _shotSubject; }
    void SendShotEvent(bool right) override { _shotSubject.OnNext(right); }
    Engine::Observable<HitFact>& HitEventStream() override { return _hitSubject; }
    void SendHitEvent(HitFact fact) override { _hitSubject.OnNext(fact); }
    Engine::Observable<LevelResultFact>& LevelResultEventStream() override { return _levelResultSubject; }
    void SendLevelResultEvent(LevelResultFact fact) override { _levelResultSubject.OnNext(fact); }
    Engine::Observable<SaveFact>& SaveEventStream() override { return _saveSubject; }
    void SendSaveEvent(SaveFact fact) override { _saveSubject.OnNext(fact); }
    Engine::Observable<EconomyFact>& EconomyEventStream() override { return _economySubject; }
    void SendEconomyEvent(EconomyFact fact) override { _economySubject.OnNext(fact); }

    // Ends the subscriptions the hub itself holds.
    void Dispose() { _disposables.DisposeAll(); }

private:
    Engine::Subject<Object::Enemy*> _damageEventSubject;
    Engine::Subject<Object::EnemyData> _enemyKillEventSubject;
    Engine::Subject<Engine::Unit> _levelCompleteEventSubject;
    Engine::Subject<RewardData> _rewardEventSubject;
    Engine::Subject<float> _gameFixedUpdateSubject;
    Engine::Subject<std::int32_t> _levelStartSubject;
    Engine::Subject<SpawnFact> _spawnSubject;
    Engine::Subject<bool> _shotSubject;
    Engine::Subject<HitFact> _hitSubject;
    Engine::Subject<LevelResultFact> _levelResultSubject;
    Engine::Subject<SaveFact> _saveSubject;
    Engine::Subject<EconomyFact> _economySubject;
    // Holds the constructor's subscription to the outside stream. Dispose ends that one alone and
    // leaves the subjects untouched. Being declared last, the list is destroyed before the
    // subjects.
    Engine::SubscriptionList _disposables;
};

}  // namespace Game

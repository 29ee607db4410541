#pragma once

#include "Engine/Reactive/Observable.h"
#include "Game/Data/EnemyData.h"
#include "Game/Events/GameFacts.h"
#include "Game/Data/RewardData.h"

namespace Game {

namespace Object {
class Enemy;
}

// The hub through which gameplay objects that must not know each other talk. Each kind of
// event is a stream; a Send call notifies the stream's subscribers before it returns.
class IGameEventStream {
public:
    virtual ~IGameEventStream() = default;

    // An enemy reached the damage zone.
    virtual Engine::Observable<Object::Enemy*>& DamageEventStream() = 0;
    virtual void SendDamageEvent(Object::Enemy* enemy) = 0;
    // An enemy died; the payload is a copy of its data.
    virtual Engine::Observable<Object::EnemyData>& EnemyKillEventStream() = 0;
    virtual void SendEnemyKillEvent(Object::EnemyData data) = 0;
    // Every enemy of the level was killed or got through.
    virtual Engine::Observable<Engine::Unit>& LevelCompleteEventStream() = 0;
    virtual void SendLevelCompleteEvent() = 0;
    virtual Engine::Observable<RewardData>& RewardEventStream() = 0;
    virtual void SendRewardEvent(RewardData data) = 0;
    // The fixed physics step, in seconds, once per physics step.
    virtual Engine::Observable<float>& GameFixedUpdateStream() = 0;

    // ---- Facts of play, for listeners outside gameplay (trace, sounds, reports, analytics) ----
    // A level began; the payload is its index.
    virtual Engine::Observable<std::int32_t>& LevelStartEventStream() = 0;
    virtual void SendLevelStartEvent(std::int32_t levelIndex) = 0;
    virtual Engine::Observable<SpawnFact>& SpawnEventStream() = 0;
    virtual void SendSpawnEvent(SpawnFact fact) = 0;
    // A cannon fired; the payload says whether it was the right one.
    virtual Engine::Observable<bool>& ShotEventStream() = 0;
    virtual void SendShotEvent(bool right) = 0;
    virtual Engine::Observable<HitFact>& HitEventStream() = 0;
    virtual void SendHitEvent(HitFact fact) = 0;
    // Sent just before the level-complete event, with the level's counts.
    virtual Engine::Observable<LevelResultFact>& LevelResultEventStream() = 0;
    virtual void SendLevelResultEvent(LevelResultFact fact) = 0;
    virtual Engine::Observable<SaveFact>& SaveEventStream() = 0;
    virtual void SendSaveEvent(SaveFact fact) = 0;
    // Only with the economy on.
    virtual Engine::Observable<EconomyFact>& EconomyEventStream() = 0;
    virtual void SendEconomyEvent(EconomyFact fact) = 0;
};

}  // namespace Game

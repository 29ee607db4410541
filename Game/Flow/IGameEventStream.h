#pragma once

#include "Engine/Reactive/Observable.h"
#include "Game/Combat/EnemyData.h"
#include "Game/UI/RewardData.h"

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
};

}  // namespace Game

/*
 * Listens to its own object's trigger and acts only on objects that carry an Enemy. The
 * subscription is handed to DisposeOnDestroy because its callback captures this component.
 */
#include "Game/Combat/DamageChecker.h"

#include "Engine/Core/World.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectStreams.h"
#include "Game/Combat/Enemy.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"

namespace Game {

void DamageChecker::OnStart() {
    _gameEventStream = GetWorld().Services().Resolve<IGameEventStream>();
    DisposeOnDestroy(Engine::TriggerEnterStream(GetGameObject()).Subscribe([this](Engine::GameObject* other) {
        CheckTrigger(*other);
    }));
}

void DamageChecker::CheckTrigger(Engine::GameObject& other) {
    auto* enemy = other.GetComponent<Object::Enemy>();
    if (!enemy) return;
    // Without an event stream the report is skipped, but the enemy is still deactivated.
    if (_gameEventStream) _gameEventStream->SendDamageEvent(enemy);
    other.SetActive(false);
}

}  // namespace Game

#include "Game/Combat/EnemyStates.h"

#include "Engine/Core/World.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectStreams.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Util/CachedWaitFor.h"
#include "Game/Events/IGameEventStream.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Util/GameUtil.h"
#include "Game/Util/LayerEnum.h"

namespace Game::Object {

using Util::Pattern::CachedWaitFor;
using Util::Pattern::ServiceLocator;

namespace {

Engine::Subscription EveryFrame(Enemy& enemy, std::function<void()> onUpdate) {
    return Engine::UpdateStream(enemy.GetGameObject()).Subscribe([onUpdate = std::move(onUpdate)](Engine::Unit) { onUpdate(); });
}

}  // namespace

// ---- Spawn ----

void SpawnEnemyState::OnEnterState() {
    stateMachine.Animator().SetEnabled(true);
    stateMachine.Animator().SetTrigger(SpawnTriggerId);
    _subscription = EveryFrame(stateMachine, [this] { OnUpdate(); });
}

// A trigger takes effect at the animator's late update, so the frame that set it still shows the
// state before; the entrance (and the stagger below) lasts while its trigger is pending too.
void SpawnEnemyState::OnUpdate() {
    const Engine::Animator& animator = stateMachine.Animator();
    if (animator.IsTriggerSet(SpawnTriggerId) || animator.IsInState("Spawn")) return;
    MoveToNextState(new MoveEnemyState(stateMachine));
}

// ---- Move ----

void MoveEnemyState::OnEnterState() {
    _subscription = EveryFrame(stateMachine, [this] { OnUpdate(); });
}

void MoveEnemyState::OnUpdate() {
    Engine::Transform& target = *stateMachine.Target();
    Engine::Transform& self = stateMachine.GetTransform();
    const float distance = glm::distance(self.Position(), target.Position()) - stateMachine.GetWorld().GetClock().DeltaTime() * _speed;
    self.SetPosition(target.Position() + target.ForwardAxis() * distance);
    stateMachine.Animator().SetFloat(MoveFloatId, _speed);
}

// ---- Hit ----

void HitEnemyState::OnEnterState() {
    stateMachine.Animator().SetTrigger(HitTriggerId);
    _subscription = EveryFrame(stateMachine, [this] { OnUpdate(); });
}

void HitEnemyState::OnUpdate() {
    const Engine::Animator& animator = stateMachine.Animator();
    if (animator.IsTriggerSet(HitTriggerId) || animator.IsInState("Hit")) return;
    MoveToNextState(new MoveEnemyState(stateMachine));
}

// ---- Dead ----

void DeadEnemyState::OnEnterState() { stateMachine.StartRoutine(CoDie(stateMachine, _damage)); }

Engine::Routine DeadEnemyState::CoDie(Enemy& enemy, DamageData damage) {
    Util::GameUtil::SetLayerReccursively(enemy.GetTransform(), static_cast<int>(Util::LayerEnum::InactiveEnemy));
    enemy.Animator().SetEnabled(false);
    if (IGameEventStream* events = enemy.EventStream()) events->SendEnemyKillEvent(enemy.Data());
    co_await CachedWaitFor::EndOfFrame;
    // Pushed along the blow, one unit back and one unit below the body, so that it tumbles.
    Engine::RigidBody& body = enemy.Body();
    // A walking enemy is kinematic: code moves it and nothing pushes it off its lane. Falling,
    // it is left to the physics.
    body.SetKinematic(false);
    const glm::vec3 point = body.GetTransform().Position() - damage.force + glm::vec3(0.0f, -1.0f, 0.0f);
    body.AddForceAtPosition(damage.force * ImpulseScale, point, Engine::ForceMode::Impulse);
    co_await Engine::WaitForSeconds{RemoveDelay};
    enemy.RemoveFromStage();
}

}  // namespace Game::Object

#include "App/BotSenses.h"

#include <glm/geometric.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameStates.h"
#include "Game/Util/LayerEnum.h"

namespace App::BotSenses {

bool GameWaitsForSwipe(const Engine::World& world) {
    auto* manager = world.Services().Resolve<Game::GameManager>();
    return manager && dynamic_cast<Game::PlayerInputGameState*>(manager->CurrentState()) != nullptr;
}

void ForEachWalkingEnemy(const Engine::World& world,
                         const std::function<void(const Game::Object::Enemy& enemy, float distance)>& visit) {
    auto* enemies = world.Services().Resolve<Game::EnemyFactory>();
    if (!enemies) return;
    for (const Game::Object::Enemy* enemy : enemies->CreatedObjects()) {
        const Engine::GameObject& object = enemy->GetGameObject();
        if (!object.ActiveInHierarchy() || object.Layer() != static_cast<int>(Game::Util::LayerEnum::ActiveEnemy) ||
            !enemy->Target()) {
            continue;
        }
        visit(*enemy, glm::distance(enemy->GetTransform().Position(), enemy->Target()->Position()));
    }
}

}  // namespace App::BotSenses

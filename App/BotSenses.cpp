/*
 * Answers the bots' questions about the game by looking up its services and objects at the moment
 * of the call. Nothing is kept between calls, and a missing service gives a harmless answer
 * (false, no visits, the default range) instead of an error, so a bot may ask before the game
 * scene is up. The button functions walk the scene's canvases instead, and TappableButton searches
 * the list that TappableButtons builds.
 */
#include "App/BotSenses.h"

#include <glm/geometric.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRect.h"
#include "Framework/System/FrameworkObjects.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameStates.h"
#include "Game/Util/LayerEnum.h"

namespace App::BotSenses {

bool GameWaitsForSwipe(const Engine::World& world) {
    auto* manager = world.Services().Resolve<Game::GameManager>();
    // The cast gives null for another state and for no state at all, so both count as not waiting.
    return manager && dynamic_cast<Game::PlayerInputGameState*>(manager->CurrentState()) != nullptr;
}

void ForEachWalkingEnemy(const Engine::World& world,
                         const std::function<void(const Game::Object::Enemy& enemy, float distance)>& visit) {
    auto* enemies = world.Services().Resolve<Game::EnemyFactory>();
    if (!enemies) return;
    for (const Game::Object::Enemy* enemy : enemies->CreatedObjects()) {
        const Engine::GameObject& object = enemy->GetGameObject();
        // All three tests must pass: the factory's list is not taken as a list of walking enemies,
        // and the target is dereferenced for the distance below.
        if (!object.ActiveInHierarchy() || object.Layer() != static_cast<int>(Game::Util::LayerEnum::ActiveEnemy) ||
            !enemy->Target()) {
            continue;
        }
        visit(*enemy, glm::distance(enemy->GetTransform().Position(), enemy->Target()->Position()));
    }
}

float ShotRange(const Engine::World& world) {
    auto* manager = world.Services().Resolve<Game::GameManager>();
    auto* queue = manager ? dynamic_cast<Game::Object::CannonSortableQueue*>(manager->_queue) : nullptr;
    // The left cannon speaks for both. Without a manager, a queue of this type or a left cannon,
    // the class's constant range is used.
    return queue && queue->_leftCannon ? queue->_leftCannon->_shotRange : Game::Object::Cannon::ShotRange;
}

std::vector<Engine::Button*> TappableButtons(const Engine::World& world) {
    std::vector<Engine::Button*> buttons;
    const Engine::Screen& screen = world.GetScreen();
    // The screen's rectangle from the origin, in the same coordinates as ScreenRect.
    const Engine::Rect screenRect{{0.0f, 0.0f},
                                  {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
    std::vector<Engine::Canvas*> canvases;
    for (Engine::GameObject* root : world.RootObjects()) root->GetComponentsInChildren(canvases);
    for (Engine::Canvas* canvas : canvases) {
        // Canvases at or above the framework's sorting order are left out, so a bot does not tap
        // its overlay.
        if (!canvas->IsActiveAndEnabled() ||
            canvas->SortingOrder() >= Ostrel::HyperCasual::FrameworkObjects::CanvasSortingOrder) {
            continue;
        }
        std::vector<Engine::Button*> found;
        canvas->GetGameObject().GetComponentsInChildren(found);
        for (Engine::Button* button : found) {
            const auto* rect = button->GetGameObject().GetComponent<Engine::UIRect>();
            if (!button->IsActiveAndEnabled() || !button->Interactable() || !rect) continue;
            const Engine::Rect area = rect->ScreenRect();
            // Only the centre has to be on the screen: on one 540 wide, a button reaching past the
            // edge with its centre at 530 counts, one centred at 550 does not. An area without
            // width or height is skipped.
            if (area.size.x <= 0.0f || area.size.y <= 0.0f || !screenRect.Contains(area.Center())) continue;
            buttons.push_back(button);
        }
    }
    return buttons;
}

// The name must match exactly; of several buttons with the same name the first found wins. The
// list is built anew on each call.
Engine::Button* TappableButton(const Engine::World& world, std::string_view name) {
    for (Engine::Button* button : TappableButtons(world)) {
        if (button->GetGameObject().Name() == name) return button;
    }
    return nullptr;
}

}  // namespace App::BotSenses

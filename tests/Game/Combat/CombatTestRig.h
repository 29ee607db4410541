#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/BulletFactory.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EffectParticle.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Data/BulletTemplateData.h"
#include "Game/Data/EnemyTemplateData.h"
#include "Game/Events/GameEventStream.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/Util/ServiceLocator.h"
#include "Game/Util/LayerEnum.h"
#include "tests/Support/RunUntil.h"

// A small combat scene for the combat tests: the three pools and the event hub in the service
// registry, a ground, the near end of one lane (a cannon transform at the origin facing +Z),
// and templates of effects, bullets and enemies from the game scene's own builders.
// Everything runs through the world's frame loop at one physics step (0.02 s) per frame.
namespace CombatTesting {

constexpr float Step = 0.02f;

constexpr int Layer(Game::Util::LayerEnum layer) { return static_cast<int>(layer); }

class CombatRig {
public:
    CombatRig() {
        Game::SceneBuilders::SetUpLayers(Engine::PhysicsWorld::Of(world));

        Engine::GameObject* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition({0.0f, -0.5f, 40.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        pools = world.CreateObject("Pools");
        effects = pools->AddComponent<Game::EffectFactory>();
        bullets = pools->AddComponent<Game::BulletFactory>();
        enemies = pools->AddComponent<Game::EnemyFactory>();
        effects->_parent = bullets->_parent = enemies->_parent = &pools->GetTransform();

        lane = &world.CreateObject("LaneTarget")->GetTransform();

        world.Services().Register<Game::IGameEventStream>(&events);
        world.Services().Register<Game::EffectFactory>(effects);
        world.Services().Register<Game::BulletFactory>(bullets);
        world.Services().Register<Game::EnemyFactory>(enemies);

        _subscriptions.Add(events.EnemyKillEventStream().Subscribe([this](Game::Object::EnemyData data) {
            kills.push_back(data);
        }));
        _subscriptions.Add(events.DamageEventStream().Subscribe([this](Game::Object::Enemy* enemy) {
            through.push_back(enemy);
        }));
    }

    ~CombatRig() {
        _subscriptions.DisposeAll();
    }

    CombatRig(const CombatRig&) = delete;
    CombatRig& operator=(const CombatRig&) = delete;

    // An effect whose one particle system plays for `lifetime` and then, with the Disable stop
    // action, deactivates its own object.
    Game::EffectParticle* MakeEffect(const std::string& name, float lifetime = 0.1f,
                                     Engine::ParticleStopAction stopAction = Engine::ParticleStopAction::Disable) {
        Game::SceneBuilders::EffectLook look;
        look.lifetime = lifetime;
        look.stopAction = stopAction;
        return Game::SceneBuilders::MakeEffect(world, name.c_str(), look);
    }

    // The game's shot, of the given power and speed.
    Game::Object::Bullet* MakeBullet(std::int64_t power, Game::EffectParticle* impact, float speed = 100.0f) {
        return Game::SceneBuilders::MakeBullet(world, Game::Data::BulletTemplateData{power, speed}, impact);
    }

    // The game's enemy, two units tall and standing on its root.
    Game::Object::Enemy* MakeEnemy(const std::string& name = "Enemy") {
        return Game::SceneBuilders::MakeEnemy(world, Game::Data::EnemyTemplateData{name, {0.9f, 2.0f, 0.9f}});
    }

    // An enemy from the pool, started in front of the lane's cannon.
    Game::Object::Enemy* Spawn(Game::Object::Enemy& prefab, std::int64_t health, float distance, float speed,
                               Engine::Transform* target = nullptr) {
        Game::Object::Enemy* enemy = enemies->GetIdleObject(prefab);
        enemy->Init(Game::Object::EnemyData{health, target ? target : lane, distance, speed});
        return enemy;
    }

    // Fires one bullet of the template from a muzzle at `muzzle`, along +Z, 50 units.
    Game::Object::Bullet* Fire(Game::Object::Bullet& prefab, const glm::vec3& muzzle) {
        Game::Object::Bullet* bullet = bullets->GetIdleObject(prefab);
        bullet->GetTransform().SetPosition(muzzle);
        bullet->Shoot(Game::Object::BulletShootParameter{{0.0f, 0.0f, 1.0f}, 50.0f, nullptr});
        return bullet;
    }

    void Run(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / Step)), Step); }

    // Runs frame by frame until the condition holds, at most `seconds`; whether it came to hold.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        return Testing::RunUntil(world, condition, seconds, Step);
    }

    Engine::World world;
    Engine::Subject<float> fixedSteps;
    Game::GameEventStream events{fixedSteps};
    Engine::GameObject* pools = nullptr;
    Game::EffectFactory* effects = nullptr;
    Game::BulletFactory* bullets = nullptr;
    Game::EnemyFactory* enemies = nullptr;
    Engine::Transform* lane = nullptr;

    std::vector<Game::Object::EnemyData> kills;
    std::vector<Game::Object::Enemy*> through;

private:
    Engine::SubscriptionList _subscriptions;
};

}  // namespace CombatTesting

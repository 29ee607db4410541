#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorPresets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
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
#include "Game/Flow/GameEventStream.h"
#include "Game/Flow/ServiceLocator.h"
#include "Game/Util/LayerEnum.h"

// A small combat scene for the combat tests: the three pools and the event hub in the service
// registry, a ground, the near end of one lane (a cannon transform at the origin facing +Z),
// and templates of effects, bullets and enemies built the way the game scene builds them.
// Everything runs through the world's frame loop at one physics step (0.02 s) per frame.
namespace CombatTesting {

constexpr float Step = 0.02f;

constexpr int Layer(Game::Util::LayerEnum layer) { return static_cast<int>(layer); }

class CombatRig {
public:
    CombatRig() {
        using Game::Util::LayerEnum;
        using Game::Util::Pattern::ServiceLocator;
        // The game scene's layer rules: bullets and the damage zone leave fallen enemies alone,
        // bullets fly over the ground, the cannons and each other, walking enemies overlap.
        Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(world);
        const int bullet = Layer(LayerEnum::Bullet);
        const int zone = Layer(LayerEnum::IgnoreRaycast);
        const int fallen = Layer(LayerEnum::InactiveEnemy);
        for (int layer : {Layer(LayerEnum::Default), Layer(LayerEnum::Player), bullet, fallen}) {
            physics.SetLayerCollision(bullet, layer, false);
        }
        for (int layer : {Layer(LayerEnum::Default), Layer(LayerEnum::Player), bullet, fallen, zone}) {
            physics.SetLayerCollision(zone, layer, false);
        }
        physics.SetLayerCollision(Layer(LayerEnum::ActiveEnemy), Layer(LayerEnum::ActiveEnemy), false);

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
        Engine::GameObject* prefab = world.CreateTemplate(name);
        Engine::ParticleSettings settings;
        settings.duration = lifetime;
        settings.startLifetime = lifetime;
        settings.burstCount = 4;
        settings.emissionRate = 0.0f;
        settings.stopAction = stopAction;
        auto* system = prefab->AddComponent<Engine::ParticleSystem>(settings);
        auto* effect = prefab->AddComponent<Game::EffectParticle>();
        effect->_particleSystems = {system};
        return effect;
    }

    // A kinematic shot, long along its flight and tall enough for the top of its arc.
    Game::Object::Bullet* MakeBullet(std::int64_t power, Game::EffectParticle* impact, float speed = 100.0f) {
        Engine::GameObject* prefab = world.CreateTemplate("Bullet");
        prefab->SetLayer(Layer(Game::Util::LayerEnum::Bullet));
        prefab->AddComponent<Engine::RigidBody>()->SetKinematic(true);
        prefab->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 1.4f, 2.4f});
        auto* bullet = prefab->AddComponent<Game::Object::Bullet>();
        bullet->_power = power;
        bullet->_speed = speed;
        bullet->_effectPrefab = impact;
        return bullet;
    }

    // An enemy two units tall standing on its root, with a model and a health label below it;
    // kinematic while it walks, as in the game.
    Game::Object::Enemy* MakeEnemy(const std::string& name = "Enemy") {
        Engine::GameObject* prefab = world.CreateTemplate(name);
        prefab->SetLayer(Layer(Game::Util::LayerEnum::ActiveEnemy));
        auto* body = prefab->AddComponent<Engine::RigidBody>();
        body->SetKinematic(true);
        body->SetMass(60.0f);
        body->SetAngularDamping(0.2f);
        auto* capsule = prefab->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.45f);
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        auto* animator = prefab->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorPresets::Enemy());
        Engine::GameObject* model = world.CreateObject("Model", prefab);
        model->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        Engine::GameObject* label = world.CreateObject("HealthLabel", model);
        auto* text = label->AddComponent<Engine::Text>();
        auto* enemy = prefab->AddComponent<Game::Object::Enemy>();
        enemy->_animator = animator;
        enemy->_healthLabel = text;
        enemy->_body = body;
        return enemy;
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
        const int frames = static_cast<int>(std::lround(seconds / Step));
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            world.RunFrame(Step);
        }
        return condition();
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

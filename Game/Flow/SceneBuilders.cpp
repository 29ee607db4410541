#include "Game/Flow/SceneBuilders.h"

#include <memory>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorPresets.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/EffectParticle.h"
#include "Game/Combat/Enemy.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Data/BulletTemplateData.h"
#include "Game/Data/EnemyTemplateData.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/SaveNotice.h"
#include "Game/Util/LayerEnum.h"

namespace Game::SceneBuilders {


using Engine::GameObject;
using Engine::World;
using Util::LayerEnum;

namespace {

constexpr int Layer(LayerEnum layer) { return static_cast<int>(layer); }

std::shared_ptr<Engine::Material> Paint(const glm::vec4& color, std::string texture = {}) {
    auto material = std::make_shared<Engine::Material>();
    material->color = color;
    material->textureName = std::move(texture);
    return material;
}

}  // namespace

GameObject* Solid(World& world, const char* name, GameObject* parent, Engine::PrimitiveMesh mesh,
                  const glm::vec3& position, const glm::vec3& scale, const glm::vec4& color) {
    GameObject* object = world.CreateObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<Engine::MeshRenderer>(mesh, Paint(color));
    return object;
}

void SetUpLayers(Engine::PhysicsWorld& physics) {
    const int bullet = Layer(LayerEnum::Bullet);
    const int zone = Layer(LayerEnum::IgnoreRaycast);
    const int fallen = Layer(LayerEnum::InactiveEnemy);
    const int walking = Layer(LayerEnum::ActiveEnemy);
    for (int layer : {Layer(LayerEnum::Default), Layer(LayerEnum::Player), bullet, fallen}) {
        physics.SetLayerCollision(bullet, layer, false);
    }
    for (int layer : {Layer(LayerEnum::Default), Layer(LayerEnum::Player), bullet, fallen, zone}) {
        physics.SetLayerCollision(zone, layer, false);
    }
    physics.SetLayerCollision(walking, walking, false);
}

EffectParticle* MakeEffect(World& world, const char* name, const EffectLook& look) {
    GameObject* prefab = world.CreateTemplate(name);
    Engine::ParticleSettings settings;
    settings.duration = look.lifetime;
    settings.startLifetime = look.lifetime;
    settings.startSpeed = look.speed;
    settings.startSize = look.size;
    settings.startColor = look.color;
    settings.gravityModifier = look.gravity;
    settings.burstCount = look.burst;
    settings.emissionRate = 0.0f;
    settings.coneAngle = 60.0f;
    settings.stopAction = look.stopAction;
    auto* system = prefab->AddComponent<Engine::ParticleSystem>(settings);
    auto* effect = prefab->AddComponent<EffectParticle>();
    effect->_particleSystems = {system};
    return effect;
}

Object::Bullet* MakeBullet(World& world, const Data::BulletTemplateData& data, EffectParticle* impact) {
    GameObject* prefab = world.CreateTemplate("Bullet");
    prefab->SetLayer(Layer(LayerEnum::Bullet));
    auto* body = prefab->AddComponent<Engine::RigidBody>();
    body->SetKinematic(true);
    // Long along the flight, so a shot moving two units per physics step cannot skip an enemy,
    // and tall, so the top of its arc still reaches the smallest enemy's head.
    prefab->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 1.4f, 2.4f});
    auto* bullet = prefab->AddComponent<Object::Bullet>();
    bullet->_power = data.power;
    bullet->_speed = data.speed;
    bullet->_effectPrefab = impact;
    Solid(world, "Shell", prefab, Engine::PrimitiveMesh::Capsule, {}, {0.35f, 0.35f, 0.7f}, {1.0f, 0.85f, 0.2f, 1.0f})
        ->GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return bullet;
}

Object::Enemy* MakeEnemy(World& world, const Data::EnemyTemplateData& data) {
    GameObject* prefab = world.CreateTemplate(data.name);
    prefab->SetLayer(Layer(LayerEnum::ActiveEnemy));
    auto* body = prefab->AddComponent<Engine::RigidBody>();
    body->SetKinematic(true);  // until it falls (see DeadEnemyState)
    body->SetMass(60.0f);
    body->SetAngularDamping(0.2f);
    auto* capsule = prefab->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(std::max(data.bodySize.x, data.bodySize.z) * 0.5f);
    capsule->SetHeight(data.bodySize.y);
    capsule->SetCenter({0.0f, data.bodySize.y * 0.5f, 0.0f});  // the root stands on the ground
    auto* animator = prefab->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorPresets::Enemy());
    // The enemy faces the way its cannon faces, so its body is turned to look at the cannon.
    GameObject* model = Solid(world, "Body", prefab, Engine::PrimitiveMesh::Capsule, {0.0f, data.bodySize.y * 0.5f, 0.0f},
                              data.bodySize, data.color);
    model->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject* label = world.CreateObject("HealthLabel", prefab);
    label->GetTransform().SetLocalPosition({0.0f, data.bodySize.y + data.healthLabelOffset, 0.0f});
    auto* text = label->AddComponent<Engine::Text>();
    text->SetFontSize(48.0f);
    text->SetAlignment(Engine::Alignment::MiddleCenter);
    auto* enemy = prefab->AddComponent<Object::Enemy>();
    enemy->_animator = animator;
    enemy->_healthLabel = text;
    enemy->_body = body;
    enemy->_templateName = data.name;
    return enemy;
}

Object::Cannon* MakeCannon(World& world, const char* name, float x, bool isRight, BulletFactory* bullets,
                           Object::Bullet* bullet, EffectParticle* muzzleFlash) {
    GameObject* cannonObject = world.CreateObject(name);
    cannonObject->SetLayer(Layer(LayerEnum::Player));
    cannonObject->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    Solid(world, "Base", cannonObject, Engine::PrimitiveMesh::Box, {0.0f, 0.3f, 0.0f}, {1.4f, 0.6f, 1.4f},
          {0.25f, 0.3f, 0.4f, 1.0f});
    GameObject* barrel = Solid(world, "Barrel", cannonObject, Engine::PrimitiveMesh::Cylinder, {0.0f, 0.6f, 0.4f},
                               {0.5f, 0.8f, 0.5f}, {0.15f, 0.18f, 0.25f, 1.0f});
    barrel->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject* muzzle = world.CreateObject("Muzzle", cannonObject);
    muzzle->GetTransform().SetLocalPosition({0.0f, 0.6f, 1.2f});
    auto* animator = cannonObject->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorPresets::Cannon());
    auto* cannon = cannonObject->AddComponent<Object::Cannon>();
    cannon->_animator = animator;
    cannon->_launchTransform = &muzzle->GetTransform();
    cannon->_shootEffectParticle = muzzleFlash;
    cannon->_bulletFactory = bullets;
    cannon->_bulletPrefab = bullet;
    cannon->_isRight = isRight;
    return cannon;
}

Object::BulletSortableObject* MakeBulletItem(World& world) {
    GameObject* prefab = world.CreateTemplate("BulletItem");
    GameObject* pivot = world.CreateObject("Pivot", prefab);
    Solid(world, "Shell", pivot, Engine::PrimitiveMesh::Capsule, {0.0f, 0.3f, 0.0f}, {0.5f, 0.5f, 1.2f},
          {1.0f, 0.8f, 0.15f, 1.0f})
        ->GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* item = prefab->AddComponent<Object::BulletSortableObject>();
    item->_rotationTransform = &pivot->GetTransform();
    return item;
}

Engine::VirtualCamera* MakeView(World& world, const char* name, GameObject* parent, const glm::vec3& position,
                                const glm::vec3& lookAtPoint) {
    GameObject* view = world.CreateObject(name, parent);
    view->GetTransform().SetLocalPosition(position);
    GameObject* target = world.CreateObject(std::string(name) + "Target", parent);
    target->GetTransform().SetLocalPosition(lookAtPoint);
    auto* camera = view->AddComponent<Engine::VirtualCamera>();
    camera->SetLookAt(&target->GetTransform());
    return camera;
}

namespace {

GameObject* Panel(World& world, const char* name, GameObject* parent, const glm::vec2& anchorMin,
                  const glm::vec2& anchorMax, const glm::vec2& position = {}, const glm::vec2& size = {}) {
    GameObject* panel = world.CreateObject(name, parent);
    auto* rect = panel->AddComponent<Engine::UIRect>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return panel;
}

Engine::Text* Label(World& world, const char* name, GameObject* parent, std::string text, float fontSize,
                    const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
    GameObject* object = Panel(world, name, parent, anchor, anchor, position, size);
    auto* label = object->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    return label;
}

}  // namespace

GameUI* MakeHud(World& world) {
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->SetLayer(Layer(LayerEnum::UI));
    canvasObject->AddComponent<Engine::Canvas>();
    auto* ui = canvasObject->AddComponent<GameUI>();

    GameObject* pregame = Panel(world, "PregameUI", canvasObject, {0, 0}, {1, 1});
    ui->_pregameUI = pregame;
    ui->_levelLabel = Label(world, "LevelLabel", pregame, "LEVEL 1", 72.0f, {0.5f, 1.0f}, {0, -120}, {600, 110});

    GameObject* money = Panel(world, "MoneyCounter", pregame, {1.0f, 1.0f}, {1.0f, 1.0f}, {-180, -120}, {280, 90});
    auto* layout = money->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Horizontal);
    layout->SetSpacing(12.0f);
    auto* counter = money->AddComponent<UI::CurrencyCounter>();
    counter->_layoutTransform = layout;
    Panel(world, "Coin", money, {0, 0.5f}, {0, 0.5f}, {}, {64, 64})
        ->AddComponent<Engine::Image>("coin")
        ->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    counter->_amountLabel = Label(world, "Amount", money, "0", 60.0f, {0, 0.5f}, {}, {180, 80});
    counter->_amountLabel->SetAlignment(Engine::Alignment::MiddleLeft);
    ui->_moneyCounter = counter;

    GameObject* start = Panel(world, "StartButton", pregame, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 260}, {520, 150});
    start->AddComponent<Engine::Image>("button")->SetColor({0.2f, 0.7f, 1.0f, 1.0f});
    ui->_startLevelButton = start->AddComponent<Engine::Button>();
    start->SetActive(false);  // play starts at once: there is nothing to press

    GameObject* aftergame = Panel(world, "AftergameUI", canvasObject, {0, 0}, {1, 1});
    ui->_aftergameUI = aftergame;
    aftergame->AddComponent<Engine::Image>("dim")->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    GameObject* rating = Panel(world, "Rating", aftergame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {720, 240});
    ui->_ratingTransform = &rating->GetTransform();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Panel(world, "Star", rating, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 1) * 240.0f, i == 1 ? 40.0f : 0.0f},
                                 {200, 200});
        star->AddComponent<Engine::Image>("star")->SetColor({1.0f, 0.85f, 0.1f, 1.0f});
        ui->_starTransforms.push_back(&star->GetTransform());
    }
    Engine::Text* complete =
        Label(world, "LevelCompleteLabel", aftergame, "LEVEL COMPLETE!", 96.0f, {0.5f, 0.5f}, {0, -80}, {900, 140});
    ui->_levelCompleteLabel = &complete->GetTransform();

    GameObject* flash = Panel(world, "AnswerEffect", canvasObject, {0, 0}, {1, 1});
    ui->_answerEffectImage = flash->AddComponent<Engine::Image>();
    GameObject* tutorial = Panel(world, "Tutorial", canvasObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 420}, {800, 120});
    tutorial->AddComponent<Engine::Text>("Swipe the bullet left or right");
    tutorial->SetActive(false);
    ui->_tutorialObject = tutorial;

    // Last, so it is drawn over everything else of the canvas.
    auto* saveNotice = canvasObject->AddComponent<UI::SaveNotice>();
    // Above the banner ad's strip.
    GameObject* notice = Panel(world, "SaveNotice", canvasObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 230}, {900, 64});
    saveNotice->_panel = notice->AddComponent<Engine::Image>("button");
    saveNotice->_label = Label(world, "Text", notice, "", 32.0f, {0.5f, 0.5f}, {}, {880, 56});
    return ui;
}

}  // namespace Game::SceneBuilders

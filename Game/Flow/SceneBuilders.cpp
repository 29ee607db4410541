#include "Game/Flow/SceneBuilders.h"

#include <algorithm>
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
#include "Engine/UI/UiElement.h"
#include "Framework/Util/SafeAreaFit.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Cannon.h"
#include "Game/Combat/CannonLook.h"
#include "Game/Combat/EffectParticle.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyLook.h"
#include "Game/Conveyor/BulletSortableObject.h"
#include "Game/Data/BulletTemplateData.h"
#include "Game/Data/EnemyTemplateData.h"
#include "Game/UI/CurrencyCounter.h"
#include "Game/UI/FitViewToAspect.h"
#include "Game/UI/GameUI.h"
#include "Game/UI/SaveNotice.h"
#include "Game/UI/SwipeHint.h"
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

// A colour made darker (below 1) or lighter towards white (above 1), keeping its alpha.
glm::vec4 Shade(const glm::vec4& color, float amount) {
    const glm::vec3 rgb = amount <= 1.0f ? glm::vec3(color) * amount
                                         : glm::mix(glm::vec3(color), glm::vec3(1.0f), amount - 1.0f);
    return {rgb, color.a};
}

Engine::ParticleSettings Burst(const EffectLook& look) {
    Engine::ParticleSettings settings;
    settings.duration = look.lifetime;
    settings.startLifetime = look.lifetime;
    settings.startSpeed = look.speed;
    settings.startSize = look.size;
    settings.startColor = look.color;
    settings.gravityModifier = look.gravity;
    settings.burstCount = look.burst;
    settings.emissionRate = 0.0f;
    settings.coneAngle = look.coneAngle;
    settings.stopAction = look.stopAction;
    return settings;
}

}  // namespace

void AddCartridge(World& world, GameObject* parent, const glm::vec3& centre, float scale) {
    // A brass case with a darker rim at its base and a copper nose, along +Z (the nose ahead).
    const auto part = [&](const char* name, Engine::PrimitiveMesh mesh, float z, const glm::vec3& size,
                          const glm::vec4& color) {
        Solid(world, name, parent, mesh, centre + glm::vec3(0.0f, 0.0f, z * scale), size * scale, color)
            ->GetTransform()
            .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    };
    part("Case", Engine::PrimitiveMesh::Cylinder, -0.25f, {0.64f, 1.0f, 0.64f}, {0.95f, 0.74f, 0.22f, 1.0f});
    part("Rim", Engine::PrimitiveMesh::Cylinder, -0.78f, {0.72f, 0.08f, 0.72f}, {0.72f, 0.52f, 0.14f, 1.0f});
    part("Nose", Engine::PrimitiveMesh::Capsule, 0.3f, {0.62f, 0.62f, 1.05f}, {0.86f, 0.46f, 0.24f, 1.0f});
}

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
    auto* system = prefab->AddComponent<Engine::ParticleSystem>(Burst(look));
    auto* effect = prefab->AddComponent<EffectParticle>();
    effect->_particleSystems = {system};
    return effect;
}

EffectParticle* MakeKillBurst(World& world, const char* name, const glm::vec4& color) {
    GameObject* prefab = world.CreateTemplate(name);
    // Chunks of the enemy's colour thrown up and falling back, and a white pop at the heart of
    // it. The chunks last longest, so their system comes first: it returns the effect to its pool.
    GameObject* chunks = world.CreateObject("Chunks", prefab);
    chunks->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
    EffectLook chunkLook{Shade(color, 1.15f), 28, 7.5f, 0.55f, 0.65f, 1.6f};
    chunkLook.coneAngle = 75.0f;
    auto* chunkSystem = chunks->AddComponent<Engine::ParticleSystem>(Burst(chunkLook));
    GameObject* pop = world.CreateObject("Pop", prefab);
    EffectLook popLook{{1.0f, 1.0f, 0.95f, 0.9f}, 10, 3.0f, 1.3f, 0.16f, 0.0f};
    popLook.coneAngle = 180.0f;
    auto* popSystem = pop->AddComponent<Engine::ParticleSystem>(Burst(popLook));
    auto* effect = prefab->AddComponent<EffectParticle>();
    effect->_particleSystems = {chunkSystem, popSystem};
    return effect;
}

Object::Bullet* MakeBullet(World& world, const Data::BulletTemplateData& data, EffectParticle* impact) {
    GameObject* prefab = world.CreateTemplate("Bullet");
    prefab->SetLayer(Layer(LayerEnum::Bullet));
    auto* body = prefab->AddComponent<Engine::RigidBody>();
    body->SetKinematic(true);
    // Long along the flight, so a shot moving two units per physics step cannot skip an enemy,
    // and tall, so the top of its arc (2 units over the muzzle) still reaches the smallest
    // enemy's head (1.6 units).
    prefab->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 2.6f, 2.4f});
    auto* bullet = prefab->AddComponent<Object::Bullet>();
    bullet->_power = data.power;
    bullet->_speed = data.speed;
    bullet->_effectPrefab = impact;
    // The bullet from the belt, nose first and a little larger, so that from the side it reads as
    // the bullet it is; from behind its bright base leads a faint streak. A shot covers almost
    // two units a frame: the streak, longer than that, makes it one moving light rather than a
    // dot that jumps, and a trail of sparks draws its path down the lane.
    AddCartridge(world, prefab, {0.0f, 0.0f, 0.2f}, 1.25f);
    Solid(world, "Streak", prefab, Engine::PrimitiveMesh::Capsule, {0.0f, 0.0f, -2.0f}, {0.3f, 0.3f, 2.2f},
          {1.0f, 0.62f, 0.15f, 0.4f})
        ->GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Engine::ParticleSettings sparks;
    sparks.looping = true;
    sparks.duration = 1.0f;
    sparks.emissionRate = 150.0f;
    sparks.startLifetime = 0.16f;
    sparks.startSpeed = 0.6f;
    sparks.startSize = 0.42f;
    sparks.startColor = {1.0f, 0.7f, 0.2f, 0.8f};
    sparks.coneAngle = 180.0f;
    world.CreateObject("Sparks", prefab)->AddComponent<Engine::ParticleSystem>(sparks);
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

    // The model: a pivot at the feet that the look poses, turned to face the cannon (the enemy
    // faces the way its cannon faces). A body of the template's colour with a lighter belly and
    // darker feet, and an angry face on the side towards the player.
    const float w = data.bodySize.x, h = data.bodySize.y, d = data.bodySize.z;
    GameObject* model = world.CreateObject("Model", prefab);
    model->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject* bodyPart = Solid(world, "Body", model, Engine::PrimitiveMesh::Capsule, {0.0f, h * 0.5f, 0.0f},
                                 data.bodySize, data.color);
    GameObject* belly = Solid(world, "Belly", model, Engine::PrimitiveMesh::Sphere, {0.0f, h * 0.36f, d * 0.3f},
                              {w * 0.72f, h * 0.42f, d * 0.45f}, Shade(data.color, 1.4f));
    std::vector<Engine::MeshRenderer*> flashing = {bodyPart->GetComponent<Engine::MeshRenderer>(),
                                                   belly->GetComponent<Engine::MeshRenderer>()};
    const float eye = w * 0.36f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at{side * w * 0.2f, h * 0.72f, d * 0.4f};
        Solid(world, "Eye", model, Engine::PrimitiveMesh::Sphere, at, glm::vec3(eye), {1.0f, 1.0f, 1.0f, 1.0f});
        Solid(world, "Pupil", model, Engine::PrimitiveMesh::Sphere, at + glm::vec3(0.0f, -eye * 0.05f, eye * 0.32f),
              glm::vec3(eye * 0.5f), {0.08f, 0.08f, 0.1f, 1.0f});
        // Brows slanting down towards the middle.
        const glm::vec3 brow = at + glm::vec3(side * eye * 0.05f, eye * 0.62f, eye * 0.2f);
        Solid(world, "Brow", model, Engine::PrimitiveMesh::Box, brow, {eye * 1.15f, eye * 0.24f, eye * 0.3f},
              Shade(data.color, 0.35f))
            ->GetTransform()
            .SetLocalEulerAngles({0.0f, 0.0f, side * 18.0f});
        GameObject* foot = Solid(world, "Foot", model, Engine::PrimitiveMesh::Sphere,
                                 {side * w * 0.24f, h * 0.05f, d * 0.12f}, {w * 0.36f, h * 0.14f, d * 0.55f},
                                 Shade(data.color, 0.6f));
        flashing.push_back(foot->GetComponent<Engine::MeshRenderer>());
    }

    GameObject* label = world.CreateObject("HealthLabel", prefab);
    label->GetTransform().SetLocalPosition({0.0f, h + data.healthLabelOffset, 0.0f});
    auto* text = label->AddComponent<Engine::Text>();
    text->SetFontSize(48.0f);
    text->SetAlignment(Engine::Alignment::MiddleCenter);
    auto* damage = world.CreateObject("DamageNumber", prefab)->AddComponent<Engine::Text>();
    damage->SetFontSize(44.0f);
    damage->SetAlignment(Engine::Alignment::MiddleCenter);

    auto* enemy = prefab->AddComponent<Object::Enemy>();
    enemy->_animator = animator;
    enemy->_healthLabel = text;
    enemy->_body = body;
    enemy->_templateName = data.name;
    auto* look = prefab->AddComponent<Object::EnemyLook>();
    look->_enemy = enemy;
    look->_animator = animator;
    look->_model = &model->GetTransform();
    look->_flashRenderers = std::move(flashing);
    look->_killEffect = MakeKillBurst(world, (data.name + "Burst").c_str(), data.color);
    look->_damageLabel = damage;
    look->_height = h;
    return enemy;
}

Object::Cannon* MakeCannon(World& world, const char* name, float x, bool isRight, BulletFactory* bullets,
                           Object::Bullet* bullet, EffectParticle* muzzleFlash) {
    GameObject* cannonObject = world.CreateObject(name);
    cannonObject->SetLayer(Layer(LayerEnum::Player));
    cannonObject->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    // A glowing pad under the cannon, shown while the swipe in progress would fire it.
    GameObject* marker = Solid(world, "ArmedMarker", cannonObject, Engine::PrimitiveMesh::Cylinder, {0.0f, 0.03f, 0.2f},
                               {2.7f, 0.03f, 2.7f}, {1.0f, 0.86f, 0.3f, 1.0f});
    Solid(world, "Base", cannonObject, Engine::PrimitiveMesh::Box, {0.0f, 0.15f, -0.1f}, {1.6f, 0.3f, 1.7f},
          {0.22f, 0.26f, 0.34f, 1.0f});
    GameObject* turret = Solid(world, "Turret", cannonObject, Engine::PrimitiveMesh::Sphere, {0.0f, 0.55f, -0.2f},
                               {1.0f, 0.85f, 1.1f}, {0.31f, 0.4f, 0.56f, 1.0f});
    // The barrel's pivot sits in the turret at the muzzle's height; the tube and its rim ride on
    // it as it recoils. The muzzle itself stays put, so every shot leaves from the same point.
    GameObject* barrel = world.CreateObject("Barrel", cannonObject);
    barrel->GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    const glm::vec4 steel{0.14f, 0.17f, 0.24f, 1.0f};
    Solid(world, "Tube", barrel, Engine::PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.75f}, {0.56f, 1.7f, 0.56f}, steel)
        ->GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Solid(world, "Rim", barrel, Engine::PrimitiveMesh::Cylinder, {0.0f, 0.0f, 1.55f}, {0.76f, 0.26f, 0.76f}, steel)
        ->GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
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
    auto* look = cannonObject->AddComponent<Object::CannonLook>();
    look->_animator = animator;
    look->_barrel = &barrel->GetTransform();
    look->_litRenderers = {turret->GetComponent<Engine::MeshRenderer>()};
    look->_armedMarker = marker;
    return cannon;
}

Object::BulletSortableObject* MakeBulletItem(World& world) {
    GameObject* prefab = world.CreateTemplate("BulletItem");
    GameObject* pivot = world.CreateObject("Pivot", prefab);
    // Lying along the belt with the nose towards the lanes.
    AddCartridge(world, pivot, {0.0f, 0.32f, 0.0f}, 1.0f);
    auto* item = prefab->AddComponent<Object::BulletSortableObject>();
    item->_rotationTransform = &pivot->GetTransform();
    // The nose turns towards the side the finger goes, 45 degrees at a full slide: from the first
    // pixel on, and past 15 degrees at the confirm threshold (0.35 of a slide). The exit swing
    // ends pointing at the cannon of that side (about 51 degrees from the front bullet) and is
    // short: 77 ms from the threshold, less the further the finger went, so at 60 frames a second
    // the shot comes four frames after the lift at worst, and in the lift's own frame after a
    // full slide. A cancel springs back in up to 0.29 s, long enough to read its elastic wobble.
    item->_maxSlideAngle = 45.0f;
    item->_exitAngle = 55.0f;
    item->_maxExitDuration = 0.15f;
    item->_maxCancelDuration = 0.5f;
    return item;
}

Engine::VirtualCamera* MakeView(World& world, const char* name, GameObject* parent, const glm::vec3& position,
                                const glm::vec3& lookAtPoint, float fieldOfView) {
    GameObject* view = world.CreateObject(name, parent);
    view->GetTransform().SetLocalPosition(position);
    GameObject* target = world.CreateObject(std::string(name) + "Target", parent);
    target->GetTransform().SetLocalPosition(lookAtPoint);
    auto* camera = view->AddComponent<Engine::VirtualCamera>();
    camera->SetLookAt(&target->GetTransform());
    camera->SetFieldOfView(fieldOfView);
    // Framed for a 9:16 screen; a taller one widens the view so the lanes stay in it.
    view->AddComponent<UI::FitViewToAspect>();
    return camera;
}

namespace {

GameObject* Panel(World& world, const char* name, GameObject* parent, const glm::vec2& anchorMin,
                  const glm::vec2& anchorMax, const glm::vec2& position = {}, const glm::vec2& size = {}) {
    return Engine::CreateUiElement(world, name, parent, anchorMin, anchorMax, position, size);
}

Engine::Text* Label(World& world, const char* name, GameObject* parent, std::string text, float fontSize,
                    const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
    GameObject* object = Panel(world, name, parent, anchor, anchor, position, size);
    auto* label = object->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    return label;
}

// One rounded piece of the hint's hand, in canvas units from the fingertip, turned by `degrees`.
Engine::Image* HandPiece(World& world, GameObject* hand, const glm::vec2& centre, const glm::vec2& size, float degrees,
                         const glm::vec4& color) {
    GameObject* piece = Panel(world, "Piece", hand, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    piece->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    auto* image = piece->AddComponent<Engine::Image>("button");
    image->SetColor(color);
    return image;
}

// The tutorial object: a gloved hand pointing up, its fingertip on the front bullet, with a
// ring where it presses and the trail of its stroke. SwipeHint moves it and decides when it shows.
GameObject* MakeSwipeHint(World& world, GameObject* canvasObject) {
    GameObject* tutorial = Panel(world, "Tutorial", canvasObject, {0, 0}, {1, 1});
    auto* hint = tutorial->AddComponent<UI::SwipeHint>();
    GameObject* root = Panel(world, "OverBullet", tutorial, {0, 0}, {0, 0}, {}, {0, 0});
    hint->_root = root->GetComponent<Engine::UIRect>();

    GameObject* trail = Panel(world, "Trail", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 30});
    auto* trailImage = trail->AddComponent<Engine::Image>("button");
    trailImage->SetColor({1.0f, 1.0f, 1.0f, 0.45f});
    hint->_trail = trail->GetComponent<Engine::UIRect>();

    GameObject* hand = Panel(world, "Hand", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    hint->_hand = hand->GetComponent<Engine::UIRect>();
    GameObject* ring = Panel(world, "Press", hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84});
    auto* ringImage = ring->AddComponent<Engine::Image>("coin");
    ringImage->SetColor({1.0f, 1.0f, 1.0f, 0.55f});
    hint->_fading = {trailImage, ringImage};

    // Index finger up, the other three curled over the palm, the thumb to the side, a cuff.
    struct Piece {
        glm::vec2 centre;
        glm::vec2 size;
        float degrees;
    };
    const Piece fingersAndPalm[] = {
        {{0, -52}, {104, 40}, 90},   // index finger
        {{24, -132}, {112, 100}, 0},  // palm
        {{42, -90}, {46, 36}, 90},   // the three curled fingers
        {{68, -96}, {46, 36}, 90},
        {{92, -106}, {44, 34}, 90},
        {{-36, -132}, {74, 36}, 55},  // thumb
    };
    const Piece cuff{{26, -196}, {104, 42}, 0};
    const glm::vec4 outline{0.12f, 0.13f, 0.18f, 1.0f};
    constexpr float edge = 10.0f;  // the outline's width, both sides together
    for (const Piece& piece : fingersAndPalm) {
        hint->_fading.push_back(HandPiece(world, hand, piece.centre, piece.size + edge, piece.degrees, outline));
    }
    hint->_fading.push_back(HandPiece(world, hand, cuff.centre, cuff.size + edge, cuff.degrees, outline));
    const glm::vec4 glove{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Piece& piece : fingersAndPalm) {
        hint->_fading.push_back(HandPiece(world, hand, piece.centre, piece.size, piece.degrees, glove));
    }
    hint->_fading.push_back(HandPiece(world, hand, cuff.centre, cuff.size, cuff.degrees, {0.3f, 0.62f, 1.0f, 1.0f}));
    return tutorial;
}

}  // namespace

GameUI* MakeHud(World& world) {
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->SetLayer(Layer(LayerEnum::UI));
    // The whole reference canvas (1080 x 1920) stays on every screen, so the layout below, made
    // for it with each element on its own corner or edge, never overlaps from 4:3 to 21:9.
    canvasObject->AddComponent<Engine::Canvas>()->SetMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
    auto* ui = canvasObject->AddComponent<GameUI>();
    // Elements keep this far from the canvas's edges.
    constexpr float margin = 40.0f;
    const auto pin = [](GameObject* object, const glm::vec2& pivot) {
        object->GetComponent<Engine::UIRect>()->SetPivot(pivot);
        return object;
    };

    GameObject* pregame = Panel(world, "PregameUI", canvasObject, {0, 0}, {1, 1});
    // The level and the money keep clear of a phone's notch and rounded corners.
    pregame->AddComponent<Ostrel::SafeAreaFit>();
    ui->_pregameUI = pregame;
    ui->_levelLabel =
        Label(world, "LevelLabel", pregame, "LEVEL 1", 72.0f, {0.0f, 1.0f}, {margin, -margin}, {460, 110});
    ui->_levelLabel->SetAlignment(Engine::Alignment::MiddleLeft);
    pin(&ui->_levelLabel->GetGameObject(), {0.0f, 1.0f});

    // The amount and the coin hug the top right corner, the coin in the corner: a longer amount
    // (its text drawn right-aligned, however wide the font's glyphs run) grows away from it.
    GameObject* money =
        pin(Panel(world, "MoneyCounter", pregame, {1.0f, 1.0f}, {1.0f, 1.0f}, {-margin, -margin}, {400, 110}),
            {1.0f, 1.0f});
    auto* layout = money->AddComponent<Engine::LayoutGroup>(Engine::LayoutGroup::Direction::Horizontal);
    layout->SetSpacing(12.0f);
    layout->SetChildAlignment(Engine::Alignment::MiddleRight);
    layout->SetControlChildSize(true);
    auto* counter = money->AddComponent<UI::CurrencyCounter>();
    counter->_layoutTransform = layout;
    counter->_amountLabel = Label(world, "Amount", money, "0", 60.0f, {0, 0.5f}, {}, {180, 80});
    counter->_amountLabel->SetAlignment(Engine::Alignment::MiddleRight);
    Panel(world, "Coin", money, {0, 0.5f}, {0, 0.5f}, {}, {64, 64})
        ->AddComponent<Engine::Image>("coin")
        ->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    ui->_moneyCounter = counter;

    GameObject* start = Panel(world, "StartButton", pregame, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 260}, {520, 150});
    start->AddComponent<Engine::Image>("button")->SetColor({0.2f, 0.7f, 1.0f, 1.0f});
    ui->_startLevelButton = start->AddComponent<Engine::Button>();
    start->SetActive(false);  // play starts at once: there is nothing to press

    GameObject* aftergame = Panel(world, "AftergameUI", canvasObject, {0, 0}, {1, 1});
    ui->_aftergameUI = aftergame;
    aftergame->AddComponent<Engine::Image>("dim")->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    // The stars stand apart by more than their overshoot when they pop in, above the label.
    GameObject* rating = Panel(world, "Rating", aftergame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {760, 280});
    ui->_ratingTransform = &rating->GetTransform();
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 place{(i - 1) * 250.0f, i == 1 ? 40.0f : 0.0f};
        GameObject* star = Panel(world, "Star", rating, {0.5f, 0.5f}, {0.5f, 0.5f}, place, {200, 200});
        star->AddComponent<Engine::Image>("star")->SetColor({1.0f, 0.85f, 0.1f, 1.0f});
        ui->_starTransforms.push_back(&star->GetTransform());
    }
    Engine::Text* complete =
        Label(world, "LevelCompleteLabel", aftergame, "LEVEL COMPLETE!", 96.0f, {0.5f, 0.5f}, {0, -90}, {900, 140});
    ui->_levelCompleteLabel = &complete->GetTransform();

    GameObject* flash = Panel(world, "AnswerEffect", canvasObject, {0, 0}, {1, 1});
    ui->_answerEffectImage = flash->AddComponent<Engine::Image>();
    ui->_tutorialObject = MakeSwipeHint(world, canvasObject);

    // Last, so it is drawn over everything else of the canvas.
    auto* saveNotice = canvasObject->AddComponent<UI::SaveNotice>();
    // Above the banner ad's strip, which the ad overlay scales by its own rule: 150 of its units
    // are at most 310 of ours, on a 21:9 screen in landscape.
    GameObject* notice =
        pin(Panel(world, "SaveNotice", canvasObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 340}, {900, 64}), {0.5f, 0.0f});
    saveNotice->_panel = notice->AddComponent<Engine::Image>("button");
    saveNotice->_label = Label(world, "Text", notice, "", 32.0f, {0.5f, 0.5f}, {}, {880, 56});
    return ui;
}

}  // namespace Game::SceneBuilders

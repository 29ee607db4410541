#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Particles/ParticleSettings.h"

namespace Engine {
class GameObject;
class PhysicsWorld;
class VirtualCamera;
class World;
}  // namespace Engine

namespace Game {

class BulletFactory;
class EffectParticle;
class GameUI;

namespace Data {
struct BulletTemplateData;
struct EnemyTemplateData;
}  // namespace Data

namespace Object {
class Bullet;
class BulletSortableObject;
class Cannon;
class Enemy;
}  // namespace Object

// The pieces the game scene is built from, so that tests build theirs the same way: the layer
// rules, the templates of effects, bullets, enemies and bullet items, the cannons, the views and
// the HUD.
namespace SceneBuilders {

// How a pooled particle effect looks and plays. It deactivates its object when it has played,
// unless told otherwise.
struct EffectLook {
    glm::vec4 color{1.0f};
    int burst = 4;
    float speed = 5.0f;
    float size = 0.3f;
    float lifetime = 0.1f;  // seconds
    float gravity = 0.0f;
    Engine::ParticleStopAction stopAction = Engine::ParticleStopAction::Disable;
    float coneAngle = 60.0f;  // degrees about the effect's forward axis (world +z: away from the view)
};

// Which layers meet. Bullets and the damage zone ignore fallen enemies, so every enemy counts
// once; bullets fly over the ground, the cannons and each other; walking enemies pass through
// one another.
void SetUpLayers(Engine::PhysicsWorld& physics);

// An object with a mesh of one colour.
Engine::GameObject* Solid(Engine::World& world, const char* name, Engine::GameObject* parent,
                          Engine::PrimitiveMesh mesh, const glm::vec3& position, const glm::vec3& scale,
                          const glm::vec4& color);
// The game's bullet as a model under `parent`: case, rim and nose along +Z around `centre`, one
// unit of `scale` being the size of a bullet on the belt.
void AddCartridge(Engine::World& world, Engine::GameObject* parent, const glm::vec3& centre, float scale);

EffectParticle* MakeEffect(Engine::World& world, const char* name, const EffectLook& look);
// The burst an enemy of this colour goes up in when it is killed.
EffectParticle* MakeKillBurst(Engine::World& world, const char* name, const glm::vec4& color);
Object::Bullet* MakeBullet(Engine::World& world, const Data::BulletTemplateData& data, EffectParticle* impact);
Object::Enemy* MakeEnemy(Engine::World& world, const Data::EnemyTemplateData& data);
Object::Cannon* MakeCannon(Engine::World& world, const char* name, float x, bool isRight, BulletFactory* bullets,
                           Object::Bullet* bullet, EffectParticle* muzzleFlash);
Object::BulletSortableObject* MakeBulletItem(Engine::World& world);
// A virtual camera at `position` under `parent`, looking at a point (in the parent's space),
// with a vertical field of view in degrees.
Engine::VirtualCamera* MakeView(Engine::World& world, const char* name, Engine::GameObject* parent,
                                const glm::vec3& position, const glm::vec3& lookAtPoint, float fieldOfView);
// The HUD on its own canvas: level label, money counter, the hidden start button, the
// after-game panel with three stars, the answer flash and the swipe hint.
GameUI* MakeHud(Engine::World& world);

}  // namespace SceneBuilders

}  // namespace Game

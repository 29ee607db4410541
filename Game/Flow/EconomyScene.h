#pragma once

namespace Engine {
class Camera;
class VirtualCamera;
class World;
}  // namespace Engine

namespace Game {

class AdHelper;
class Economy;
class GameUI;

namespace Object {
class Bullet;
class BulletSortableObject;
class Cannon;
class CannonSortableQueue;
}  // namespace Object

// What the economy adds to the game scene: the shop on the HUD's canvas (the four stat cards
// over the money, the ad button, PLAY), the score tower at the far end of the lanes with the goal
// view following its marker, the result screen and its reward pop-ups, and the Economy that
// plays them in the level flow.
namespace EconomyScene {

// The parts of the game scene the economy works with.
struct SceneParts {
    GameUI* hud = nullptr;
    Object::CannonSortableQueue* queue = nullptr;
    Object::Cannon* leftCannon = nullptr;
    Object::Cannon* rightCannon = nullptr;
    Object::Bullet* bulletPrefab = nullptr;
    Object::BulletSortableObject* bulletItemPrefab = nullptr;
    Engine::VirtualCamera* goalView = nullptr;
    Engine::Camera* camera = nullptr;
    AdHelper* adHelper = nullptr;
};

// Where the tower stands: between the lanes, just past where the enemies appear.
inline constexpr float TowerDistance = 47.0f;

Economy* Build(Engine::World& world, const SceneParts& parts);

}  // namespace EconomyScene

}  // namespace Game

#pragma once

#include <string_view>

#include "Framework/System/FrameworkObjects.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class World;
}  // namespace Engine

namespace Game {
class AdHelper;
class CompositionRoot;
class GameManager;
}  // namespace Game

namespace App::Showcases {

// What every showcase scene stands on, built as the game's scene builds it: the framework's
// objects (system service, ad service, sound manager, overlay canvas, CPI kit), the level-paced
// ad wrapper and the game's ad helper, a game manager that loads the player's progress from the
// data folder into its model on its first frame, the composition root that registers them all,
// a camera rig with the main camera, and a canvas (the 1080 x 1920 reference, fitted to the
// screen) with the showcase's title at the top and a one-line hint at the bottom.
//
// The game manager has no conveyor unless the showcase gives it one (set `_queue` before the
// scene is done): then it runs the game's touch states over it. References the composition root
// should register (a GameCameraManager, say) are set on `root` before the scene is done too.
struct ShowcaseHost {
    Engine::GameObject* cameraRig = nullptr;  // with the camera brain; the main camera is its child
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* content = nullptr;  // the canvas area between the title and the hint
    Game::GameManager* gameManager = nullptr;
    Game::CompositionRoot* root = nullptr;
    Game::AdHelper* adHelper = nullptr;
    Ostrel::HyperCasual::FrameworkObjects framework;

    static ShowcaseHost Build(Engine::World& world, std::string_view title, std::string_view hint);
};

}  // namespace App::Showcases

#pragma once

// What the rendering benchmarks share: a hidden window to draw into, CPU clocks, medians, and
// the busy moment of the real game scene they draw (twenty more enemies walking both lanes).

#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/SwipeBot.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Flow/GameScene.h"

namespace BenchSupport {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int ExtraEnemies = 20;

// A hidden window with an OpenGL 3.3 core context, current while it lives.
class HiddenWindow {
public:
    explicit HiddenWindow(const char* title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _whyNot = std::string("no display: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width, Height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (!_context) _whyNot = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    }
    ~HiddenWindow() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    bool IsOpen() const { return _context != nullptr; }
    const std::string& WhyNot() const { return _whyNot; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::string _whyNot;
};

// CLOCK_THREAD_CPUTIME_ID or CLOCK_PROCESS_CPUTIME_ID, in milliseconds.
inline double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class T>
int CountActive(Engine::World& world) {
    int count = 0;
    for (Engine::GameObject* root : world.RootObjects()) {
        std::vector<T*> found;
        root->GetComponentsInChildren<T>(found);
        for (T* component : found) count += component->IsActiveAndEnabled() ? 1 : 0;
    }
    return count;
}

inline int CountParticles(Engine::World& world) {
    int count = 0;
    for (Engine::GameObject* root : world.RootObjects()) {
        std::vector<Engine::ParticleSystem*> systems;
        root->GetComponentsInChildren<Engine::ParticleSystem>(systems);
        for (const Engine::ParticleSystem* system : systems) count += system->ParticleCount();
    }
    return count;
}

// Twenty more enemies along both lanes, nearest at 8 units from the cannons, walking slowly.
inline void SpawnEnemies(Engine::World& world) {
    auto* factory = world.Services().Resolve<Game::EnemyFactory>();
    Engine::GameObject* conveyor = world.FindObject("Conveyor");
    Engine::GameObject* cannons[2] = {world.FindObject("LeftCannon"), world.FindObject("RightCannon")};
    if (!factory || !conveyor || !cannons[0] || !cannons[1]) return;
    auto* queue = conveyor->GetComponent<Game::Object::CannonSortableQueue>();
    if (!queue || queue->_enemyPrefabs.empty()) return;
    auto prefab = queue->_enemyPrefabs.begin();
    for (int i = 0; i < ExtraEnemies; ++i) {
        if (++prefab == queue->_enemyPrefabs.end()) prefab = queue->_enemyPrefabs.begin();
        Game::Object::Enemy* enemy = factory->GetIdleObject(*prefab->second);
        if (!enemy) continue;
        enemy->Init(Game::Object::EnemyData{10 + 10 * (i % 5), &cannons[i % 2]->GetTransform(),
                                            8.0f + 1.5f * static_cast<float>(i), 0.5f});
    }
}

// The busy moment in `world`: the game scene at 540 x 960 with the bot playing for two seconds,
// the twenty more enemies, `entranceFrames` of their entrance with nobody playing, then the bot
// on (it shoots them down) until a shot is in flight among sparks.
inline void PlayToTheBusyMoment(Engine::World& world, int entranceFrames) {
    world.GetScreen().SetSize(Width, Height);
    App::SwipeBot bot(7);
    Game::GameScene::Register(world);
    Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
    for (int frame = 0; frame < 120; ++frame) bot.RunFrame(world, FrameTime);  // the level is under way
    SpawnEnemies(world);
    for (int frame = 0; frame < entranceFrames; ++frame) world.RunFrame(FrameTime);
    for (int frame = 0; frame < 120; ++frame) {
        bot.RunFrame(world, FrameTime);
        if (CountActive<Game::Object::Bullet>(world) >= 1 && CountParticles(world) >= 10) break;
    }
}

}  // namespace BenchSupport

// The renderer drawing a busy moment of the real game scene (the bot playing, twenty enemies
// walking, shots in flight, particles) at 540 × 960 into a hidden window: the median time of
// one frame, drawing and the driver's work included, and the renderer's name as the label.
// Runs under a display (Xvfb in CI); without one it is skipped.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/SwipeBot.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/DataDirectory.h"
#include "Game/Combat/Bullet.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Conveyor/CannonSortableQueue.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int ExtraEnemies = 20;

// A hidden window with an OpenGL 3.3 core context, current while it lives.
class HiddenWindow {
public:
    HiddenWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _whyNot = std::string("no display: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("render bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width, Height,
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

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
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

int CountParticles(Engine::World& world) {
    int count = 0;
    for (Engine::GameObject* root : world.RootObjects()) {
        std::vector<Engine::ParticleSystem*> systems;
        root->GetComponentsInChildren<Engine::ParticleSystem>(systems);
        for (const Engine::ParticleSystem* system : systems) count += system->ParticleCount();
    }
    return count;
}

// Twenty more enemies along both lanes, nearest at 8 units from the cannons, walking slowly.
void SpawnEnemies(Engine::World& world) {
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

void BM_RenderBusyGameScene(benchmark::State& state) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) Engine::Assets::SetRoot(BRACKWALL_SOURCE_ASSETS);
    if (!Game::Data::GameParameter::Load()) {
        state.SkipWithError("the design data does not load");
        return;
    }
    HiddenWindow window;
    if (!window.IsOpen()) {
        state.SkipWithError(window.WhyNot().c_str());
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "brackwall-render-bench";
    std::filesystem::remove_all(dataDir);
    Engine::DataDirectory::SetOverride(dataDir);
    {
        Engine::World world;
        world.GetScreen().SetSize(Width, Height);
        App::SwipeBot bot(7);
        Game::GameScene::Register(world);
        Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
        for (int frame = 0; frame < 120; ++frame) bot.RunFrame(world, FrameTime);  // the level is under way
        SpawnEnemies(world);
        // Play on, briefly (the bot shoots them down), until a shot is in flight among sparks.
        for (int frame = 0; frame < 120; ++frame) {
            bot.RunFrame(world, FrameTime);
            if (CountActive<Game::Object::Bullet>(world) >= 1 && CountParticles(world) >= 10) break;
        }

        Engine::Renderer renderer;
        if (!renderer.IsReady()) {
            state.SkipWithError("the renderer is not ready");
        } else {
            for (int i = 0; i < 10; ++i) renderer.Render(world, Width, Height);  // textures and text made
            glFinish();
            std::vector<double> frameMs, cpuMs;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadCpuMilliseconds();
                renderer.Render(world, Width, Height);
                glFinish();  // the software rasteriser's threads finish the frame too
                cpuMs.push_back(ThreadCpuMilliseconds() - cpuStart);
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            state.counters["median_frame_ms"] = Median(frameMs);
            state.counters["median_thread_cpu_ms"] = Median(cpuMs);
            state.counters["enemies"] = CountActive<Game::Object::Enemy>(world);
            state.counters["bullets"] = CountActive<Game::Object::Bullet>(world);
            state.counters["particles"] = CountParticles(world);
            state.SetLabel(renderer.RendererString());
        }
    }
    Engine::DataDirectory::ClearOverride();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RenderBusyGameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

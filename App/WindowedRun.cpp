#include "App/WindowedRun.h"

#include <ostream>
#include <string>
#include <thread>

#include "App/ExitCode.h"
#include "App/GameSession.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SilentInBackground.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"

namespace App {

namespace {

constexpr float VirtualFrameTime = 1.0f / 60.0f;
constexpr const char* HeadlessHint = "run with --headless to play without a window";

}  // namespace

WindowedGame::WindowedGame(const Options& options, std::ostream& out, std::ostream& errors,
                           std::unique_ptr<Engine::AudioSystem> audio)
    : _options(options), _out(out), _errors(errors), _timing(TimingFor(options)), _audio(std::move(audio)) {}

WindowedGame::~WindowedGame() = default;

WindowedGame::FrameTiming WindowedGame::TimingFor(const Options& options) {
    if (!options.screenshotFile.empty() || options.fixedClock) return FrameTiming::Virtual;
    if (!options.replayFile.empty() || options.replayRun) return FrameTiming::VirtualPaced;
    return FrameTiming::RealTime;
}

bool WindowedGame::Start() {
    if (!OpenWindow()) return false;

    _session = std::make_unique<GameSession>(_options, _out, _errors);
    Engine::World& world = _session->World();
    const Engine::ScreenGeometry geometry = _window->Geometry();
    world.GetScreen().SetSize(geometry.drawableSize.x, geometry.drawableSize.y);
    world.GetScreen().SetSafeArea(geometry.SafeArea());
    world.GetScreen().SetDpi(geometry.dpi);
    world.GetScreen().SetRefreshRate(_window->RefreshRate());
    // The bot and a replay play alone; the window still hears its resizes and its close button.
    // A person at a desktop window plays the touchscreen with the mouse.
    _pump->SetPointerInputEnabled(!_session->PlaysItself());
    world.Input().SetTouchSimulation(!_session->PlaysItself());
    _session->SetLiveInput([this](Engine::World& w) { _pump->Pump(w); });
    _pump->HearPausesAtOnce(world);
    _session->SetDraw([this](Engine::World& w) {
        if (!_drawn) return;
        const glm::ivec2 size = _window->DrawableSize();
        _renderer->Render(w, size.x, size.y);
    });
    if (_audio) {
        world.AddSystem(std::move(_audio));
        Engine::GameObject* silence = world.CreateObject("SilentInBackground");
        silence->AddComponent<Engine::SilentInBackground>();
        world.KeepAcrossSceneLoads(silence);
    }
    if (!_session->Start()) {
        _failureExitCode = UsageOrFileError;
        return false;
    }
    _timer = Engine::RealFrameTimer();
    _pacingStart = std::chrono::steady_clock::now();
    _pacer.Start(_pacingStart);
    return true;
}

bool WindowedGame::OpenWindow() {
    Engine::WindowSettings settings;
    settings.width = _options.windowWidth;
    settings.height = _options.windowHeight;
    // A screenshot run, and one on the fixed clock, want their frames quickly, not in step with
    // the display.
    settings.vsync = _options.screenshotFile.empty() && !_options.fixedClock;
    std::string whyNot;
    _window = Engine::Window::Open(settings, &whyNot);
    if (!_window) {
        _errors << "Cannot open the game window: " << whyNot << "; " << HeadlessHint << ".\n";
        _failureExitCode = RunFailed;
        return false;
    }
    _pump = std::make_unique<Engine::EventPump>(*_window);
    _renderer = std::make_unique<Engine::Renderer>();
    if (!_renderer->IsReady()) {
        _errors << "Cannot draw in the game window: the renderer did not start (see the log); " << HeadlessHint << ".\n";
        _failureExitCode = RunFailed;
        return false;
    }
    return true;
}

bool WindowedGame::Step(bool drawn) {
    // A replay runs its recorded frame times in place of either.
    const float frameTime = _timing == FrameTiming::RealTime ? _timer.Tick() : VirtualFrameTime;
    _drawn = drawn;
    const auto workStart = std::chrono::steady_clock::now();
    bool goesOn = _session->RunFrame(frameTime);
    _work.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - workStart).count(), drawn);
    const bool closed = _pump->QuitRequested();
    // The picture is read from the frame just drawn, before the swap hands the buffer back.
    if (!goesOn && !closed && _drawn && !_options.screenshotFile.empty()) _screenshotFailed = !WriteScreenshot();
    if (drawn) _window->Swap();
    if (!_pacedByDisplay) Pace();
    return goesOn && !closed;
}

void WindowedGame::Pace() {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](double value) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
    };
    if (_timing == FrameTiming::VirtualPaced) {
        // The virtual time run so far, which for a replay is the sum of its recorded frame times.
        const double played = _session->World().GetClock().UnscaledTimeSinceStart();
        std::this_thread::sleep_until(_pacingStart + seconds(played));
    } else if (_timing == FrameTiming::RealTime) {
        // Sleeping to a fixed schedule, not a whole frame from each frame's end: the frame's
        // work then does not slow the rate down.
        const Engine::World& world = _session->World();
        const Clock::duration period = Engine::FramePacer::PeriodFor(
            world.GetClock().TargetFrameRate(), _window->HasVsync(), world.GetScreen().RefreshRate());
        std::this_thread::sleep_until(_pacer.NextFrame(Clock::now(), period));
    }
}

bool WindowedGame::WriteScreenshot() {
    const glm::ivec2 size = _window->DrawableSize();
    if (_renderer->SaveScreenshot(_options.screenshotFile, size.x, size.y)) return true;
    _errors << "Cannot write the screenshot " << _options.screenshotFile << "\n";
    return false;
}

RunSummary WindowedGame::Finish() {
    if (!_session || _failureExitCode != Success) return RunSummary{_failureExitCode};
    RunSummary summary = _session->Finish();
    _out << _work.Summary() << "\n";
    if (_screenshotFailed && (summary.exitCode == Success || summary.exitCode == ProgressNotSaved)) {
        summary.exitCode = UsageOrFileError;
    }
    return summary;
}

Engine::World& WindowedGame::World() { return _session->World(); }

RunSummary RunWindowed(const Options& options, std::ostream& out, std::ostream& errors) {
    // Sound for a person at the window; pictures taken for tests and docs, and frames faster than
    // real time, stay silent. The sound device outlives the game, whose audio sources close their
    // channels as the scene goes.
    std::unique_ptr<Engine::AudioSystem> audio;
    if (options.screenshotFile.empty() && !options.fixedClock && !Engine::Window::WhyNoDisplay()) {
        audio = std::make_unique<Engine::AudioSystem>();
    }
    WindowedGame game(options, out, errors, std::move(audio));
    if (game.Start()) {
        while (game.Step()) {
        }
    }
    return game.Finish();
}

}  // namespace App

#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>

#include "App/ExitCode.h"
#include "App/FrameWork.h"
#include "App/Options.h"
#include "App/RunSummary.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Platform/RealFrameTimer.h"
#include "Engine/Time/FramePacer.h"

namespace Engine {
class EventPump;
class Renderer;
class Window;
class World;
}  // namespace Engine

namespace App {

class GameSession;

// The game in its window: every frame the window's events go to the input system, the world
// runs a frame, the renderer draws it and the window shows it. Closing the window ends the run;
// progress is saved as the game goes, so nothing is lost.
class WindowedGame {
public:
    enum class FrameTiming {
        RealTime,      // each frame as long as it really took (capped by the world's clock)
        Virtual,       // 1/60 s a frame, as fast as the machine goes: repeatable pictures
        VirtualPaced,  // 1/60 s a frame, never ahead of real time: a replay plays as recorded
    };
    // A replay's recorded frame times take the place of 1/60 s (or of the real frame times).

    // The sound device, when given, goes to the game's world.
    WindowedGame(const Options& options, std::ostream& out, std::ostream& errors,
                 std::unique_ptr<Engine::AudioSystem> audio = nullptr);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Virtual for a screenshot, paced for a replay, real time otherwise.
    static FrameTiming TimingFor(const Options& options);
    // Before Start.
    void SetFrameTiming(FrameTiming timing) { _timing = timing; }
    // The caller calls Step at the display's rate (a browser at its animation frames), so a frame
    // never waits.
    void LeavePacingToDisplay() { _pacedByDisplay = true; }

    // Opens the window and the renderer and loads the game. False, with one line in `errors`
    // saying why, when there is no display or a file cannot be used.
    bool Start();
    // One frame; says whether the run goes on. A frame not drawn (one of several run within one
    // frame of the display) leaves the picture of the last one drawn.
    bool Step(bool drawn = true);
    // Writes the recording and the summary, with how long the frames took; the exit code when
    // Start failed.
    RunSummary Finish();

    // Valid after a successful Start, until destruction.
    Engine::World& World();
    Engine::Window& Window() { return *_window; }

private:
    bool OpenWindow();
    bool WriteScreenshot();
    // Frames on the paced virtual clock wait for their real time. Real-time frames keep to the
    // world's target frame rate on a fixed schedule; the display's vsync alone paces them when it
    // runs at that rate, or when there is no target.
    void Pace();

    Options _options;
    std::ostream& _out;
    std::ostream& _errors;
    FrameTiming _timing;
    int _failureExitCode = Success;
    bool _screenshotFailed = false;
    bool _pacedByDisplay = false;
    bool _drawn = true;  // this frame's

    // Destroyed in reverse: the game, then the renderer while its context lives, then the window.
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::EventPump> _pump;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<Engine::AudioSystem> _audio;
    Engine::RealFrameTimer _timer;
    std::chrono::steady_clock::time_point _pacingStart;
    Engine::FramePacer _pacer;
    FrameWork _work;
};

// Plays the game in a window until it is closed or a limit of the options is reached.
RunSummary RunWindowed(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace App

#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "App/BalanceBot.h"
#include "App/EconomyBot.h"
#include "App/ExitCode.h"
#include "App/LevelReport.h"
#include "App/Options.h"
#include "App/RunSummary.h"
#include "App/ShowcaseBot.h"
#include "App/SwipeBot.h"
#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecording.h"
#include "Game/Flow/GameTrace.h"

namespace Engine {
class InputSystem;
class TouchRecorder;
class World;
}  // namespace Engine

namespace App {

// What a run of the game does with or without a window: the world playing the game scene (or a
// showcase's scene), the trace file, the touch recorder, the replayed recording, the bot, the
// report of each completed level and of failed saves, and the rules that say when the run is over
// and how it ends. The loop around it (the virtual clock, or the window with its events and
// drawing) is the runner's.
class GameSession {
public:
    // Live input: the window's events, queued at the start of every frame.
    using LiveInput = std::function<void(Engine::World&)>;
    // Draws the frame, between the world's update and the end of its frame.
    using Draw = std::function<void(Engine::World&)>;

    // Seeds the random numbers and builds an empty world. Level lines and the summary go to
    // `out`, reasons for not starting to `errors`.
    GameSession(const Options& options, std::ostream& out, std::ostream& errors);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The world, to set its screen before Start.
    Engine::World& World() { return *_world; }
    // Set before Start. Without a bot or a replay, live input makes a player: the run then has no
    // time limit on a level.
    void SetLiveInput(LiveInput input) { _liveInput = std::move(input); }
    void SetDraw(Draw draw) { _draw = std::move(draw); }
    // The bot or a recording plays, so live pointer input has no place.
    bool PlaysItself() const { return _options.bot || !_options.replayFile.empty(); }

    // Makes sure that the files the run writes spare what it reads and keeps and that the
    // recording and the screenshot can be written at the end (CheckOutputFiles), reads the
    // replay, opens the trace file and loads the game scene. False, with the reason in one line
    // of `errors`, when a file cannot be read or written.
    bool Start();
    // Runs one frame; says whether the run goes on. The frame lasts `frameTime`, the runner's own
    // step, unless a replay recorded the length of this frame: then that, so the replay runs
    // the frames it was recorded in.
    bool RunFrame(float frameTime);
    int FramesRun() const { return _framesRun; }
    // Writes the recording, closes the trace and writes the summary: a line more when saves
    // failed, and one line of `errors` for each file that could not be written. Called once, after
    // the last frame.
    RunSummary Finish();

private:
    bool LevelsDone() const;
    bool ReplayDone();
    bool LevelStuck();
    bool OpenTrace();
    void WriteTraceLine(const std::string& line);
    bool CloseTrace();
    // Keeps the first of RunFailed and UsageOrFileError; ProgressNotSaved only if all else went well.
    void Fail(ExitCode code);

    Options _options;
    std::ostream& _out;
    std::ostream& _errors;
    std::ofstream _trace;
    int _traceErrno = 0;  // why the trace first failed to take a line
    std::optional<Engine::ScriptedTouches> _replay;
    std::optional<Engine::FrameTimePlayer> _replayFrames;
    LiveInput _liveInput;
    Draw _draw;
    // The recorder and the report watch the world, so they go before it.
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Engine::TouchRecorder> _recorder;
    std::unique_ptr<LevelReport> _report;
    std::unique_ptr<Game::GameTrace> _traceWriter;
    SwipeBot _bot;
    std::optional<BalanceBot> _balanceBot;  // the bot of a replayed balance run
    EconomyBot _economyBot;  // the shop's and the result screen's taps, with the economy on
    ShowcaseBot _showcaseBot;  // the bot of a showcase

    int _framesRun = 0;
    ExitCode _exitCode = Success;
    double _levelStart = 0.0;
    std::size_t _levelsSeen = 0;
    // Without a limit, a replay runs until the level of its last touch has ended.
    std::optional<std::size_t> _levelsAtScriptEnd;
    // When a replayed showcase's last touch was played.
    std::optional<double> _scriptEndTime;
};

}  // namespace App

#include "App/GameSession.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Input/TouchRecorder.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"

namespace App {

namespace {

// A level that runs this long while nobody plays live is stuck; the run stops rather than spin
// forever.
constexpr double LevelTimeLimit = 900.0;

}  // namespace

GameSession::GameSession(const Options& options, std::ostream& out, std::ostream& errors)
    : _options(options), _out(out), _errors(errors), _bot(options.seed) {
    _world = std::make_unique<Engine::World>();
    _world->SeedRandom(options.seed);
}

GameSession::~GameSession() {
    _report.reset();
    _traceWriter.reset();
    _recorder.reset();
    _world.reset();
}

bool GameSession::Start() {
    // The replay first: a run refused for its replay leaves an earlier trace file alone.
    if (!_options.replayFile.empty()) {
        const std::optional<std::string> text = Engine::ReadTextFile(_options.replayFile);
        if (!text) {
            _errors << "Cannot read the replay file " << _options.replayFile << "\n";
            return false;
        }
        std::string error;
        _replay = Engine::ScriptedTouches::FromJsonLines(*text, &error);
        if (!_replay) {
            _errors << _options.replayFile << ": " << error << "\n";
            return false;
        }
    }
    if (!_options.traceFile.empty()) {
        _trace.open(_options.traceFile, std::ios::trunc);
        if (!_trace) {
            _errors << "Cannot write the trace file " << _options.traceFile << "\n";
            return false;
        }
        _traceWriter = std::make_unique<Game::GameTrace>(*_world, [this](const std::string& line) { _trace << line << '\n'; });
    }

    if (!_options.recordFile.empty()) _recorder = std::make_unique<Engine::TouchRecorder>(_world->Input());
    _report = std::make_unique<LevelReport>(*_world, [this](const LevelResult& r) {
        _out << fmt::format("level {}: kills {}, through {}, stars {}, {:.2f} s\n", r.levelIndex + 1, r.kills,
                            r.through, r.stars, r.seconds)
             << std::flush;
    });
    Game::GameScene::Register(*_world);
    Engine::SceneManager::Of(*_world).LoadScene(Game::GameScene::BuildIndex);
    return true;
}

bool GameSession::RunFrame(float frameTime) {
    Engine::World& world = *_world;
    world.BeginFrame(frameTime);
    // The frame's input: the window's events, a recording or the bot.
    if (_liveInput) _liveInput(world);
    if (_replay) _replay->Feed(world.Input(), world.GetClock().UnscaledTimeSinceStart());
    if (_options.bot) _bot.Step(world);
    world.Update();
    if (_draw) _draw(world);
    world.EndFrame();
    ++_framesRun;
    if (_report->Results().size() != _levelsSeen) {
        _levelsSeen = _report->Results().size();
        _levelStart = _world->GetClock().TimeSinceStart();
    }
    if (LevelsDone() || ReplayDone()) return false;
    if (LevelStuck()) {
        _errors << "A level ran for " << LevelTimeLimit << " seconds without ending; stopping\n";
        _exitCode = 1;
        return false;
    }
    return _options.frames == 0 || _framesRun < _options.frames;
}

bool GameSession::LevelsDone() const {
    // A level counts as played once the next one has been loaded after it.
    return _options.levels > 0 && static_cast<int>(_levelsSeen) >= _options.levels &&
           Engine::SceneManager::Of(*_world).LoadCount() > _options.levels;
}

bool GameSession::ReplayDone() {
    if (_options.frames != 0 || _options.levels != 0 || !_replay || !_replay->Finished()) return false;
    if (!_levelsAtScriptEnd) _levelsAtScriptEnd = _levelsSeen;
    return _levelsSeen > *_levelsAtScriptEnd && Engine::SceneManager::Of(*_world).LoadCount() > static_cast<int>(_levelsSeen);
}

bool GameSession::LevelStuck() {
    // A player at the window may take as long as they like.
    if (_liveInput && !PlaysItself()) return false;
    return _world->GetClock().TimeSinceStart() - _levelStart > LevelTimeLimit;
}

RunSummary GameSession::Finish() {
    RunSummary summary;
    summary.exitCode = _exitCode;
    if (_recorder && !Engine::WriteTextFileAtomically(_options.recordFile, _recorder->ToScript().ToJsonLines())) {
        _errors << "Cannot write the recording " << _options.recordFile << "\n";
        summary.exitCode = 1;
    }
    summary.levelsCompleted = static_cast<int>(_levelsSeen);
    summary.frames = _world->GetClock().FrameCount();
    summary.simulatedSeconds = _world->GetClock().TimeSinceStart();
    _out << fmt::format("simulated {:.2f} s in {} frames, {} levels completed\n", summary.simulatedSeconds,
                        summary.frames, summary.levelsCompleted);
    return summary;
}

}  // namespace App

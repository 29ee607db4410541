#include "App/GameSession.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "App/OutputFiles.h"
#include "App/SdkSetup.h"
#include "App/Showcases/Showcase.h"
#include "Engine/Core/World.h"
#include "Engine/Input/TouchRecorder.h"
#include "Engine/Particles/ParticleSimulation.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Data/GameParameter.h"
#include "Game/Data/ProgressStore.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"

namespace App {

namespace {

// A level that runs this long while nobody plays live is stuck; the run stops rather than spin
// forever. Counted in the run's own (unscaled) seconds: a dialog that stops game time, and is
// never answered, stops the game clock too.
constexpr double LevelTimeLimit = 900.0;
// A recording of hours of play is a few megabytes; a file far larger is not one of ours.
constexpr std::size_t LargestRecording = std::size_t{256} << 20;
// How long a replayed showcase runs on after its last touch, in seconds.
constexpr double ShowcaseReplayTail = 3.0;

std::string ErrnoText(int error) { return error != 0 ? std::string(": ") + std::strerror(error) : std::string(); }

std::string FailedSavesLine(int failed) {
    return fmt::format("{} {} of the progress failed; progress since the last good save is not on disk\n", failed,
                       failed == 1 ? "save" : "saves");
}

}  // namespace

GameSession::GameSession(const Options& options, std::ostream& out, std::ostream& errors)
    : _options(options),
      _out(out),
      _errors(errors),
      _bot(options.seed),
      _economyBot(options.seed),
      _showcaseBot(options.seed) {
    _world = std::make_unique<Engine::World>();
    _world->SeedRandom(options.seed);
    if (!options.Repeatable()) _world->FrameworkRandom().Seed(Engine::Random::EntropySeed());
    if (!options.dataDir.empty()) _world->SetDataFolder(options.dataDir);
    if (!options.assetsDir.empty()) _world->SetAssetsFolder(options.assetsDir);
    GiveSdks(*_world, options);
    if (options.design) options.design->CopyTo(*_world);
    if (options.replayRun) _balanceBot.emplace(options.replayRun->skill, options.replayRun->seed);
}

GameSession::~GameSession() {
    _report.reset();
    _traceWriter.reset();
    _recorder.reset();
    _world.reset();
}

bool GameSession::Start() {
    // Nothing is opened before every file the run writes is known to spare what it reads and
    // keeps. Then the replay: a run refused for its replay leaves an earlier trace file alone.
    if (!CheckOutputFiles(_options, _errors)) return false;
    if (!_options.replayFile.empty()) {
        const std::optional<std::string> text = Engine::ReadTextFile(_options.replayFile, LargestRecording);
        if (!text) {
            _errors << "Cannot read the replay file " << _options.replayFile << "\n";
            return false;
        }
        std::string error;
        const std::optional<Engine::TouchRecording> recording = Engine::TouchRecording::FromJsonLines(*text, &error);
        if (!recording) {
            _errors << _options.replayFile << ": " << error << "\n";
            return false;
        }
        _replay.emplace(*recording);
        _replayFrames.emplace(recording->frameTimes);
    }
    if (!_options.traceFile.empty() && !OpenTrace()) return false;

    const Engine::Screen& screen = _world->GetScreen();
    if (!_options.recordFile.empty()) {
        _recorder = std::make_unique<Engine::TouchRecorder>(_world->Input());
        _recorder->SetScreen({screen.Width(), screen.Height()});
    }
    _report = std::make_unique<LevelReport>(*_world, [this](const LevelResult& r) {
        // Counted from 1, past the largest index too.
        _out << fmt::format("level {}: kills {}, through {}, stars {}, {:.2f} s\n", std::int64_t{r.levelIndex} + 1,
                            r.kills, r.through, r.stars, r.seconds)
             << std::flush;
    });
    // A showcase's scene takes the game scene's build index, so whatever loads "the next level"
    // plays the showcase again.
    if (const Showcases::Showcase* showcase = Showcases::Find(_options.showcase)) {
        Engine::SceneManager::Of(*_world).Register(Game::GameScene::BuildIndex,
                                                   "Showcase " + std::string(showcase->name), showcase->build);
    } else {
        // A balance run is played without the framework; so is its replay.
        Game::GameScene::Register(*_world,
                                  _options.replayRun ? Game::GameScene::Framework::Left : Game::GameScene::Framework::Included,
                                  _options.economy ? Game::GameScene::Economy::On : Game::GameScene::Economy::Off);
        if (_options.startLevel > 0) Game::Data::ProgressStore::Of(*_world).StartAtLevel(_options.startLevel - 1);
    }
    // Nobody sees the particles of a run that is not drawn.
    Engine::ParticleSimulation::Of(*_world).SetDrawn(static_cast<bool>(_draw));
    Engine::SceneManager::Of(*_world).LoadScene(Game::GameScene::BuildIndex);
    return true;
}

bool GameSession::OpenTrace() {
    errno = 0;
    _trace.open(_options.traceFile, std::ios::trunc);
    if (!_trace) {
        _errors << "Cannot write the trace file " << _options.traceFile << ErrnoText(errno) << "\n";
        return false;
    }
    _traceWriter = std::make_unique<Game::GameTrace>(*_world, [this](const std::string& line) { WriteTraceLine(line); });
    return true;
}

void GameSession::WriteTraceLine(const std::string& line) {
    // The stream fails for good at its first lost write (a full disk); its reason is kept for the
    // end of the run. Each line goes out whole as it happens, so a console (the browser's) shows
    // the game as it plays and a run that is killed leaves its trace up to then.
    errno = 0;
    _trace << line << '\n' << std::flush;
    if (!_trace && _traceErrno == 0) _traceErrno = errno;
}

bool GameSession::CloseTrace() {
    _traceWriter.reset();
    errno = 0;
    _trace.close();  // flushes: a write that fails only now shows here
    if (_trace) return true;
    _errors << "Cannot write the trace file " << _options.traceFile << ErrnoText(_traceErrno != 0 ? _traceErrno : errno)
            << "; the trace is incomplete\n";
    return false;
}

void GameSession::Fail(ExitCode code) {
    if (_exitCode == Success || (_exitCode == ProgressNotSaved && code != ProgressNotSaved)) _exitCode = code;
}

bool GameSession::RunFrame(float frameTime) {
    Engine::World& world = *_world;
    if (_replayFrames) frameTime = _replayFrames->Next().value_or(frameTime);
    world.BeginFrame(frameTime);
    if (_recorder) _recorder->RecordFrame(world.GetClock().UnscaledDeltaTime());
    // The frame's input: the window's events, a recording or the bot.
    if (_liveInput) _liveInput(world);
    if (_replay) {
        const Engine::Screen& screen = world.GetScreen();
        _replay->Feed(world.Input(), world.GetClock().UnscaledTimeSinceStart(), {screen.Width(), screen.Height()});
    }
    if (_options.bot) {
        if (_balanceBot) {
            _balanceBot->Step(world);
        } else if (_options.showcase.empty()) {
            if (!_options.economy || !_economyBot.Step(world)) _bot.Step(world);
        } else {
            _showcaseBot.Step(world);
        }
    }
    world.Update();
    if (_draw) _draw(world);
    world.EndFrame();
    ++_framesRun;
    if (_report->Results().size() != _levelsSeen) {
        _levelsSeen = _report->Results().size();
        _levelStart = _world->GetClock().UnscaledTimeSinceStart();
    }
    if (LevelsDone() || ReplayDone()) return false;
    if (LevelStuck()) {
        _errors << "A level ran for " << LevelTimeLimit << " seconds without ending; stopping\n";
        Fail(RunFailed);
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
    // A showcase has no level to finish: it runs on for a moment after the last touch, so what
    // that touch started is seen.
    if (!_options.showcase.empty()) {
        if (!_scriptEndTime) _scriptEndTime = _world->GetClock().UnscaledTimeSinceStart();
        return _world->GetClock().UnscaledTimeSinceStart() - *_scriptEndTime >= ShowcaseReplayTail;
    }
    if (!_levelsAtScriptEnd) _levelsAtScriptEnd = _levelsSeen;
    return _levelsSeen > *_levelsAtScriptEnd && Engine::SceneManager::Of(*_world).LoadCount() > static_cast<int>(_levelsSeen);
}

bool GameSession::LevelStuck() {
    // A player at the window may take as long as they like; a showcase has no level to end.
    if ((_liveInput && !PlaysItself()) || !_options.showcase.empty()) return false;
    return _world->GetClock().UnscaledTimeSinceStart() - _levelStart > LevelTimeLimit;
}

RunSummary GameSession::Finish() {
    if (_recorder && !Engine::WriteTextFileAtomically(_options.recordFile, _recorder->Recording().ToJsonLines())) {
        _errors << "Cannot write the recording " << _options.recordFile << " (see the log)\n";
        Fail(UsageOrFileError);
    }
    if (_trace.is_open() && !CloseTrace()) Fail(UsageOrFileError);

    RunSummary summary;
    summary.levelsCompleted = static_cast<int>(_levelsSeen);
    summary.frames = _world->GetClock().FrameCount();
    summary.simulatedSeconds = _world->GetClock().TimeSinceStart();
    summary.failedSaves = Game::Data::ProgressStore::Of(*_world).FailedSaves();
    if (_options.showcase.empty()) {
        _out << fmt::format("simulated {:.2f} s in {} frames, {} levels completed\n", summary.simulatedSeconds,
                            summary.frames, summary.levelsCompleted);
    } else {
        _out << fmt::format("showcase {}: simulated {:.2f} s in {} frames\n", _options.showcase,
                            summary.simulatedSeconds, summary.frames);
    }
    if (summary.failedSaves > 0) {
        _out << FailedSavesLine(summary.failedSaves);
        Fail(ProgressNotSaved);
    }
    summary.exitCode = _exitCode;
    return summary;
}

}  // namespace App

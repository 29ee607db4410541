#include "App/HeadlessRun.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "App/LevelReport.h"
#include "App/SwipeBot.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Input/ScriptedTouches.h"
#include "Engine/Input/TouchRecorder.h"
#include "Engine/Storage/FileIO.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameTrace.h"

namespace App {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// A level that runs this long is stuck; the run stops rather than spin forever.
constexpr double LevelTimeLimit = 900.0;

std::optional<Engine::ScriptedTouches> LoadReplay(const std::string& file) {
    std::optional<std::string> text = Engine::ReadTextFile(file);
    if (!text) {
        std::cerr << "Cannot read the replay file " << file << "\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<Engine::ScriptedTouches> touches = Engine::ScriptedTouches::FromJsonLines(*text, &error);
    if (!touches) std::cerr << file << ": " << error << "\n";
    return touches;
}

}  // namespace

RunSummary RunHeadless(const Options& options, std::ostream& out) {
    Engine::Random::Seed(options.seed);

    std::ofstream trace;
    if (!options.traceFile.empty()) {
        trace.open(options.traceFile, std::ios::trunc);
        if (!trace) {
            std::cerr << "Cannot write the trace file " << options.traceFile << "\n";
            return RunSummary{2};
        }
        Game::GameTrace::SetSink([&trace](const std::string& line) { trace << line << '\n'; });
    }

    std::optional<Engine::ScriptedTouches> replay;
    if (!options.replayFile.empty()) {
        replay = LoadReplay(options.replayFile);
        if (!replay) return RunSummary{2};
    }

    RunSummary summary;
    {
        Engine::World world;
        std::unique_ptr<Engine::TouchRecorder> recorder;
        if (!options.recordFile.empty()) recorder = std::make_unique<Engine::TouchRecorder>(world.Input());

        SwipeBot bot(options.seed);
        world.SetEventPump([&](Engine::InputSystem& input) {
            if (replay) replay->Feed(input, world.GetClock().UnscaledTimeSinceStart());
            if (options.bot) bot.Step(input);
        });

        LevelReport report(world, [&](const LevelResult& r) {
            out << fmt::format("level {}: kills {}, through {}, stars {}, {:.2f} s\n", r.levelIndex + 1, r.kills,
                               r.through, r.stars, r.seconds)
                << std::flush;
        });

        Game::GameScene::Register(world);
        world.Scenes().LoadScene(world, Game::GameScene::BuildIndex);

        double levelStart = 0.0;
        std::size_t levelsSeen = 0;
        // Without a limit, a replay runs until the level of its last touch has ended.
        std::optional<std::size_t> levelsAtScriptEnd;
        for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
            world.RunFrame(FrameTime);
            if (report.Results().size() != levelsSeen) {
                levelsSeen = report.Results().size();
                levelStart = world.GetClock().TimeSinceStart();
            }
            // A level counts as played once the next one has been loaded after it.
            const bool levelsDone = options.levels > 0 && static_cast<int>(levelsSeen) >= options.levels &&
                                    world.Scenes().LoadCount() > options.levels;
            if (levelsDone) break;
            if (options.frames == 0 && options.levels == 0 && replay && replay->Finished()) {
                if (!levelsAtScriptEnd) levelsAtScriptEnd = levelsSeen;
                if (levelsSeen > *levelsAtScriptEnd &&
                    world.Scenes().LoadCount() > static_cast<int>(levelsSeen)) {
                    break;
                }
            }
            if (world.GetClock().TimeSinceStart() - levelStart > LevelTimeLimit) {
                std::cerr << "A level ran for " << LevelTimeLimit << " simulated seconds without ending; stopping\n";
                summary.exitCode = 1;
                break;
            }
        }

        if (recorder) {
            if (!Engine::WriteTextFileAtomically(options.recordFile, recorder->ToScript().ToJsonLines())) summary.exitCode = 1;
        }
        summary.levelsCompleted = static_cast<int>(levelsSeen);
        summary.frames = world.GetClock().FrameCount();
        summary.simulatedSeconds = world.GetClock().TimeSinceStart();
        out << fmt::format("simulated {:.2f} s in {} frames, {} levels completed\n", summary.simulatedSeconds,
                           summary.frames, summary.levelsCompleted);
    }
    Game::GameTrace::SetSink(nullptr);
    return summary;
}

}  // namespace App

// The game in a browser tab. The page's query parameters are its command line, the browser's
// animation frames its loop: a tab may never block, so each frame returns to the browser.
#include <emscripten.h>

#include <array>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/ExitCode.h"
#include "App/QueryArguments.h"
#include "App/RunDataFolder.h"
#include "App/SdkSetup.h"
#include "App/WindowedRun.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Game/Data/GameParameter.h"

namespace {

// Packed with the page (App/Web/WebTarget.cmake).
constexpr const char* AssetsFolder = "/Assets";
// Kept in the browser's IndexedDB (Engine/Storage/Web/DataFolder.js).
constexpr const char* PlayerDataFolder = "/data";
// On the fixed clock, the share of a display frame (at 60 Hz) that runs game frames; the rest is
// the browser's, so the page stays responsive.
constexpr double FixedClockBudgetMs = 10.0;

// A test reads how the run ended.
EM_JS(void, RunEnded, (int exitCode), { Module.runExitCode = exitCode; });
// The page hides its loading bar, and a test reads when the first picture was there.
EM_JS(void, FirstFrameShown, (), {
    Module.firstFrameTime = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// The world's screen, for the page's tests: pixel size, density and safe area (pixels, origin
// at the bottom left).
EM_JS(void, ReportScreen, (int width, int height, float dpi, int x, int y, int safeWidth, int safeHeight), {
    Module.screen = {width: width, height: height, dpi: dpi, safeArea: {x: x, y: y, width: safeWidth, height: safeHeight}};
});
// The app's going to the background and back as the world's components heard it, in order.
EM_JS(void, ReportPause, (int paused), {
    (Module.applicationPauses = Module.applicationPauses || []).push(paused ? 'pause' : 'resume');
});

// Tells the page what the world sees: its screen when it changes, and every pause and resume.
class PageReport : public Engine::Component {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PageReport>(*this); }

protected:
    void OnUpdate() override {
        const Engine::Screen& screen = GetWorld().GetScreen();
        const Engine::Screen::SafeArea& safe = screen.GetSafeArea();
        const std::array<float, 7> now = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height()),
                                          screen.Dpi(), static_cast<float>(safe.x), static_cast<float>(safe.y),
                                          static_cast<float>(safe.width), static_cast<float>(safe.height)};
        if (now == _reported) return;
        _reported = now;
        ReportScreen(screen.Width(), screen.Height(), screen.Dpi(), safe.x, safe.y, safe.width, safe.height);
    }
    void OnApplicationPause(bool paused) override { ReportPause(paused ? 1 : 0); }

private:
    std::array<float, 7> _reported{};
};

// What lives from the start to the end of the run: the loop's argument.
struct WebRun {
    App::Options options;
    std::unique_ptr<App::RunDataFolder> dataFolder;
    std::unique_ptr<App::WindowedGame> game;
    bool shown = false;
};

// The fixed clock's frames: as many as fit in the budget, the last one drawn.
bool FixedClockFrames(App::WindowedGame& game) {
    const double until = emscripten_get_now() + FixedClockBudgetMs;
    while (emscripten_get_now() < until) {
        if (!game.Step(false)) return false;
    }
    return game.Step(true);
}

void Frame(void* argument) {
    auto* run = static_cast<WebRun*>(argument);
    const bool goesOn = run->options.fixedClock ? FixedClockFrames(*run->game) : run->game->Step();
    if (!run->shown) {
        run->shown = true;
        FirstFrameShown();
    }
    if (goesOn) return;
    emscripten_cancel_main_loop();
    const App::RunSummary summary = run->game->Finish();
    RunEnded(summary.exitCode);
    delete run;
}

}  // namespace

int main() {
    const std::vector<std::string> arguments =
        App::QueryArguments(emscripten_run_script_string("location.search"), AssetsFolder, PlayerDataFolder);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    App::ParsedCommandLine parsed =
        App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), std::cout, std::cerr);
    if (parsed.exitCode) return *parsed.exitCode;

    auto run = std::make_unique<WebRun>();
    run->options = parsed.options;
    App::Options& options = run->options;
    // The bot, a replay and a picture play in a folder of their own unless the page gives them the
    // player's (save=1); a player's progress stays.
    if (!App::RunDataFolder::WantsTemporaryFolder(options)) options.dataDir = PlayerDataFolder;
    Engine::Log::SetMinimumConsoleLevel(options.verbose ? Engine::LogType::Message : Engine::LogType::Warning);
    run->dataFolder = std::make_unique<App::RunDataFolder>(options, std::cerr);
    if (!run->dataFolder->Ok()) return App::UsageOrFileError;
    if (run->dataFolder->Temporary()) options.dataDir = run->dataFolder->Temporary()->string();
    options.assetsDir = AssetsFolder;
    std::string error;
    std::optional<Sdk::SdkConfig> sdks;
    options.design = Game::Data::GameParameter::Load(options.RunAssets(), &error);
    if (options.design) sdks = App::LoadSdkConfig(options, &error);
    if (!sdks) {
        std::cerr << "Cannot start: " << error << "\n";
        return App::UsageOrFileError;
    }
    options.sdkConfig = *sdks;

    // Frames faster than real time are silent, as natively.
    run->game = std::make_unique<App::WindowedGame>(
        options, std::cout, std::cerr, options.fixedClock ? nullptr : std::make_unique<Engine::AudioSystem>());
    run->game->LeavePacingToDisplay();
    if (!run->game->Start()) {
        const App::RunSummary summary = run->game->Finish();
        return summary.exitCode;
    }
    Engine::World& world = run->game->World();
    Engine::GameObject* report = world.CreateObject("PageReport");
    report->AddComponent<PageReport>();
    world.KeepAcrossSceneLoads(report);
    // The loop owns the run from here; main returns and the browser calls a frame at each of its
    // animation frames.
    emscripten_set_main_loop_arg(Frame, run.release(), 0, false);
    return App::Success;
}

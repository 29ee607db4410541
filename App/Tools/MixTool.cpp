// brackwall_mix: measures the game's mix as a player hears it. It plays a level with the bot in
// real time into SDL's disk audio driver (SDL_AUDIODRIVER=disk) three times with the same seed,
// so the play is the same each time: the whole mix, the music alone and the effects alone. It
// prints the whole mix's peak and its clipped samples, the loudness (RMS) of the music and of the
// effects over the busy part of the level, and how long the music runs before it repeats.
//
//     build/brackwall_mix                 # level 30, about three minutes
//     build/brackwall_mix --level 5 --seconds 20

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "App/ExitCode.h"
#include "App/GameSession.h"
#include "App/RunDataFolder.h"
#include "App/SdkSetup.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/DiskCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Framework/Sound/PrototypeAudioManager.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameSounds.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 1.0f / 60.0f;
// The busy part of a level: from a few seconds in, when the first enemies are in range, to a
// little before its end, when the shooting stops and the closing tune plays.
constexpr double BusyFrom = 4.0;
constexpr double BusyBeforeEnd = 1.5;

enum class Solo { Everything, Music, Effects };

struct Pass {
    Engine::DiskCapture capture;
    double playStart = 0.0;  // seconds into the capture when the level began
    double playEnd = 0.0;    // and when it ended
};

// Silences the sounds the pass leaves out, in the audio manager of each new scene before its
// level starts (and so before it plays anything).
void ApplySolo(Engine::World& world, Solo solo, Game::PrototypeAudioManager*& patched) {
    auto* manager = dynamic_cast<Game::PrototypeAudioManager*>(world.Services().Resolve<Game::IAudioManager>());
    if (solo == Solo::Everything || manager == nullptr || manager == patched) return;
    for (Game::SoundData& sound : manager->sounds) {
        const bool music = sound.name == Game::GameSounds::Music;
        if (music != (solo == Solo::Music)) sound.volume = 0.0f;
    }
    patched = manager;
}

std::optional<Pass> Capture(const App::Options& options, Solo solo, double seconds, const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Pass pass;
    Engine::AudioChunk::DeviceFormat format;
    {
        std::ostringstream lines;
        App::GameSession session(options, lines, std::cerr);
        Engine::World& world = session.World();
        const Clock::time_point opened = Clock::now();
        auto audio = std::make_unique<Engine::AudioSystem>();
        if (!audio->IsAvailable()) {
            std::cerr << "brackwall_mix: SDL's disk audio driver did not open\n";
            return std::nullopt;
        }
        format = audio->Format();
        world.AddSystem(std::move(audio));
        if (!session.Start()) return std::nullopt;
        Game::PrototypeAudioManager* patched = nullptr;
        ApplySolo(world, solo, patched);
        const auto since = [opened] { return std::chrono::duration<double>(Clock::now() - opened).count(); };
        pass.playStart = since();
        Clock::time_point next = Clock::now();
        while (session.RunFrame(FrameTime) && since() - pass.playStart < seconds) {
            ApplySolo(world, solo, patched);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        pass.playEnd = since();
        session.Finish();
    }
    std::optional<Engine::DiskCapture> capture = Engine::DiskCapture::Read(file, format);
    if (!capture) {
        std::cerr << "brackwall_mix: cannot read the capture " << file << "\n";
        return std::nullopt;
    }
    pass.capture = std::move(*capture);
    return pass;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"brackwall_mix - play a level with the bot into SDL's disk audio driver and measure the mix."};
    int level = 30;
    double seconds = 120.0;
    std::uint32_t seed = 1;
    cli.add_option("--level", level, "The level to play, from 1 (default 30)")->check(CLI::Range(1, 1000000));
    cli.add_option("--seconds", seconds, "Stop each pass after this long if the level has not ended (default 120)")
        ->check(CLI::Range(5.0, 3600.0));
    cli.add_option("--seed", seed, "Seed of the bot and the game (default 1)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return cli.exit(error, std::cout, std::cerr);
        std::cerr << "brackwall_mix: " << error.what() << " (brackwall_mix --help says how to call it)\n";
        return App::UsageOrFileError;
    }

    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Error);
    App::Options options;
    options.headless = true;  // no window: the loop below paces the frames in real time
    options.bot = true;
    options.levels = 1;
    options.startLevel = level;
    options.seed = seed;
    const App::RunDataFolder dataFolder(options, std::cerr);
    if (!dataFolder.Ok() || !dataFolder.Temporary()) return App::UsageOrFileError;
    options.dataDir = dataFolder.Temporary()->string();
#ifdef BRACKWALL_SOURCE_ASSETS
    if (std::getenv("BRACKWALL_ASSETS_DIR") == nullptr) options.assetsDir = BRACKWALL_SOURCE_ASSETS;
#endif
    std::string error;
    std::optional<Sdk::SdkConfig> sdks;
    options.design = Game::Data::GameParameter::Load(options.RunAssets(), &error);
    if (!options.design || !(sdks = App::LoadSdkConfig(options, &error))) {
        std::cerr << "brackwall_mix: cannot start: " << error << "\n";
        return App::UsageOrFileError;
    }
    options.sdkConfig = *sdks;

    const std::filesystem::path folder = *dataFolder.Temporary();
    std::optional<Pass> passes[3];
    const char* names[3] = {"whole mix", "music alone", "effects alone"};
    for (int i = 0; i < 3; ++i) {
        std::cout << fmt::format("level {}, {}: playing...", level, names[i]) << std::flush;
        // A fresh progress each time, so every pass plays the same level from the same start.
        std::filesystem::remove_all(folder / "SaveData");
        passes[i] = Capture(options, static_cast<Solo>(i), seconds, folder / fmt::format("mix-{}.raw", i));
        if (!passes[i]) return App::RunFailed;
        std::cout << fmt::format(" {:.1f} s\n", passes[i]->playEnd - passes[i]->playStart);
    }

    const Pass& whole = *passes[0];
    const auto busy = [](const Pass& pass, const Engine::DiskCapture& capture) {
        return capture.RmsDbfs(pass.playStart + BusyFrom, pass.playEnd - BusyBeforeEnd);
    };
    const double music = busy(*passes[1], passes[1]->capture);
    const double effects = busy(*passes[2], passes[2]->capture);
    const auto& clip = Game::GameSounds::Clips().at(Game::GameSounds::Music);
    std::cout << fmt::format("peak of the whole mix: {:.2f} dBFS, {} samples at full scale\n",
                             whole.capture.PeakDbfs(), whole.capture.fullScaleSamples)
              << fmt::format("loudness in busy play (RMS): whole mix {:.1f} dBFS, music {:.1f} dBFS, effects {:.1f} dBFS; "
                             "music {:.1f} dB under the effects\n",
                             busy(whole, whole.capture), music, effects, effects - music)
              << fmt::format("music before it repeats: {:.1f} s\n", clip->Length());
    return App::Success;
}

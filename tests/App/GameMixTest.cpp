#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/DiskCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Framework/Sound/IAudioManager.h"
#include "Game/Data/GameParameter.h"
#include "Game/Flow/GameScene.h"
#include "Framework/Sound/SoundData.h"
#include "Game/Flow/GameSounds.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float Frame = 1.0f / 60.0f;
// The shot's band: its falling tone runs from 1100 Hz down to 340 Hz.
constexpr double BandLow = 300.0;
constexpr double BandHigh = 1200.0;
// Energies are compared over windows of this length (seconds).
constexpr double Window = 0.02;

// A second-order section of the audio cookbook, for the band's two edges.
class Biquad {
public:
    static Biquad HighPass(double frequency, double sampleRate) { return Make(frequency, sampleRate, true); }
    static Biquad LowPass(double frequency, double sampleRate) { return Make(frequency, sampleRate, false); }

    double Step(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    static Biquad Make(double frequency, double sampleRate, bool high) {
        const double w = 2.0 * M_PI * frequency / sampleRate;
        const double alpha = std::sin(w) / (2.0 * M_SQRT1_2);  // Q = 1/sqrt(2): Butterworth
        const double c = std::cos(w);
        Biquad q;
        const double a0 = 1.0 + alpha;
        q._b0 = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
        q._b1 = (high ? -(1.0 + c) : (1.0 - c)) / a0;
        q._b2 = q._b0;
        q._a1 = -2.0 * c / a0;
        q._a2 = (1.0 - alpha) / a0;
        return q;
    }

    double _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// The energy of a mono signal in the band, per window.
std::vector<double> BandEnergies(const std::vector<double>& signal, double sampleRate) {
    Biquad high1 = Biquad::HighPass(BandLow, sampleRate), high2 = Biquad::HighPass(BandLow, sampleRate);
    Biquad low1 = Biquad::LowPass(BandHigh, sampleRate), low2 = Biquad::LowPass(BandHigh, sampleRate);
    const auto size = static_cast<std::size_t>(Window * sampleRate);
    std::vector<double> energies;
    double sum = 0.0;
    std::size_t inWindow = 0;
    for (double x : signal) {
        const double y = low2.Step(low1.Step(high2.Step(high1.Step(x))));
        sum += y * y;
        if (++inWindow == size) {
            energies.push_back(sum / static_cast<double>(size));
            sum = 0.0;
            inWindow = 0;
        }
    }
    return energies;
}

double Decibels(double ratio) { return 10.0 * std::log10(ratio); }

// The capture of SDL's disk driver, mixed to mono.
std::vector<double> Mono(const Engine::DiskCapture& capture) {
    std::vector<double> mono;
    const auto channels = static_cast<std::size_t>(capture.channels);
    mono.reserve(capture.samples.size() / channels);
    for (std::size_t i = 0; i + channels <= capture.samples.size(); i += channels) {
        double sum = 0.0;
        for (std::size_t c = 0; c < channels; ++c) sum += capture.samples[i + c];
        mono.push_back(sum / static_cast<double>(channels));
    }
    return mono;
}

// A level of the game, with its music, played in real time into SDL's disk driver; the tests
// play the game's sounds through the scene's audio manager at moments of their choosing.
class GameMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.Set("SDL_AUDIODRIVER", "disk");
        environment.Set("SDL_DISKAUDIOFILE", (data.Path() / "mix.raw").string());
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
        // The sounds are made before the device opens, so a slow build spends no capture time on
        // synthesising the music and the test's clock keeps step with the capture's.
        Game::GameSounds::Clips();
    }

    // Plays `seconds` of the level; each frame, `play` gets the audio manager and the seconds
    // since the device opened. The capture, or nothing when the device or the scene failed.
    std::optional<Engine::DiskCapture> Capture(double seconds,
                                               const std::function<void(Game::IAudioManager&, double)>& play) {
        Engine::AudioChunk::DeviceFormat format;
        {
            Engine::World world;
            const Clock::time_point opened = Clock::now();
            auto* audio = world.AddSystem(std::make_unique<Engine::AudioSystem>());
            if (!audio->IsAvailable()) return std::nullopt;
            format = audio->Format();
            Game::GameScene::Register(world, Game::GameScene::Framework::Left);
            Engine::SceneManager::Of(world).LoadScene(Game::GameScene::BuildIndex);
            Clock::time_point next = Clock::now();
            for (;;) {
                const double now = std::chrono::duration<double>(Clock::now() - opened).count();
                if (now >= seconds) break;
                world.RunFrame(Frame);
                auto* manager = world.Services().Resolve<Game::IAudioManager>();
                if (!manager) return std::nullopt;
                play(*manager, now);
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        }
        return Engine::DiskCapture::Read(data.Path() / "mix.raw", format);
    }

    Testing::TempDataDirectory data;
    Testing::ScopedEnvironment environment;
};

TEST_F(GameMixTest, EveryGameSoundAtOnceOverTheMusicNeverReachesFullScale) {
    // All five effects started together, three times over, each time on top of the last.
    int rounds = 0;
    const std::optional<Engine::DiskCapture> capture = Capture(2.2, [&rounds](Game::IAudioManager& audio, double now) {
        if (rounds >= 3 || now < 0.8 + 0.15 * rounds) return;
        for (const char* name : {Game::GameSounds::Shoot, Game::GameSounds::Hit, Game::GameSounds::Kill,
                                 Game::GameSounds::Through, Game::GameSounds::LevelComplete}) {
            audio.Play(name);
        }
        ++rounds;
    });
    ASSERT_TRUE(capture) << "SDL's disk driver did not open, or the scene has no audio manager";
    ASSERT_EQ(rounds, 3);
    EXPECT_GT(capture->PeakDbfs(), -6.0) << "the pile-up is loud";
    EXPECT_EQ(capture->fullScaleSamples, 0u);
    EXPECT_LE(capture->PeakDbfs(), -1.0 + 1e-4);
}

TEST_F(GameMixTest, EveryShotStandsAtLeastThreeDecibelsAboveTheLoudestMusicInItsBand) {
#ifdef __SANITIZE_ADDRESS__
    // The windows below are placed by the wall clock the shots are fired on; a sanitizer build's
    // frames fall behind the sound device's, and a shot lands in the music's window.
    GTEST_SKIP() << "needs the game's frames in real time, which a sanitizer build does not keep";
#endif
    constexpr double MusicAlone = 1.5;
    constexpr double ShotGap = 0.5;
    constexpr int Shots = 6;
    int shotsFired = 0;
    double nextShot = MusicAlone;
    const std::optional<Engine::DiskCapture> capture =
        Capture(MusicAlone + ShotGap * Shots + 0.5, [&](Game::IAudioManager& audio, double now) {
            if (now < nextShot || shotsFired >= Shots) return;
            audio.Play(Game::GameSounds::Shoot);
            ++shotsFired;
            nextShot += ShotGap;
        });
    ASSERT_TRUE(capture) << "SDL's disk driver did not open, or the scene has no audio manager";
    const std::vector<double> energies = BandEnergies(Mono(*capture), capture->frequency);
    ASSERT_GT(energies.size(), static_cast<std::size_t>((MusicAlone + ShotGap * Shots) / Window) * 9 / 10);

    // The music alone, before the first shot: the loudest it gets in the shot's band.
    const auto musicFrom = energies.begin() + static_cast<std::ptrdiff_t>(0.3 / Window);
    const auto musicTo = energies.begin() + static_cast<std::ptrdiff_t>((MusicAlone - 0.1) / Window);
    const double musicLevel = *std::max_element(musicFrom, musicTo);
    ASSERT_GT(musicLevel, 0.0) << "no music in the capture";

    // The shots: the loudest windows after that, one per shot, at least 0.3 s apart. The capture
    // runs on the sound device's clock, which may lag the game's a little under load, so the
    // peaks are found rather than looked up at the times the shots were fired.
    std::vector<double> rest(musicTo, energies.end());
    double quietest = std::numeric_limits<double>::max();
    const auto apart = static_cast<std::size_t>(0.3 / Window);
    for (int shot = 0; shot < shotsFired; ++shot) {
        const auto loudest = static_cast<std::size_t>(std::max_element(rest.begin(), rest.end()) - rest.begin());
        ASSERT_GT(rest[loudest], 0.0) << "only " << shot << " shots found";
        quietest = std::min(quietest, Decibels(rest[loudest] / musicLevel));
        for (std::size_t i = loudest > apart ? loudest - apart : 0; i < std::min(rest.size(), loudest + apart); ++i) {
            rest[i] = 0.0;
        }
    }
    EXPECT_GE(quietest, 3.0) << "the quietest shot is " << quietest << " dB above the music's loudest in its band";
    RecordProperty("quietest_shot_over_music_db", std::to_string(quietest));
}

// The loudest tenth of a second of a clip, as RMS, times its volume in the audio manager's list.
double LoudestDecibels(const Game::SoundData& sound) {
    const std::vector<float>& samples = sound.clip->Samples();
    const std::size_t window = std::min<std::size_t>(samples.size(), sound.clip->SampleRate() / 10);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window / 4 + 1) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return Decibels(loudest * sound.volume * sound.volume);
}

TEST(GameMixLevelsTest, TheMusicAtItsLoudestStaysWellBelowEveryEffect) {
    const std::vector<Game::SoundData> sounds = Game::GameSounds::List();
    const auto music = std::find_if(sounds.begin(), sounds.end(),
                                    [](const Game::SoundData& s) { return s.name == Game::GameSounds::Music; });
    ASSERT_NE(music, sounds.end());
    for (const Game::SoundData& sound : sounds) {
        if (sound.name == music->name) continue;
        SCOPED_TRACE(sound.name);
        EXPECT_GE(LoudestDecibels(sound) - LoudestDecibels(*music), 6.0);
    }
}

}  // namespace

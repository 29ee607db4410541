/*
 * Plays one clip as an effect and as music at the same time through a real audio system, then
 * checks that both sources run and that an immediate stop halts them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Framework/Sound/SoundManager.h"
#include "tests/Framework/Sound/SoundTestFolder.h"
#include "tests/Support/ScopedEnvironment.h"

using Ostrel::SoundManager;
using SoundTesting::Frame;

namespace {

// SDL's dummy driver: a real device that plays into nothing.
TEST(SoundManagerDeviceTest, ChannelsPlayThroughTheDeviceAndStoppingHaltsThem) {
    Testing::ScopedEnvironment environment;
    // SDL reads this variable when its audio starts, so it has to be set before the audio system
    // below is made.
    environment.Set("SDL_AUDIODRIVER", "dummy");
    SoundTesting::SoundFolder folder;
    folder.WriteWav("loop.wav", 0.5f);
    auto world = std::make_unique<Engine::World>();
    Engine::AudioSystem* audio = world->AddSystem(std::make_unique<Engine::AudioSystem>());
    // Without a device, sources keep time on the world's clock, and the checks below would say
    // nothing about playback through one.
    if (!audio->IsAvailable()) GTEST_SKIP() << "SDL has no dummy audio driver here";

    auto* sound = world->CreateObject("Sound")->AddComponent<SoundManager>();
    sound->assetRootPath = folder.Path().string();
    world->RunFrame(Frame);
    sound->Preload("loop", false);
    world->RunFrame(Frame);

    const int channel = sound->PlaySe("loop", -6.0f, true);
    sound->PlayBgm("loop", -12.0f);
    const Engine::AudioSource& effect = *sound->SeChannels().at(channel).Source();
    const Engine::AudioSource& music = *sound->BgmChannels()[0].Source();
    // 40 frames of 0.02 s make 0.8 s, against a clip of 0.5 s.
    world->RunFrames(40, Frame);  // longer than the clip on the virtual clock: the device decides
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(sound->SeChannels()[channel].Playing());
    EXPECT_NEAR(effect.Volume(), SoundManager::FromDecibel(-6.0f), 1e-5f);

    sound->StopAll(true);
    // The effect halts inside the call; the music is cut by the manager's next update, so it is
    // checked a frame later.
    EXPECT_FALSE(effect.IsPlaying());
    world->RunFrame(Frame);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(sound->BgmPlaying());
    world.reset();  // sources first, then the device
}

}  // namespace

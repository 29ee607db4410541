#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Audio/AudioChunk.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ToneSynth.h"
#include "Engine/Core/World.h"
#include "tests/Support/AudioTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedEnvironment.h"

using namespace Engine;
using AudioTesting::FlatClip;

namespace {

// A real device with SDL's dummy driver, which plays in real time into nothing.
class DeviceTest : public ::testing::Test {
protected:
    // The variable has to be set before the system is built, since SDL reads it when audio is
    // opened. A skip here leaves out the test body, but TearDown still runs.
    void SetUp() override {
        environment.Set("SDL_AUDIODRIVER", "dummy");
        audio = world->AddSystem(std::make_unique<AudioSystem>());
        if (!audio->IsAvailable()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override {
        world.reset();  // sources first, then the device
    }

    AudioSource* MakeSource(float seconds, bool loop) {
        auto* source = world->CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(FlatClip("tone", seconds));
        source->SetLoop(loop);
        return source;
    }

    // Waits, in real time, for the device to finish a sound; false if it never does.
    static bool WaitUntilStopped(const AudioSource& source) {
        // Gives up after 400 waits of 5 ms, about two seconds, so a sound that never ends fails
        // the test instead of hanging it.
        for (int i = 0; i < 400 && source.IsPlaying(); ++i) SDL_Delay(5);
        return !source.IsPlaying();
    }

    // Declared before the world, so it is destroyed after it.
    Testing::ScopedEnvironment environment;
    Testing::LogCapture log;
    std::unique_ptr<World> world = std::make_unique<World>();
    AudioSystem* audio = nullptr;  // the world's
};

TEST_F(DeviceTest, OpensWithoutWarningsAndPlaysThroughTheDevice) {
    EXPECT_EQ(audio->DriverName(), "dummy");
    EXPECT_EQ(world->FindSystem<AudioSystem>(), audio);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);

    AudioSource* loop = MakeSource(0.2f, true);
    loop->Play();
    EXPECT_TRUE(loop->IsPlaying());
    // Longer than the 0.2 s clip, so a source that ignored its loop flag would have stopped by
    // now.
    SDL_Delay(300);
    EXPECT_TRUE(loop->IsPlaying()) << "a loop plays past its clip's length";
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());

    AudioSource* once = MakeSource(0.03f, false);
    once->Play();
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_TRUE(WaitUntilStopped(*once)) << "the device reports the end of a short sound";
}

TEST_F(DeviceTest, MoreSourcesThanTheFirstChannelsAllPlay) {
    std::vector<AudioSource*> sources;
    // Eight more than the starting channels. They loop, so no early source can end and free its
    // channel for a later one.
    for (int i = 0; i < AudioSystem::FirstChannelCount + 8; ++i) {
        sources.push_back(MakeSource(0.5f, true));
        sources.back()->Play();
    }
    for (AudioSource* source : sources) EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 0) << "none fell back to playing silently for want of a channel";
    sources.front()->Stop();
    EXPECT_FALSE(sources.front()->IsPlaying());
    EXPECT_TRUE(sources.back()->IsPlaying()) << "stopping one leaves the channels of the others alone";
}

TEST_F(DeviceTest, ASourceDestroyedWhilePlayingLeavesTheMixerNothingFreed) {
    AudioSource* source = MakeSource(0.5f, true);
    // The test keeps no pointer to the group, and the fade below still has most of its second to
    // run when the source goes.
    source->SetOutput(std::make_shared<AudioMixerGroup>("Effects", 0.5f));
    source->Play();
    source->FadeVolume(0.0f, 1.0f);
    world->Destroy(&source->GetGameObject());
    world->RunFrame(AudioTesting::Frame);
    SDL_Delay(60);  // the mixer's thread runs a few buffers; under the sanitizers a freed buffer shows
    AudioSource* next = MakeSource(0.5f, true);
    next->Play();
    EXPECT_TRUE(next->IsPlaying());
}

TEST_F(DeviceTest, PitchAndTheClipsOwnRateAreBakedInByResampling) {
    Tone tone;
    tone.duration = 0.5f;
    ToneSynth synth;
    synth.Add(tone);
    const auto full = synth.ToClip("half second");
    const auto slow = FlatClip("half second at 1000 Hz", 0.5f);
    const struct {
        const AudioClip* clip;
        float pitch;
        float seconds;
    } cases[] = {{full.get(), 1.0f, 0.5f}, {full.get(), 2.0f, 0.25f}, {full.get(), 0.5f, 1.0f}, {slow.get(), 1.0f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip->Name() + " at pitch " + std::to_string(c.pitch));
        const std::unique_ptr<AudioChunk> chunk = audio->MakeChunk(*c.clip, c.pitch);
        ASSERT_NE(chunk, nullptr);
        EXPECT_NEAR(chunk->Seconds(), c.seconds, 1e-3f);
    }
}

TEST_F(DeviceTest, ANewPitchOnAPlayingSoundIsHeardAtOnceAndTheRestPlaysFaster) {
    AudioSource* source = MakeSource(1.0f, false);
    source->Play();
    SDL_Delay(100);
    world->RunFrame(0.1f);  // the clock the source reckons its position by
    source->SetPitch(3.0f);
    const Uint64 changed = SDL_GetTicks64();
    EXPECT_TRUE(source->IsPlaying()) << "the rest of the sound plays on at the new pitch";
    EXPECT_NEAR(source->PlaybackPosition(), 0.1f, 0.02f);
    ASSERT_TRUE(WaitUntilStopped(*source));
    // 0.9 s of the clip left at pitch 3 is 0.3 s; at the old pitch it would have been 0.9 s.
    EXPECT_LT(SDL_GetTicks64() - changed, 750u);
}

// A browser holds the device until the first touch; paused output stands in for it here. What
// starts meanwhile keeps time on the clock, and joins in where it is once the device is heard:
// the music at its position, no short effect that has ended by then.
TEST_F(DeviceTest, SoundsStartedBeforeTheDeviceIsHeardJoinInWhereTheyAre) {
    audio->PauseOutput(true);
    world->RunFrame(0.0f);
    ASSERT_FALSE(audio->IsHeard());
    AudioSource* music = MakeSource(2.0f, true);
    AudioSource* click = MakeSource(0.1f, false);
    world->RunFrame(0.0f);  // the sources come into play
    music->Play();
    click->Play();
    world->RunFrame(0.25f);
    world->RunFrame(0.25f);
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing waits on the held device to burst out later";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->PlaybackPosition(), 0.5f, 1e-3f) << "the music's position advances silently";
    EXPECT_FALSE(click->IsPlaying());

    audio->PauseOutput(false);
    EXPECT_TRUE(audio->IsHeard());
    world->RunFrame(0.25f);  // the music joins in, 0.75 s into its clip
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music plays on the device, the ended click does not";
    EXPECT_NEAR(music->PlaybackPosition(), 0.75f, 0.05f);
    music->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DeviceTest, TheRestOfAChunkStartsWhereItWasAndALoopWrapsToItsBeginning) {
    const std::unique_ptr<AudioChunk> whole = audio->MakeChunk(*FlatClip("half second", 0.5f), 1.0f);
    ASSERT_NE(whole, nullptr);
    const std::unique_ptr<AudioChunk> rest = whole->Rest(0.5, false);
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(rest->Seconds(), 0.25f, 1e-3f);
    const std::unique_ptr<AudioChunk> loop = whole->Rest(0.5, true);
    ASSERT_NE(loop, nullptr);
    EXPECT_NEAR(loop->Seconds(), 0.5f, 1e-3f);
    EXPECT_EQ(whole->Rest(1.0, false), nullptr) << "nothing is left at the end";
}

}  // namespace

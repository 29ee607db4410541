/*
 * Checks that audio sources keep time when no device plays them, with playback reckoned only from
 * the frames the world runs. Each test builds its own world, starts a flat clip of known length,
 * advances the clock with RunSeconds and then asks the source whether it plays and at what
 * position. The same path covers pitch, looping, restarts, activation, cloning and volume fades,
 * so none of it needs real time or sound hardware.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenManager.h"
#include "tests/Support/AudioTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedEnvironment.h"

using namespace Engine;
using AudioTesting::FlatClip;
using AudioTesting::RunSeconds;

namespace {

TEST(SilentSourceTest, WithoutADeviceTheLogGetsOneLineAndSourcesStillKeepTime) {
    Testing::ScopedEnvironment environment;
    // The driver name has to be in place before the AudioSystem is constructed, and the log
    // capture has to exist by then too, or the warning would be missed.
    environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    Testing::LogCapture log;
    AudioSystem audio;
    EXPECT_FALSE(audio.IsAvailable());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, {"silent"}), 1);

    World world;
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(FlatClip("beep", 0.5f));
    // Each round runs 0.4 s and then 0.6 s into a 0.5 s clip, so the sound is caught on both sides
    // of its end. Repeating it shows that a finished source can be played again.
    for (int round = 0; round < 3; ++round) {
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        RunSeconds(world, 0.4f);
        EXPECT_TRUE(source->IsPlaying()) << "round " << round;
        RunSeconds(world, 0.2f);
        EXPECT_FALSE(source->IsPlaying()) << "round " << round;
    }
    EXPECT_EQ(log.Entries().size(), 1u) << "playing without a device reports nothing more";
}

struct TimingCase {
    const char* what;
    bool loop;
    float pitch;
    float timeScale;
    float after;  // seconds of frames after Play
    bool playing;
};

// No audio system at all: the same silent path as a missing device.
TEST(SilentSourceTest, PlayingTimeFollowsTheClipLengthPitchAndLoopOnTheUnscaledClock) {
    // The clip lasts one second, so its playing time is 1 / pitch: 0.5 s at pitch 2, over by 0.54
    // s, and 2 s at pitch 0.5, still running at 1.9 s. With time scale 0 the sound must still end,
    // which only a clock that ignores the scale allows.
    const TimingCase cases[] = {
        {"just before the end", false, 1.0f, 1.0f, 0.96f, true},
        {"just after the end", false, 1.0f, 1.0f, 1.04f, false},
        {"pitch 2 plays for half the time", false, 2.0f, 1.0f, 0.54f, false},
        {"pitch 0.5 plays for twice the time", false, 0.5f, 1.0f, 1.9f, true},
        {"a paused game does not freeze the sound", false, 1.0f, 0.0f, 1.1f, false},
        {"a loop plays on", true, 1.0f, 1.0f, 5.0f, true},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.GetClock().SetTimeScale(c.timeScale);
        auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(FlatClip("one second", 1.0f));
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        RunSeconds(world, c.after);
        EXPECT_EQ(source->IsPlaying(), c.playing);
    }
}

TEST(SilentSourceTest, ANewPitchGoesOnFromWhereTheSoundIs) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "a loop" : "once");
        World world;
        auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(FlatClip("one second", 1.0f));
        source->SetLoop(loop);
        source->Play();
        RunSeconds(world, 0.5f);
        source->SetPitch(2.0f);
        EXPECT_NEAR(source->PlaybackPosition(), 0.5f, 1e-3f) << "no jump";
        // The position moves by frame time times pitch: 0.5 + 0.2 * 2 = 0.9. Another 0.1 s brings
        // it to 1.1, past the end, so a single play stops and a loop wraps to 0.1.
        RunSeconds(world, 0.2f);
        EXPECT_NEAR(source->PlaybackPosition(), 0.9f, 1e-3f);
        EXPECT_TRUE(source->IsPlaying());
        RunSeconds(world, 0.1f);
        EXPECT_EQ(source->IsPlaying(), loop) << "half a second of clip took a quarter of one";
        if (loop) {
            EXPECT_NEAR(source->PlaybackPosition(), 0.1f, 1e-3f) << "round again";
        }
    }
}

TEST(SilentSourceTest, PlayRestartsFromTheBeginningAndStopEndsAtOnce) {
    World world;
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(FlatClip("one second", 1.0f));
    source->Play();
    RunSeconds(world, 0.6f);
    EXPECT_NEAR(source->PlaybackPosition(), 0.6f, 1e-3f);
    source->Play();
    EXPECT_NEAR(source->PlaybackPosition(), 0.0f, 1e-6f);
    // Without the restart the sound would be 1.2 s in and over.
    RunSeconds(world, 0.6f);
    EXPECT_TRUE(source->IsPlaying()) << "the restart runs a full second";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackPosition(), 0.0f);
}

TEST(SilentSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    World world;
    GameObject* speaker = world.CreateObject("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(FlatClip("loop", 1.0f));
    source->SetLoop(true);
    source->Play();
    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play on an inactive object is dropped, not remembered: activating the object below does not
    // start the sound, and a new Play is needed.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    speaker->SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "coming back does not resume";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(FlatClip("other", 1.0f));
    EXPECT_FALSE(source->IsPlaying()) << "a new clip stops the old one";
}

TEST(SilentSourceTest, PlayOnCreationPlaysOnceWhenACloneComesIntoPlay) {
    World world;
    GameObject* blueprint = world.CreateTemplate("Jingle");
    auto* original = blueprint->AddComponent<AudioSource>();
    original->SetClip(FlatClip("jingle", 1.0f));
    original->SetVolume(0.25f);
    original->SetPitch(1.5f);
    original->SetLoop(true);
    original->SetPlayOnCreation(true);
    EXPECT_FALSE(original->IsPlaying()) << "a template never plays";

    // The clone is in play as soon as Clone returns, so its sound starts without a frame being
    // run. The settings have to be copied along with the play-on-creation flag.
    GameObject* copy = world.Clone(*blueprint);
    auto* source = copy->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), original->Clip());
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "only the first time it comes into play";
}

TEST(SilentSourceTest, AFadeReachesItsTargetAndDiesWithItsSource) {
    World world;
    GameObject* speaker = world.CreateObject("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetVolume(0.2f);
    auto fade = source->FadeVolume(1.0f, 0.2f);
    // Halfway through the fade only the bounds are checked, which leaves the shape of the curve
    // free.
    RunSeconds(world, 0.1f);
    EXPECT_GT(source->Volume(), 0.2f);
    EXPECT_LT(source->Volume(), 1.0f);
    RunSeconds(world, 0.1f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    // This fade needs a full second but gets only 0.6 s of frames in all, so a count of zero at
    // the end means it was ended with its source and did not simply run out.
    source->FadeVolume(0.0f, 1.0f);
    RunSeconds(world, 0.1f);
    world.Destroy(speaker);
    RunSeconds(world, 0.5f);  // under the sanitizers a fade outliving its source would be caught here
    EXPECT_EQ(TweenManager::Of(world).ActiveCount(), 0u);
}

}  // namespace

/*
 * Checks the manager that plays effects on a row of channels and music on two more, from the
 * request down to the volume, pitch and position of each channel's AudioSource. A request takes
 * its channel at once, while loads, fades, delays, reservations and the ends of sounds move on in
 * the manager's update, which normally runs with the world's frames. The tests therefore ask, step
 * the world, and read the channels in between. Levels are in decibels, and those of master, group
 * and channel add up. Time is the world's clock, so no sound device is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Framework/Sound/SoundManager.h"
#include "tests/Framework/Sound/SoundTestFolder.h"
#include "tests/Support/LogCapture.h"

using Engine::World;
using Ostrel::SoundManager;
using SoundTesting::Frame;
using SoundTesting::SoundFolder;
using Channel = SoundManager::Channel;

namespace {

// The clips of these tests, by name and length in seconds. The tunes loop when played as music.
const std::vector<std::pair<std::string, float>> kClips = {
    {"short", 0.01f}, {"half", 0.5f}, {"one", 1.0f},    {"two", 2.0f},
    {"three", 3.0f},  {"four", 4.0f}, {"tune_a", 2.0f}, {"tune_b", 2.0f},
};

void WriteClips(const SoundFolder& folder) {
    for (const auto& [name, seconds] : kClips) folder.WriteWav(name + ".wav", seconds);
}

std::vector<std::string> AllClipNames() {
    std::vector<std::string> names;
    for (const auto& clip : kClips) names.push_back(clip.first);
    return names;
}

// A world with no sound device and a started manager on it, every clip loaded, so that plays
// start at once. Sources play silently and keep time on the world's clock.
struct Rig {
    Rig() {
        WriteClips(folder);
        sound = world.CreateObject("Sound")->AddComponent<SoundManager>();
        // The path has to be set before the first frame, because that frame starts the manager.
        sound->assetRootPath = folder.Path().string();
        world.RunFrame(Frame);
        // Preload only asks for the clips; the frame after it completes the loads. Without that
        // frame a test's first sound would take a channel but not be heard until the next update.
        sound->Preload(AllClipNames(), false);
        world.RunFrame(Frame);
    }

    // Rounds to the nearest whole number of frames. A plain cast would drop a frame whenever the
    // division comes out just below a whole number.
    void Run(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / Frame)), Frame); }
    const Channel& Se(int index) const { return sound->SeChannels().at(index); }
    const Channel& Bgm(int index) const { return sound->BgmChannels().at(index); }
    float SourceVolume(const Channel& channel) const { return channel.Source()->Volume(); }

    // Declared before the world so that it is destroyed after it: the manager goes first, then the
    // folder it reads from.
    SoundFolder folder;
    World world;
    // Owned by its object in the world, not by the rig.
    SoundManager* sound = nullptr;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // Has to stay above the reference, which is bound to the manager that the rig's constructor
    // makes.
    Rig rig;
    SoundManager& sound = *rig.sound;
};

TEST(SoundManagerLifeTest, StartingMakesOneChildObjectPerChannelAndTheManagerItsWorldsInstance) {
    World world;
    Engine::GameObject* object = world.CreateObject("Sound");
    auto* sound = object->AddComponent<SoundManager>();
    // Set before the first frame, since the channel objects are made at the start.
    sound->seChannelCount = 3;
    EXPECT_EQ(SoundManager::Instance(world), nullptr);
    EXPECT_EQ(sound->PlaySe("one"), SoundManager::NotPlayed) << "nothing plays before the start";
    // Neither call has a channel to act on yet; the test asks only that both return.
    sound->PlayBgm("tune_a");
    sound->StopAll();

    world.RunFrame(Frame);
    ASSERT_TRUE(sound->IsStarted());
    EXPECT_EQ(SoundManager::Instance(world), sound);
    std::vector<std::string> names;
    // The order of the children is checked too: the two music channels come first, then the
    // effects, each group by index.
    for (const Engine::Transform* child : object->GetTransform().Children()) {
        names.push_back(child->Owner().Name());
        EXPECT_NE(child->Owner().GetComponent<Engine::AudioSource>(), nullptr) << names.back();
    }
    const std::vector<std::string> expected = {"BgmChannel0", "BgmChannel1", "SeChannel0", "SeChannel1", "SeChannel2"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sound->Clips()->CacheSize(), 32);

    auto* second = world.CreateObject("Second")->AddComponent<SoundManager>();
    // A second world shows that the instance belongs to a world and is not one for the whole
    // process.
    World other;
    auto* elsewhere = other.CreateObject("Sound")->AddComponent<SoundManager>();
    world.RunFrame(Frame);
    other.RunFrame(Frame);
    EXPECT_FALSE(second->IsStarted()) << "a world has one started manager";
    EXPECT_EQ(SoundManager::Instance(other), elsewhere) << "and another world its own";

    // The frame that follows carries the destruction out. The channel objects are children of the
    // manager's object and go with it.
    world.Destroy(object);
    world.RunFrame(Frame);
    EXPECT_EQ(SoundManager::Instance(world), nullptr);
    EXPECT_EQ(world.FindObject("SeChannel0"), nullptr);
    EXPECT_EQ(SoundManager::Instance(other), elsewhere);
}

TEST(SoundManagerLifeTest, AnOwnerStartsAndStepsAManagerThatDoesNotDoItItself) {
    SoundFolder folder;
    folder.WriteWav("half.wav", 0.5f);
    World world;
    auto* sound = world.CreateObject("Sound")->AddComponent<SoundManager>();
    sound->assetRootPath = folder.Path().string();
    sound->autoStart = false;
    sound->autoUpdate = false;
    world.RunFrame(Frame);
    EXPECT_FALSE(sound->IsStarted());

    sound->ManualStart();
    // The effect gets channel 0 although its clip is not loaded yet. With autoUpdate off, the five
    // world frames that follow do not complete the load.
    const int channel = sound->PlaySe("half");
    ASSERT_EQ(channel, 0);
    world.RunFrames(5, Frame);
    EXPECT_FALSE(sound->SeChannels()[0].Playing()) << "the clip's load completes only in the manager's update";
    sound->ManualUpdate(Frame);
    EXPECT_TRUE(sound->SeChannels()[0].Playing());
}

TEST(SoundManagerLifeTest, LevelsConvertBetweenDecibelsAndLinearVolume) {
    // Zero and negative volumes have no logarithm; they give the lowest finite float rather than
    // minus infinity or a NaN.
    const float lowest = -std::numeric_limits<float>::max();
    // A factor of ten in volume is 20 dB, so 0.5 becomes 20 * log10(0.5) = -6.0206 dB.
    const struct {
        float linear;
        float decibel;
    } cases[] = {{1.0f, 0.0f}, {0.1f, -20.0f}, {0.5f, -6.0206f}, {2.0f, 6.0206f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SoundManager::ToDecibel(c.linear), c.decibel, 1e-3f);
        EXPECT_NEAR(SoundManager::FromDecibel(c.decibel), c.linear, 1e-4f);
    }
    EXPECT_EQ(SoundManager::ToDecibel(0.0f), lowest);
    EXPECT_EQ(SoundManager::ToDecibel(-1.0f), lowest);
}

TEST_F(SoundManagerTest, ASoundAtOrBelowTheSilenceLevelIsNotStarted) {
    // The three levels add up and the sum must lie above -80 dB. -10 + 0 - 70 = -80 is silent, 0 -
    // 5 - 74 = -79 plays, and 10 + 0 - 85 = -75 plays although the sound's own level is below the
    // limit.
    const struct {
        float master, se, volume;
        bool plays;
    } cases[] = {
        {0.0f, 0.0f, -80.0f, false}, {0.0f, 0.0f, -79.0f, true}, {-10.0f, 0.0f, -70.0f, false},
        {0.0f, -5.0f, -74.0f, true}, {10.0f, 0.0f, -85.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.master) + " + " + std::to_string(c.se) + " + " + std::to_string(c.volume));
        // Frees the channels, so that each case that plays gets channel 0, the one checked below.
        sound.StopAllSe();
        sound.masterVolume = c.master;
        sound.seVolume = c.se;
        const int channel = sound.PlaySe("one", c.volume);
        EXPECT_EQ(channel != SoundManager::NotPlayed, c.plays);
        EXPECT_EQ(rig.Se(0).Playing(), c.plays);
    }

    sound.masterVolume = 0.0f;
    sound.PlayBgm("tune_a");
    sound.PlayBgm("tune_b", -80.0f);
    EXPECT_EQ(sound.BgmName(), "tune_a") << "a silent tune does not replace the one playing";
    // Looked at again after a while, because a tune that is fading out still counts as playing at
    // first.
    rig.Run(0.6f);
    EXPECT_TRUE(sound.BgmPlaying());
}

TEST_F(SoundManagerTest, TheGroupLevelsAndTheChannelsOwnLevelReachTheSource) {
    sound.masterVolume = -6.0f;
    sound.bgmVolume = -10.0f;
    // The effect comes to -6 + 0 - 6 = -12 dB and the tune to -6 - 10 - 3 = -19 dB. Both reach
    // their sources at once, without an update.
    const int channel = sound.PlaySe("four", -6.0f);
    sound.PlayBgm("tune_a", -3.0f);
    EXPECT_NEAR(rig.SourceVolume(rig.Se(channel)), SoundManager::FromDecibel(-12.0f), 1e-5f);
    EXPECT_NEAR(rig.SourceVolume(rig.Bgm(0)), SoundManager::FromDecibel(-19.0f), 1e-5f);

    sound.seVolume = -8.0f;
    EXPECT_NEAR(rig.SourceVolume(rig.Se(channel)), SoundManager::FromDecibel(-12.0f), 1e-5f) << "until the update";
    rig.Run(Frame);
    // The new group level gives -6 - 8 - 6 = -20 dB.
    EXPECT_NEAR(rig.SourceVolume(rig.Se(channel)), SoundManager::FromDecibel(-20.0f), 1e-5f);
    EXPECT_NEAR(rig.SourceVolume(rig.Bgm(0)), SoundManager::FromDecibel(-19.0f), 1e-5f) << "the SE level only";

    // The level set here takes the place of the one given to PlaySe: -6 - 8 - 20 = -34 dB, where
    // adding to it would give -40. BaseVolume keeps the -6 of the request.
    sound.SetSeVolume(channel, -20.0f);
    sound.SetSeVolume(7, -20.0f);  // no such channel: ignored
    rig.Run(Frame);
    EXPECT_FLOAT_EQ(rig.Se(channel).Volume(), -34.0f);
    EXPECT_NEAR(rig.SourceVolume(rig.Se(channel)), SoundManager::FromDecibel(-34.0f), 1e-6f);
    EXPECT_FLOAT_EQ(rig.Se(channel).BaseVolume(), -6.0f);
}

TEST_F(SoundManagerTest, AnEffectTakesTheFirstFreeChannelAndGivesItBackWhenItEnds) {
    EXPECT_EQ(sound.PlaySe("half"), 0);
    EXPECT_EQ(sound.PlaySe("one"), 1);
    // Load serves here to look the clip up: it returns the cached one and adds no holder, so the
    // count is that of the channels alone.
    EXPECT_EQ(sound.Clips()->Load("half", false)->ReferenceCount(), 1);
    // The two steps end at 0.44 s and 0.54 s, either side of the clip's half second.
    rig.Run(0.44f);
    EXPECT_TRUE(rig.Se(0).Busy());
    rig.Run(0.1f);
    EXPECT_FALSE(rig.Se(0).Busy()) << "ended on the clock, without a device";
    EXPECT_TRUE(rig.Se(0).ClipName().empty());
    EXPECT_EQ(sound.Clips()->Load("half", false)->ReferenceCount(), 0);
    EXPECT_TRUE(rig.Se(1).Busy());

    // A sound over within one frame also gives its channel back.
    EXPECT_EQ(sound.PlaySe("short"), 0);
    rig.Run(Frame);
    EXPECT_FALSE(rig.Se(0).Busy());
    EXPECT_EQ(sound.Clips()->Load("short", false)->ReferenceCount(), 0);
}

TEST_F(SoundManagerTest, WithStopSameAnEffectThatIsPlayingRestartsOnItsOwnChannel) {
    EXPECT_EQ(sound.PlaySe("one"), 0);
    EXPECT_EQ(sound.PlaySe("half"), 1);
    rig.Run(0.3f);
    // Restarted 0.3 s in, a sound of one second ends at 1.3 s instead of 1.0 s, so the estimate
    // moves by 0.3.
    const double firstEnd = rig.Se(0).EstimatedEndTime();
    EXPECT_EQ(sound.PlaySe("one"), 0) << "channels 2 and 3 are free";
    EXPECT_NEAR(rig.Se(0).EstimatedEndTime() - firstEnd, 0.3, 1e-3);
    EXPECT_NEAR(rig.Se(0).Source()->PlaybackPosition(), 0.0f, 1e-6f);
    // Restarting lets go of the old hold as it takes the new one. A second channel with the same
    // clip, as below, does add a holder.
    EXPECT_EQ(sound.Clips()->Load("one", false)->ReferenceCount(), 1);

    EXPECT_EQ(sound.PlaySe("one", 0.0f, false, false), 2) << "without stopSame it takes a free channel";
    EXPECT_EQ(sound.Clips()->Load("one", false)->ReferenceCount(), 2);
}

TEST_F(SoundManagerTest, WithEveryChannelBusyTheNewEffectTakesTheLowestScore) {
    struct Play {
        const char* name;
        float volume;
        bool loop;
    };
    // The scores named in the first case fit ten points per second left plus the level in dB: 0.5
    // * 10 - 10 = -5 against 2 * 10 + 0 = 20. The other two channels, at 30 and 40, are further
    // off still.
    const struct {
        const char* what;
        std::vector<Play> busy;
        bool loadedAfresh;  // the clips were still loading when the sounds were asked for
        int taken;
    } cases[] = {
        {"-10 dB ending in 0.5 s (score -5) before 0 dB ending in 2 s (20)",
         {{"two", 0.0f, false}, {"half", -10.0f, false}, {"three", 0.0f, false}, {"four", 0.0f, false}}, false, 1},
        {"a loop is taken only when every channel loops",
         {{"one", 0.0f, true}, {"one", 0.0f, true}, {"four", 0.0f, false}, {"one", -40.0f, true}}, false, 2},
        {"among loops the first",
         {{"one", 0.0f, true}, {"two", -40.0f, true}, {"three", 0.0f, true}, {"four", 0.0f, true}}, false, 0},
        {"the end of a sound is known once its clip has loaded",
         {{"four", 0.0f, false}, {"half", 0.0f, false}, {"three", 0.0f, false}, {"two", 0.0f, false}}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sound.StopAllSe();
        // Works only after the effects have been stopped, since a clip that a channel holds stays
        // in the cache. The plays that follow then have to load their clips again.
        if (c.loadedAfresh) sound.UnloadUnused();
        // Played without stopSame, so that a name listed more than once fills several channels
        // instead of restarting on one.
        for (const Play& play : c.busy) sound.PlaySe(play.name, play.volume, play.loop, false);
        // Completes the loads. Until then no length is known, and with it no end by which the
        // channels could be compared.
        if (c.loadedAfresh) rig.Run(Frame);
        // "short" is in none of the lists, so its channel is chosen by score and not because the
        // same clip is playing there.
        EXPECT_EQ(sound.PlaySe("short"), c.taken);
        EXPECT_EQ(rig.Se(c.taken).ClipName(), "short");
    }
}

TEST_F(SoundManagerTest, ANewPitchIsHeardOnTheSoundThatPlaysAndItsEndFollows) {
    const int channel = sound.PlaySe("two");
    rig.Run(1.0f);
    sound.SetSePitch(channel, 2.0f);
    EXPECT_EQ(rig.Se(channel).Source()->Pitch(), 2.0f);
    // The estimated end is given on the world's unscaled clock, so it is compared with that one.
    const double now = rig.world.GetClock().UnscaledTimeSinceStart();
    EXPECT_NEAR(rig.Se(channel).EstimatedEndTime() - now, 0.5, 1e-3) << "the second left, at twice the speed";
    // Steps to 0.45 s and then 0.55 s after the change, either side of the new end at 0.5 s.
    rig.Run(0.45f);
    EXPECT_TRUE(rig.Se(channel).Busy());
    rig.Run(0.1f);
    EXPECT_FALSE(rig.Se(channel).Busy()) << "the channel is free when the faster sound ends";
}

TEST_F(SoundManagerTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    Testing::LogCapture log;
    const int first = sound.PlaySe("missing");
    EXPECT_EQ(first, 0) << "not known to be missing until its load completes";
    rig.Run(Frame);
    EXPECT_FALSE(rig.Se(0).Busy());
    EXPECT_FALSE(rig.Se(0).Source()->IsPlaying());
    EXPECT_EQ(log.Count(Engine::LogType::Exception, {"can't load asset name=missing"}), 1);

    EXPECT_EQ(sound.PlaySe("half"), 0);
    // The failed load stays in the cache, so this request is refused before any channel is chosen
    // and the effect on channel 0 plays on.
    EXPECT_EQ(sound.PlaySe("missing"), SoundManager::NotPlayed) << "known now: no channel is given up for it";
    EXPECT_TRUE(rig.Se(0).Playing());
    rig.Run(Frame);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SoundManagerTest, ADelayedEffectStartsAfterItsDelayAndAStopBeforeThenDropsIt) {
    // The last argument is the delay. The channel is taken at once, so during the wait it is busy
    // without playing.
    sound.PlaySe("one", 0.0f, false, true, 1.0f, 0.3f);
    EXPECT_TRUE(rig.Se(0).Busy());
    EXPECT_FALSE(rig.Se(0).Playing());
    rig.Run(0.26f);
    EXPECT_FALSE(rig.Se(0).Playing());
    rig.Run(0.1f);
    EXPECT_TRUE(rig.Se(0).Playing());

    // The fade makes no difference here: a sound that has not started has nothing to fade, so its
    // channel is free at once in both rounds.
    for (float fade : {0.0f, 0.5f}) {
        SCOPED_TRACE(fade);
        const int channel = sound.PlaySe("half", 0.0f, false, true, 1.0f, 0.3f);
        sound.StopSe(channel, fade);
        EXPECT_FALSE(rig.Se(channel).Busy());
        bool played = false;
        // Looks after every frame, because a single look at the end could miss a sound that had
        // started and already finished.
        for (int frame = 0; frame < 30; ++frame) {
            rig.Run(Frame);
            played = played || rig.Se(channel).Playing();
        }
        EXPECT_FALSE(played) << "a sound stopped before its start never starts";
    }
}

TEST_F(SoundManagerTest, StoppingAnEffectFadesItLinearlyInDecibelsToSilence) {
    const int channel = sound.PlaySe("four");
    sound.StopSe(channel, 1.0f);
    // The fade runs from 0 to -80 dB in one second, so half way it stands near -40. The tolerance
    // leaves room for whole frames. After 1.06 s in all the fade is over.
    rig.Run(0.5f);
    EXPECT_NEAR(rig.Se(channel).FadedVolume(), -40.0f, 2.0f);
    EXPECT_NEAR(rig.SourceVolume(rig.Se(channel)), SoundManager::FromDecibel(rig.Se(channel).FadedVolume()), 1e-6f);
    rig.Run(0.56f);
    EXPECT_FALSE(rig.Se(channel).Busy());

    // By name, every channel of that clip; at once with no fade.
    sound.PlaySe("four", -10.0f, false, false);
    sound.PlaySe("four", -10.0f, false, false);
    // The two plays of "four" have channels 0 and 1, so this loop gets channel 2. Once "four" is
    // stopped, "three" takes channel 0 again.
    sound.PlaySe("two", 0.0f, true);
    sound.StopSe("four");
    rig.Run(Frame);
    EXPECT_FALSE(rig.Se(0).Busy());
    EXPECT_FALSE(rig.Se(1).Busy());
    EXPECT_TRUE(rig.Se(2).Busy());

    sound.PlaySe("three");
    sound.StopAllLoopSe();
    EXPECT_FALSE(rig.Se(2).Busy()) << "the loop";
    EXPECT_TRUE(rig.Se(0).Busy()) << "not a loop";
}

TEST_F(SoundManagerTest, EveryFadeOutEndsAndAFadeInFromBelowSilenceStillPlays) {
    // Above 0 dB of group level a sound may play with its own level under the silence level; its
    // fade-out must still fall, not climb towards 0 dB.
    sound.seVolume = 20.0f;
    // -90 + 20 = -70 dB lies above the silence level, so the effect is played.
    const int quiet = sound.PlaySe("four", -90.0f);
    ASSERT_NE(quiet, SoundManager::NotPlayed);
    sound.StopSe(quiet, 1.0f);
    rig.Run(0.1f);
    // Free after 0.1 s although the fade was given a second: the sound's own level is already
    // below the point where a fade ends.
    EXPECT_FALSE(rig.Se(quiet).Busy());

    // A stop without a fade ends at the next update, even one that takes no time.
    sound.seVolume = 0.0f;
    const int loud = sound.PlaySe("four");
    sound.StopSe(loud, 0.0f);
    // A frame without time on a fade without length: dividing the one by the other would give 0 /
    // 0, hence the check for NaN below.
    rig.world.RunFrame(0.0f);
    EXPECT_FALSE(rig.Se(loud).Busy());
    EXPECT_FALSE(std::isnan(rig.Se(loud).FadedVolume()));

    // Such a sound asked to fade in has nothing to rise to: it plays at its level.
    sound.bgmVolume = 20.0f;
    // The last two arguments are the fade-out of the old tune and the fade-in of the new one. Half
    // way through that fade-in the level is already -90 + 20 = -70 dB.
    sound.PlayBgm("tune_a", -90.0f, true, 0.5f, 1.0f);
    rig.Run(0.5f);
    EXPECT_TRUE(rig.Bgm(0).Playing());
    EXPECT_FLOAT_EQ(rig.Bgm(0).Volume(), -70.0f);
}

TEST_F(SoundManagerTest, ANewTuneStartsItsOverlapBeforeTheOldOnesFadeOutEnds) {
    // The new tune starts after the fade-out less the overlap: 1 - 0.5 = 0.5 s, 1 - 1 = 0 s, and 1
    // + 1 = 2 s, where a negative overlap leaves a second of silence between the two.
    const struct {
        float overlap;
        float startsAfter;
    } cases[] = {{0.5f, 0.5f}, {1.0f, 0.0f}, {-1.0f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlap);
        // A fresh rig for each case, so that the old tune is on channel 0 and the new one on
        // channel 1 every time.
        Rig run;
        run.sound->PlayBgm("tune_a");
        run.Run(0.5f);
        run.sound->PlayBgm("tune_b", 0.0f, true, 1.0f, 0.0f, c.overlap);
        const Channel& oldTune = run.Bgm(0);
        const Channel& newTune = run.Bgm(1);
        EXPECT_EQ(run.sound->BgmName(), "tune_b");

        // -1 stands for "not seen yet". A tune already playing before the first step is put down
        // as started at 0.
        float started = newTune.Playing() ? 0.0f : -1.0f;
        float ended = -1.0f;
        bool overlapped = false;
        // The frames have to reach past the latest start expected, 2 s, or that case would end
        // with started still at -1.
        for (int frame = 1; frame <= 150; ++frame) {
            run.Run(Frame);
            const float now = static_cast<float>(frame) * Frame;
            if (started < 0.0f && newTune.Playing()) started = now;
            if (ended < 0.0f && !oldTune.Busy()) ended = now;
            overlapped = overlapped || (oldTune.Playing() && newTune.Playing());
        }
        EXPECT_NEAR(started, c.startsAfter, 0.05f);
        EXPECT_NEAR(ended, 1.0f, 0.05f) << "the old tune fades out over its second";
        EXPECT_EQ(overlapped, c.overlap > 0.0f);
        EXPECT_TRUE(newTune.Playing());
    }
}

TEST_F(SoundManagerTest, AReservedTuneWaitsForTheLoopPlayingToBeStoppedAndThenFadesIn) {
    sound.PlayBgm("tune_a");
    sound.ReserveBgm("tune_b", -6.0f, true, 1.0f);
    EXPECT_TRUE(sound.BgmReserved());
    EXPECT_EQ(sound.BgmName(), "tune_b");
    // Longer than the 2 s of tune_a, so the loop has passed its end once without letting the
    // reserved tune in.
    rig.Run(3.0f);
    EXPECT_TRUE(rig.Bgm(0).Playing()) << "the loop plays on";
    EXPECT_FALSE(rig.Bgm(1).Playing());

    // BgmName already gives the reserved tune, yet the stop goes to the tune that is heard and
    // leaves the reservation standing. The two steps end at 0.3 s and 0.6 s, either side of the
    // fade of 0.5 s.
    sound.StopBgm(0.5f);
    rig.Run(0.3f);
    EXPECT_TRUE(rig.Bgm(0).Playing()) << "the stop fades out the tune that is heard";
    EXPECT_FALSE(rig.Bgm(1).Playing());
    rig.Run(0.3f);
    EXPECT_FALSE(rig.Bgm(0).Busy());
    EXPECT_TRUE(rig.Bgm(1).Playing());
    EXPECT_FALSE(sound.BgmReserved());
    EXPECT_LT(rig.Bgm(1).FadedVolume(), -30.0f) << "fading in";
    rig.Run(1.1f);
    EXPECT_FLOAT_EQ(rig.Bgm(1).FadedVolume(), 0.0f) << "a fade-in rises to 0 dB, past the tune's own level";
    EXPECT_TRUE(sound.BgmLooping());
}

TEST_F(SoundManagerTest, ARequestAfterAReservationReplacesItAndStopAllLeavesNothingToStart) {
    sound.PlayBgm("tune_a");
    sound.ReserveBgm("tune_b");
    // An overlap as long as the fade-out, one second, starts the new tune at once on the other
    // channel. The reserved tune had no hold on that channel.
    sound.PlayBgm("two", 0.0f, true, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(sound.BgmReserved());
    EXPECT_EQ(sound.BgmName(), "two");
    rig.Run(0.5f);
    EXPECT_TRUE(rig.Bgm(0).Playing()) << "tune_a fades out under the new tune";
    EXPECT_EQ(rig.Bgm(0).ClipName(), "tune_a");
    EXPECT_TRUE(rig.Bgm(1).Playing());
    EXPECT_EQ(rig.Bgm(1).ClipName(), "two");

    // Reserved while music is playing, so that a stop which dealt with the playing tunes alone
    // would let tune_b start as they end.
    sound.ReserveBgm("tune_b");
    sound.StopAll();
    rig.Run(2.0f);
    EXPECT_FALSE(sound.BgmPlaying());
    EXPECT_FALSE(sound.BgmReserved());
}

TEST_F(SoundManagerTest, StopAllFadesTheMusicOrCutsItAtTheNextUpdateAndCutsEveryEffect) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately);
        Rig run;
        run.sound->PlayBgm("tune_a");
        run.sound->PlaySe("four");
        run.sound->PlaySe("one", 0.0f, true);
        run.Run(0.2f);
        run.sound->StopAll(immediately);
        EXPECT_FALSE(run.Se(0).Busy());
        EXPECT_FALSE(run.Se(1).Busy());
        EXPECT_TRUE(run.sound->BgmPlaying()) << "the music goes at an update";
        run.Run(Frame);
        EXPECT_EQ(run.sound->BgmPlaying(), !immediately);
        // After 0.3 s and a frame the fade still runs, and 0.22 s later it is over, which brackets
        // a fade of about half a second. With the immediate stop the first frame had already ended
        // the music.
        run.Run(0.3f);
        EXPECT_EQ(run.sound->BgmPlaying(), !immediately);
        run.Run(0.22f);
        EXPECT_FALSE(run.sound->BgmPlaying());
    }
}

TEST_F(SoundManagerTest, TheSameTunePlaysOnAndAStopMakesRoomForTheNextOnTheSameChannel) {
    sound.PlayBgm("tune_a");
    rig.Run(1.0f);
    sound.PlayBgm("tune_a");
    EXPECT_EQ(sound.NextBgmChannelIndex(), 1) << "ignoreSame: nothing changes";
    // The position shows that the tune was neither restarted nor moved: it has gone on for the
    // full second.
    EXPECT_NEAR(rig.Bgm(0).Source()->PlaybackPosition(), 1.0f, 1e-3f);

    // A stop makes the idle channel 1 the current one while tune_a fades on channel 0. That is why
    // the name is empty and the music still counts as playing.
    sound.StopBgm(1.0f);
    EXPECT_TRUE(sound.BgmName().empty()) << "the current channel is the idle one now";
    EXPECT_TRUE(sound.BgmPlaying()) << "fading out";
    EXPECT_FALSE(sound.BgmLooping());

    rig.Run(0.2f);
    // The next channel is the one that is not current, here channel 0, so the fading tune has to
    // be cut to make room. The level of 0 dB below shows that nothing of its fade carries over to
    // the new tune.
    sound.PlayBgm("tune_b");
    EXPECT_EQ(rig.Bgm(0).ClipName(), "tune_b") << "the fading tune is cut and the new one takes its channel";
    EXPECT_TRUE(rig.Bgm(0).Playing()) << "at once";
    EXPECT_FLOAT_EQ(rig.Bgm(0).FadedVolume(), 0.0f);
    EXPECT_FALSE(rig.Bgm(1).Busy());
    EXPECT_EQ(sound.BgmName(), "tune_b");
    EXPECT_TRUE(sound.BgmLooping());
}

}  // namespace

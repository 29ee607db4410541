/*
 * Checks a manager that plays named sounds, each on a source of its own, and music on one separate
 * source. The fixture fills the sound list while the scene is being built, and the sources appear
 * when the build ends; calls made before that must do nothing. Tests then start, fade or stop
 * entries by name, let world time run and read the sources' volume, pitch and position. Clip
 * lengths are chosen so that a sound does not end by itself while it is being checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenManager.h"
#include "Framework/Sound/PrototypeAudioManager.h"
#include "tests/Support/AudioTestSupport.h"
#include "tests/Support/LogCapture.h"

using namespace Engine;
using AudioTesting::FlatClip;
using AudioTesting::RunSeconds;
using Game::PrototypeAudioManager;
using Game::SoundData;

namespace {

// Leaves the source and the mixer group unset; the manager fills both in when it is created.
SoundData Entry(const char* name, float seconds, float volume, float pitch, bool loop) {
    SoundData entry;
    entry.name = name;
    entry.clip = FlatClip(name, seconds);
    entry.volume = volume;
    entry.pitch = pitch;
    entry.loop = loop;
    return entry;
}

// The manager set up as a scene would: list and group first, creation when the scene is built.
// No audio system exists, so every source plays silently on the engine clock.
class PrototypeAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds creation back until EndSceneBuild, which leaves time to set the group and the list
        // after the component is added.
        world.BeginSceneBuild();
        manager = world.CreateObject("Audio")->AddComponent<PrototypeAudioManager>();
        manager->mixerGroup = group;
        // The tests address these by index: 0 shoot, 1 and 2 twice, 3 engine, 4 tune, 5 other
        // tune. The repeated name has different volumes so that it shows which entry was chosen.
        manager->sounds = {
            Entry("shoot", 0.5f, 0.8f, 1.0f, false),
            Entry("twice", 0.5f, 0.3f, 1.0f, false),
            Entry("twice", 0.5f, 0.9f, 1.0f, false),
            Entry("engine", 1.0f, 0.6f, 1.2f, true),
            Entry("tune", 2.0f, 0.5f, 1.0f, true),
            Entry("other tune", 2.0f, 0.7f, 0.9f, true),
        };
        EXPECT_FALSE(manager->IsReadyToPlayAudio());
        manager->Play("shoot");  // before creation: nothing, and no crash
        manager->Stop("shoot");
        manager->PlayBGM("tune");
        world.EndSceneBuild();
    }

    // Only valid after creation, since the source pointer is null until then; an index past the
    // list throws.
    AudioSource& SourceOf(std::size_t index) { return *manager->sounds.at(index).source; }

    World world;
    std::shared_ptr<AudioMixerGroup> group = std::make_shared<AudioMixerGroup>("Game");
    PrototypeAudioManager* manager = nullptr;
};

TEST_F(PrototypeAudioManagerTest, CreationGivesEachEntryItsOwnSourceAndOneForTheMusic) {
    ASSERT_TRUE(manager->IsReadyToPlayAudio());
    const auto& components = manager->GetGameObject().Components();
    // The manager itself, six sound sources and one for the music: eight components.
    EXPECT_EQ(components.size(), 1 + manager->sounds.size() + 1);
    for (const SoundData& entry : manager->sounds) {
        SCOPED_TRACE(entry.name);
        ASSERT_NE(entry.source, nullptr);
        EXPECT_EQ(&entry.source->GetGameObject(), &manager->GetGameObject());
        EXPECT_EQ(entry.source->Clip(), entry.clip);
        EXPECT_EQ(entry.source->Loop(), entry.loop);
        EXPECT_EQ(entry.source->Output(), group);
        EXPECT_EQ(entry.mixerGroup, group);
        EXPECT_FALSE(entry.source->PlayOnCreation());
        EXPECT_FALSE(entry.source->IsPlaying()) << "the calls before creation played nothing";
    }
    ASSERT_NE(manager->BgmSource(), nullptr);
    EXPECT_NE(manager->BgmSource(), manager->sounds[4].source);
    EXPECT_EQ(manager->BgmSource()->Clip(), nullptr);
}

TEST_F(PrototypeAudioManagerTest, ACopyOfATemplateMakesItsSourcesWhenItComesIntoPlay) {
    // Objects made as templates are never brought into play, so this manager stays without sources
    // until a clone of it is made.
    GameObject* blueprint = world.CreateTemplate("Audio template");
    auto* original = blueprint->AddComponent<PrototypeAudioManager>();
    original->mixerGroup = group;
    original->sounds = {Entry("shoot", 0.5f, 0.8f, 1.0f, false)};
    EXPECT_FALSE(original->IsReadyToPlayAudio());

    GameObject* copy = world.Clone(*blueprint);
    auto* copied = copy->GetComponent<PrototypeAudioManager>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->IsReadyToPlayAudio());
    EXPECT_EQ(copy->Components().size(), 3u) << "the manager, one sound and the music";
    ASSERT_NE(copied->sounds[0].source, nullptr);
    // The clone has its own sound list, so its sources hang on the clone and do not show up in the
    // template's entries.
    EXPECT_EQ(&copied->sounds[0].source->GetGameObject(), copy);
    copied->Play("shoot");
    EXPECT_TRUE(copied->sounds[0].source->IsPlaying());
    EXPECT_EQ(original->sounds[0].source, nullptr) << "the template stays inert";
}

TEST_F(PrototypeAudioManagerTest, PlayStartsTheFirstEntryOfTheNameAtItsVolumeAndPitch) {
    manager->Play("twice");
    EXPECT_TRUE(SourceOf(1).IsPlaying());
    EXPECT_FALSE(SourceOf(2).IsPlaying());
    EXPECT_FLOAT_EQ(SourceOf(1).Volume(), 0.3f);

    // The second argument is added to the entry's own pitch: 1.2 + 0.5 = 1.7.
    manager->Play("engine", 0.5f, true);
    EXPECT_TRUE(SourceOf(3).IsPlaying());
    EXPECT_FLOAT_EQ(SourceOf(3).Volume(), 0.6f);
    EXPECT_FLOAT_EQ(SourceOf(3).Pitch(), 1.7f);

    // 0.3 s into a clip of 0.5 s: still playing, so a position of zero afterwards can only come
    // from a restart.
    RunSeconds(world, 0.3f);
    manager->Play("twice");
    EXPECT_NEAR(SourceOf(1).PlaybackPosition(), 0.0f, 1e-6f) << "replaying restarts the same source";
}

TEST_F(PrototypeAudioManagerTest, PlayNotImmediatelyFadesInOverAFifthOfASecond) {
    // With the last argument false the source starts at once but silent, and a tween raises its
    // volume to the entry's 0.8.
    manager->Play("shoot", 0.0f, false);
    AudioSource& source = SourceOf(0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Volume(), 0.0f);
    RunSeconds(world, 0.1f);
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_LT(source.Volume(), 0.8f);
    // The two runs add up to the full 0.2 s of the fade.
    RunSeconds(world, 0.1f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
}

TEST_F(PrototypeAudioManagerTest, StopFadesOutWithoutStoppingAndAReplayIsNotFadedByIt) {
    manager->Play("engine");
    manager->Stop("engine");
    AudioSource& source = SourceOf(3);
    RunSeconds(world, 0.1f);
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_LT(source.Volume(), 0.6f);
    // 0.3 s in all, longer than the fade. The entry loops, so the source cannot have stopped by
    // reaching its end.
    RunSeconds(world, 0.2f);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "it goes on silently";

    manager->Play("engine");
    manager->Stop("engine");
    RunSeconds(world, 0.1f);
    // Replayed halfway through the fade-out. A fade left running would bring the volume to zero
    // well within the 0.4 s that follow.
    manager->Play("engine");
    RunSeconds(world, 0.4f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.6f) << "the earlier fade-out must not carry on over the replay";
}

TEST_F(PrototypeAudioManagerTest, PlayBGMOfThePlayingTuneKeepsItGoingButReappliesVolumeAndPitch) {
    AudioSource& music = *manager->BgmSource();
    manager->PlayBGM("tune");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), manager->sounds[4].clip);
    EXPECT_TRUE(music.Loop());
    EXPECT_EQ(music.Output(), group);
    EXPECT_FALSE(SourceOf(4).IsPlaying()) << "music plays on its own source";

    RunSeconds(world, 1.0f);
    // Both values are moved away from the entry's, so the second PlayBGM has something to restore.
    manager->SetBGMVolume(0.1f);
    music.SetPitch(2.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.1f);
    manager->PlayBGM("tune");
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(music.Pitch(), 1.0f);
    // No time runs after the first second, so the position must be exactly where the music was; a
    // restart would give zero.
    EXPECT_NEAR(music.PlaybackPosition(), 1.0f, 1e-3f) << "not restarted";

    manager->PlayBGM("other tune");
    EXPECT_EQ(music.Clip(), manager->sounds[5].clip);
    EXPECT_FLOAT_EQ(music.Volume(), 0.7f);
    EXPECT_FLOAT_EQ(music.Pitch(), 0.9f);
    EXPECT_NEAR(music.PlaybackPosition(), 0.0f, 1e-6f) << "a different tune starts from its beginning";
}

TEST_F(PrototypeAudioManagerTest, StopAllSoundsStopsEverySoundAtOnceButNotTheMusic) {
    manager->PlayBGM("tune");
    manager->Play("shoot");
    manager->Play("engine");
    // Still fading in when everything is stopped, which covers a source with a running tween.
    manager->Play("twice", 0.0f, false);
    manager->StopAllSounds();
    // Unlike Stop, which only fades the volume and leaves the source playing, this must really end
    // each source.
    for (const SoundData& entry : manager->sounds) EXPECT_FALSE(entry.source->IsPlaying()) << entry.name;
    EXPECT_TRUE(manager->BgmSource()->IsPlaying());
}

TEST_F(PrototypeAudioManagerTest, UnknownNamesDoNothingAndReportNothing) {
    Testing::LogCapture log;
    // Names must match exactly: a different case or a trailing space is already another name.
    for (const char* name : {"Shoot", "shoot ", "", "missing"}) {
        SCOPED_TRACE(name);
        manager->Play(name);
        manager->Stop(name);
        manager->PlayBGM(name);
    }
    for (const SoundData& entry : manager->sounds) EXPECT_FALSE(entry.source->IsPlaying()) << entry.name;
    EXPECT_FALSE(manager->BgmSource()->IsPlaying());
    // No tween may be left either, so Stop on an unknown name does not start a fade.
    EXPECT_EQ(Engine::TweenManager::Of(world).ActiveCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

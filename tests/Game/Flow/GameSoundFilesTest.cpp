// The game's sounds as files: the shipped Assets/Sounds hold exactly what the synthesiser makes,
// and a level's scene plays them by name through the framework's sound manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioClipFiles.h"
#include "Engine/Scene/SceneManager.h"
#include "Framework/Sound/SoundManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/GameSounds.h"
#include "tests/Support/DataTestAssets.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/OggFile.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using FlowTesting::Spawn;
using Game::GameSounds;
using Ostrel::SoundManager;

constexpr const char* Remake = "; remake the files with `build/brackwall_sounds Assets/Sounds`";

std::filesystem::path ShippedSounds() { return DataTesting::SourceAssetsFolder() / "Sounds"; }

TEST(GameSoundFilesTest, EveryShippedSoundIsWhatTheSynthesiserMakesToday) {
    for (const auto& [name, clip] : GameSounds::Synthesise()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto file = Engine::LoadAudioClip(ShippedSounds() / (name + ".wav"), &error);
        ASSERT_NE(file, nullptr) << error << Remake;
        EXPECT_EQ(file->SampleRate(), clip->SampleRate()) << Remake;
        ASSERT_EQ(file->SampleCount(), clip->SampleCount()) << Remake;
        // 16 bits hold each sample within half a step; one whole step leaves room for the last
        // bit of a float computed another way, and nothing an ear could hear.
        float worst = 0.0f;
        for (std::size_t i = 0; i < clip->SampleCount(); ++i) {
            worst = std::max(worst, std::abs(file->Samples()[i] - clip->Samples()[i]));
        }
        EXPECT_LE(worst, 1.0f / 32768.0f) << Remake;
    }
}

TEST(GameSoundFilesTest, TheSoundFolderHoldsNoFileTheGameDoesNotMake) {
    std::set<std::string> made;
    for (const auto& entry : GameSounds::Synthesise()) made.insert(entry.first + ".wav");
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedSounds())) {
        shipped.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shipped, made) << "a sound renamed or removed leaves its old file behind" << Remake;
}

// The game plays the shipped files as they are; a file that is missing or broken is made by the
// synthesiser instead, so the game never goes silent.
TEST(GameSoundFilesTest, TheGamePlaysTheShippedFilesAndSynthesisesWhatIsMissing) {
    for (const auto& [name, clip] : GameSounds::Load(ShippedSounds())) {
        SCOPED_TRACE(name);
        const auto file = Engine::LoadAudioClip(ShippedSounds() / (name + ".wav"));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(clip->Samples(), file->Samples());
    }

    // The web build packs its sounds as Ogg Vorbis: a clip found only as .ogg plays from there.
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("brackwall-sounds");
    std::filesystem::copy_file(ShippedSounds() / "hit.wav", folder / "hit.wav");
    Testing::WriteOgg(folder / "bgm.ogg", 22050, 4410, {0.5f});
    std::ofstream(folder / "kill.wav") << "not a sound";
    std::ofstream(folder / "through.ogg") << "not a sound";
    const auto loaded = GameSounds::Load(folder);
    const auto synthesised = GameSounds::Synthesise();
    EXPECT_EQ(loaded.size(), synthesised.size());
    EXPECT_EQ(loaded.at(GameSounds::Hit)->Samples(), Engine::LoadAudioClip(folder / "hit.wav")->Samples());
    EXPECT_EQ(loaded.at(GameSounds::Music)->SampleCount(), 4410u) << "the Ogg file's 0.2 s, not the synthesised tune";
    for (const char* name : {GameSounds::Kill, GameSounds::Through, GameSounds::Shoot}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loaded.at(name)->Samples(), synthesised.at(name)->Samples());
    }
    std::filesystem::remove_all(folder);
}

class GameSoundManagerTest : public FlowTesting::GameSceneTest {
protected:
    // The scene's assets folder is a temporary one; the shipped sounds are copied into it.
    void LoadGameWithSounds() {
        LoadGame({{Spawn{}}});
        std::filesystem::copy(ShippedSounds(), World().GetAssets().Root() / "Sounds");
    }
    SoundManager& Sound() { return Required(SoundManager::Instance(World()), "started sound manager"); }
};

TEST_F(GameSoundManagerTest, ALevelsSoundManagerPlaysTheGamesClipsByNameAndKeepsTimeWithoutADevice) {
    LoadGameWithSounds();
    SoundManager& sound = Sound();

    const int channel = sound.PlaySe(GameSounds::Hit);
    ASSERT_NE(channel, SoundManager::NotPlayed);
    RunFrames(1);
    const SoundManager::Channel& se = sound.SeChannels().at(static_cast<std::size_t>(channel));
    ASSERT_NE(se.Clip(), nullptr);
    ASSERT_NE(se.Clip()->AudioClip(), nullptr) << "loaded from " << sound.Clips()->AssetPath(GameSounds::Hit);
    EXPECT_EQ(se.Clip()->Exception(), nullptr);
    EXPECT_TRUE(se.Playing());
    const Engine::AudioClip& made = *GameSounds::Clips().at(GameSounds::Hit);
    EXPECT_EQ(se.Clip()->AudioClip()->SampleCount(), made.SampleCount());
    EXPECT_EQ(sound.Clips()->Count(), 1);
    const std::shared_ptr<Ostrel::SoundClip> loaded = se.Clip();

    // The clip is 0.14 s long: busy for its length on the clock, then free again.
    const int clipFrames = static_cast<int>(std::ceil(made.Length() / Frame));
    RunFrames(clipFrames - 2);
    EXPECT_TRUE(se.Busy());
    RunFrames(4);
    EXPECT_FALSE(se.Busy()) << "ended on the clock";

    // The channel let go of the clip as it ended; the cache kept it for the next play.
    EXPECT_EQ(loaded->ReferenceCount(), 0);
    EXPECT_EQ(sound.PlaySe(GameSounds::Hit), channel);
    EXPECT_EQ(se.Clip(), loaded);
    EXPECT_TRUE(se.Playing()) << "at once: the clip is loaded";
    EXPECT_EQ(sound.Clips()->Count(), 1);
}

TEST_F(GameSoundManagerTest, EachLevelsSceneStartsASoundManagerOfItsOwn) {
    LoadGameWithSounds();
    ASSERT_NE(Sound().PlaySe(GameSounds::Shoot), SoundManager::NotPlayed);
    ASSERT_TRUE(Engine::SceneManager::Of(World()).LoadScene(Game::GameScene::BuildIndex));
    RunFrames(1);

    // The old scene's manager let go of the world when it went; the new one took its place.
    Engine::GameObject& object = Required(World().FindObject("OstrelSound"), "sound manager object");
    SoundManager* manager = object.GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SoundManager::Instance(World()), manager);
    EXPECT_EQ(manager->SeChannels().size(), static_cast<std::size_t>(manager->seChannelCount));
    const int channel = manager->PlaySe(GameSounds::Shoot);
    ASSERT_NE(channel, SoundManager::NotPlayed);
    RunFrames(1);
    EXPECT_TRUE(manager->SeChannels().at(static_cast<std::size_t>(channel)).Playing());
}

}  // namespace

// The player's sound setting on the system service: kept in its saved record, and the world's
// sounds really go quiet while it is off, from the next start of the game on too.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/MasterVolume.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "tests/Framework/System/SystemServiceScene.h"
#include "tests/Support/AudioTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace {

using SystemTests::SystemService;

class SystemServiceSoundTest : public ::testing::Test {
protected:
    void StartScene() {
        scene.Start();
        ASSERT_TRUE(scene.RunUntilStarted());
        auto* object = scene.World().CreateObject("Music");
        music = object->AddComponent<Engine::AudioSource>();
        music->SetClip(AudioTesting::FlatClip("tune", 2.0f));
        music->SetLoop(true);
        music->SetVolume(0.8f);
        music->SetOutput(std::make_shared<Engine::AudioMixerGroup>("Game", 0.5f));
        scene.World().RunFrame(SystemTests::Frame);
        music->Play();
    }

    // The sound setting as the settings store holds it.
    std::optional<bool> StoredSoundEnabled() {
        const std::string text = scene.Settings().GetString(SystemService::SaveDataKey);
        if (text.empty()) return std::nullopt;
        return Engine::Json::parse(text).at("soundEnabled").get<bool>();
    }

    SystemTests::SystemServiceScene scene;
    Engine::AudioSource* music = nullptr;
};

TEST_F(SystemServiceSoundTest, SwitchingTheSoundOffSavesItAndSilencesWhatPlays) {
    StartScene();
    EXPECT_TRUE(scene.Service().SoundEnabled());
    EXPECT_NEAR(music->EffectiveVolume(), 0.4f, 1e-6f);

    scene.Service().SetEnableSound(false);
    EXPECT_FALSE(scene.Service().SoundEnabled());
    EXPECT_EQ(StoredSoundEnabled(), false);
    EXPECT_TRUE(Engine::MasterVolume::Of(scene.World()).Muted());
    scene.World().RunFrame(SystemTests::Frame);
    EXPECT_EQ(music->EffectiveVolume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());  // it plays on unheard, so it comes back where it is
    EXPECT_EQ(music->Volume(), 0.8f);

    scene.Service().SetEnableSound(true);
    EXPECT_EQ(StoredSoundEnabled(), true);
    EXPECT_NEAR(music->EffectiveVolume(), 0.4f, 1e-6f);
}

TEST_F(SystemServiceSoundTest, ASavedMuteHoldsInTheNextScene) {
    StartScene();
    scene.Service().SetEnableSound(false);

    StartScene();  // a new world on the same saved data
    EXPECT_FALSE(scene.Service().SoundEnabled());
    EXPECT_NEAR(music->EffectiveVolume(), 0.4f, 1e-6f) << "nothing is muted before the host applies the setting";
    scene.Service().ApplySoundSetting();
    EXPECT_EQ(music->EffectiveVolume(), 0.0f);
}

TEST_F(SystemServiceSoundTest, BeforeTheStartTheSettingMutesButIsNotKept) {
    scene.Build();
    const Testing::LogCapture log;
    EXPECT_TRUE(scene.Service().SoundEnabled());
    scene.Service().SetEnableSound(false);
    EXPECT_TRUE(Engine::MasterVolume::Of(scene.World()).Muted());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"SetEnableSound", "not kept"}), 1);
    EXPECT_EQ(StoredSoundEnabled(), std::nullopt);
}

}  // namespace

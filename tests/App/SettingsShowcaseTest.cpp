// The settings showcase played through the world's input: the gear slides the drawer out and
// back, the sound button mutes the game's audio and saves the setting, which holds across a
// scene reload, and switching vibration on sends a weak test pulse.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/MasterVolume.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Sound/PrototypeAudioManager.h"
#include "Framework/System/SystemService.h"
#include "Game/Flow/GameScene.h"
#include "Game/UI/SettingsDrawer.h"
#include "tests/App/ShowcaseTest.h"
#include "tests/Support/SdkRecords.h"

namespace {

using Game::UI::SettingsDrawer;
using Ostrel::HyperCasual::SystemService;

// Each test starts from a showcase that has loaded its settings and shows them, on a screen of
// fixed size so that taps and edge checks have known coordinates. The helpers look their objects
// up anew on each call, because a scene reload replaces them and a kept reference would dangle.
class SettingsShowcaseTest : public AppTesting::ShowcaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open("settings", {.screen = glm::ivec2(1080, 1920)}));
        ASSERT_TRUE(RunUntilShown());
    }

    // Until the host has read the saved settings and shown them.
    bool RunUntilShown() {
        // The order matters: Service throws when its object is missing, so the showcase must be
        // found before the service is asked.
        return RunUntil(
            [this] { return world->FindObject("SettingsShowcase") && Service().Started() && !StatusText().empty(); },
            5.0f);
    }
    SettingsDrawer& Drawer() const { return *Object("SettingsDrawer").GetComponent<SettingsDrawer>(); }
    SystemService& Service() const { return *Object("OstrelSystem").GetComponent<SystemService>(); }
    // Joins the labels directly under the card, each followed by "|". A missing card gives an
    // empty string, which RunUntilShown takes as not ready yet.
    std::string StatusText() const {
        const Engine::GameObject* card = world->FindObject("StatusCard");
        if (!card) return "";
        std::string text;
        for (const Engine::Transform* child : card->GetTransform().Children()) {
            if (const auto* label = child->Owner().GetComponent<Engine::Text>()) text += label->GetText() + "|";
        }
        return text;
    }
    Engine::AudioSource& Music() const {
        return *Object("AudioManager").GetComponent<Game::PrototypeAudioManager>()->BgmSource();
    }
    // Empty until something has been saved. An empty optional equals neither true nor false, so
    // comparing it with either fails the test when nothing was stored.
    std::optional<bool> StoredSoundEnabled() const {
        const std::string text = world->Settings().GetString(SystemService::SaveDataKey);
        if (text.empty()) return std::nullopt;
        return Engine::Json::parse(text).at("soundEnabled").get<bool>();
    }

    void Frames(int count) { world->RunFrames(count, Frame); }
    void OpenDrawer() {
        Tap("Gear");
        // The division is cut to whole frames, so two more are run to be past the end of the
        // slide: 0.255 s would be 15.3 frames, cut to 15, and 17 are run.
        Frames(static_cast<int>(SettingsDrawer::OpenDuration / Frame) + 2);
    }
};

TEST_F(SettingsShowcaseTest, TheGearSlidesTheDrawerOutAndBack) {
    Engine::UIRect& card = *Drawer()._drawerPanel;
    EXPECT_EQ(card.AnchoredPosition(), Drawer()._closedPosition);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
    EXPECT_EQ(world->FindObject("SoundToggle"), nullptr) << "tucked away, the buttons cannot be found or pressed";

    OpenDrawer();
    EXPECT_TRUE(Drawer().IsDrawerOpen());
    EXPECT_TRUE(card.GetGameObject().ActiveSelf());
    EXPECT_NEAR(card.AnchoredPosition().x, Drawer()._openPosition.x, 1e-3f);
    // Out to the left of the gear and inside the screen.
    EXPECT_GE(card.ScreenRect().min.x, 0.0f);
    EXPECT_LT(card.ScreenRect().min.x, Object("Gear").GetComponent<Engine::UIRect>()->ScreenRect().min.x);

    Tap("Gear");
    Frames(static_cast<int>(SettingsDrawer::CloseDuration / Frame) + 2);
    EXPECT_FALSE(Drawer().IsDrawerOpen());
    // Compared exactly, so the slide must end on the closed position itself and not merely near
    // it.
    EXPECT_EQ(card.AnchoredPosition(), Drawer()._closedPosition);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
}

TEST_F(SettingsShowcaseTest, TheSoundButtonMutesTheGameAndTheMuteSurvivesAReload) {
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_GT(Music().EffectiveVolume(), 0.0f);
    EXPECT_EQ(Drawer()._soundToggleImage->SpriteName(), "sound_on");

    OpenDrawer();
    Tap("SoundToggle");
    // Read straight after the tap, with no further frame, so the setting must be stored by the
    // time the finger is up.
    EXPECT_EQ(StoredSoundEnabled(), false);
    EXPECT_FALSE(Service().SoundEnabled());
    EXPECT_EQ(Drawer()._soundToggleImage->SpriteName(), "sound_off");
    // Gives the new setting one frame to reach the master volume before it is checked.
    Frames(1);
    EXPECT_TRUE(Engine::MasterVolume::Of(*world).Muted());
    EXPECT_EQ(Music().EffectiveVolume(), 0.0f);
    EXPECT_NE(StatusText().find("OFF"), std::string::npos);

    Engine::SceneManager::Of(*world).LoadSceneAsync(Game::GameScene::BuildIndex);
    // The old scene already meets RunUntilShown's condition, so without a frame in between the
    // wait could end at once on the scene that is about to go.
    Frames(1);
    ASSERT_TRUE(RunUntilShown());
    Frames(2);
    EXPECT_FALSE(Service().SoundEnabled());
    EXPECT_EQ(Drawer()._soundToggleImage->SpriteName(), "sound_off");
    // Muting silences the music without stopping it: the source goes on playing at an effective
    // volume of zero.
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().EffectiveVolume(), 0.0f);

    // The reloaded scene starts with its drawer closed, and the sound button cannot be found until
    // it is open.
    OpenDrawer();
    Tap("SoundToggle");
    Frames(1);
    EXPECT_EQ(StoredSoundEnabled(), true);
    EXPECT_GT(Music().EffectiveVolume(), 0.0f);
    EXPECT_EQ(Drawer()._soundToggleImage->SpriteName(), "sound_on");
}

TEST_F(SettingsShowcaseTest, SwitchingVibrationOnSendsOneWeakTestPulse) {
    OpenDrawer();
    Tap("VibrationToggle");
    EXPECT_FALSE(Service().VibrationEnabled());
    EXPECT_EQ(Drawer()._vibrationToggleImage->SpriteName(), "vibration_off");
    // Switching vibration off must send nothing, so the pulse counted below can only come from
    // switching it back on.
    EXPECT_TRUE(Testing::RecordedCalls(data.Path(), "vibration.jsonl", "Vibrate").empty());

    Frames(10);
    Tap("VibrationToggle");
    EXPECT_TRUE(Service().VibrationEnabled());
    EXPECT_EQ(Drawer()._vibrationToggleImage->SpriteName(), "vibration_on");
    const auto pulses = Testing::RecordedCalls(data.Path(), "vibration.jsonl", "Vibrate");
    // The records cover the whole test, so a count of one also rules out a second pulse from the
    // same tap.
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["milliseconds"], 5);
    EXPECT_NE(world->FindObject("Buzz"), nullptr) << "the pulse is shown on screen too";
}

}  // namespace

// The settings drawer in a host scene: a gear at the top right slides the drawer out and back;
// its two buttons switch the player's sound and vibration settings, which the system service
// keeps in its saved record. The game's tune plays throughout and a button in the middle plays
// the shot, so a mute is heard at once; switching vibration on sends a weak test pulse.

#include <string>

#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Sound/IAudioManager.h"
#include "Framework/System/SystemService.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Flow/GameSounds.h"
#include "Game/UI/SettingsDrawer.h"

namespace App::Showcases {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Ostrel::HyperCasual::SystemService;

namespace {

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Soft{0.80f, 0.84f, 0.93f, 1.0f};
constexpr glm::vec4 CardColor{0.24f, 0.28f, 0.40f, 1.0f};
constexpr glm::vec4 OnColor{0.36f, 0.80f, 0.52f, 1.0f};
constexpr glm::vec4 OffColor{0.62f, 0.64f, 0.70f, 1.0f};
constexpr float BuzzSeconds = 0.8f;  // how long the test pulse's note stays up

// The gear: its centre sits this far in from the content area's top right corner.
constexpr glm::vec2 GearPosition{-130.0f, -150.0f};
constexpr float GearSize = 170.0f;
// The drawer's card comes out from under the gear to the left; its right edge stays under it.
constexpr glm::vec2 CardSize{620.0f, 230.0f};
constexpr float CardOpenRight = 110.0f;  // the card's right edge, from the gear's centre, when out

// The host's side of the drawer: it listens to the two buttons, changes the settings on the
// system service and shows them back on the drawer and on the status card.
class SettingsShowcaseController : public Engine::Component {
public:
    Game::UI::SettingsDrawer* drawer = nullptr;
    Engine::Button* gear = nullptr;
    Engine::Button* playSound = nullptr;
    SystemService* system = nullptr;
    Engine::Text* soundState = nullptr;
    Engine::Text* vibrationState = nullptr;
    Engine::Text* buzz = nullptr;
    Engine::Text* heading = nullptr;

protected:
    void OnStart() override {
        DisposeOnDestroy(gear->ClickStream().Subscribe([this](Engine::Unit) { drawer->ToggleDrawer(); }));
        DisposeOnDestroy(drawer->SoundToggleClicked().Subscribe([this](Engine::Unit) { OnSoundClicked(); }));
        DisposeOnDestroy(drawer->VibrationToggleClicked().Subscribe([this](Engine::Unit) { OnVibrationClicked(); }));
        DisposeOnDestroy(playSound->ClickStream().Subscribe([this](Engine::Unit) { Play(Game::GameSounds::Shoot); }));
        buzz->GetGameObject().SetActive(false);
        StartRoutine(CoShowSavedSettings());
    }

    void OnUpdate() override {
        if (_buzzLeft <= 0.0f) return;
        _buzzLeft -= GetWorld().GetClock().DeltaTime();
        if (_buzzLeft <= 0.0f) buzz->GetGameObject().SetActive(false);
    }

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SettingsShowcaseController>(*this);
    }

private:
    // The composition root starts the system service in its first frame; the record is read then.
    Engine::Routine CoShowSavedSettings() {
        co_await Engine::WaitUntil{[this] { return system->Record().has_value(); }};
        system->ApplySoundSetting();
        ShowSettings();
        if (Game::IAudioManager* audio = GetWorld().Services().Resolve<Game::IAudioManager>()) {
            audio->PlayBGM(Game::GameSounds::Music);
        }
    }

    void OnSoundClicked() {
        system->SetEnableSound(!system->SoundEnabled());
        ShowSettings();
        Play(Game::GameSounds::Hit);  // heard only when the sound has just come on
    }

    void OnVibrationClicked() {
        const bool on = !system->VibrationEnabled();
        system->SetEnableVibration(on);
        ShowSettings();
        if (on) {
            system->VibrateWeak();
            buzz->GetGameObject().SetActive(true);
            _buzzLeft = BuzzSeconds;
        }
    }

    void ShowSettings() {
        const bool sound = system->SoundEnabled();
        const bool vibration = system->VibrationEnabled();
        drawer->SetSoundDisplay(sound);
        drawer->SetVibrationDisplay(vibration);
        heading->SetText(sound ? "The game's tune is playing" : "Muted: the tune plays on unheard");
        soundState->SetText(sound ? "ON" : "OFF");
        soundState->SetColor(sound ? OnColor : OffColor);
        vibrationState->SetText(vibration ? "ON" : "OFF");
        vibrationState->SetColor(vibration ? OnColor : OffColor);
    }

    void Play(std::string_view sound) {
        if (Game::IAudioManager* audio = GetWorld().Services().Resolve<Game::IAudioManager>()) audio->Play(sound);
    }

    float _buzzLeft = 0.0f;
};

// A round button on the drawer's card with its icon and a caption under it.
Engine::Button* IconButton(Engine::World& world, const char* name, Engine::GameObject* card, float x,
                           const char* caption, Engine::Image*& icon) {
    Engine::GameObject* button =
        UiBuild::Element(world, name, card, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 22.0f}, {140.0f, 140.0f});
    button->AddComponent<Engine::Image>("button")->SetColor({0.93f, 0.95f, 1.0f, 1.0f});
    icon = UiBuild::Element(world, "Icon", button, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {96.0f, 96.0f})
               ->AddComponent<Engine::Image>("sound_on");
    icon->SetColor({0.20f, 0.24f, 0.36f, 1.0f});
    UiBuild::Label(world, "Caption", button, caption, 32.0f, {0.0f, -100.0f}, {200.0f, 44.0f}, Soft);
    return button->AddComponent<Engine::Button>();
}

// One row of the status card: a label on the left, the state on the right.
Engine::Text* StatusRow(Engine::World& world, Engine::GameObject* card, const char* label, float y) {
    Engine::Text* name = UiBuild::Label(world, "Name", card, label, 52.0f, {-130.0f, y}, {420.0f, 80.0f}, White);
    name->SetAlignment(Engine::Alignment::MiddleLeft);
    Engine::Text* state = UiBuild::Label(world, "State", card, "ON", 52.0f, {220.0f, y}, {200.0f, 80.0f}, OnColor);
    state->SetAlignment(Engine::Alignment::MiddleRight);
    return state;
}

}  // namespace

void BuildSettingsShowcase(Engine::World& world) {
    ShowcaseHost host = ShowcaseHost::Build(world, "SETTINGS", "Tap the gear to switch sound and vibration");
    auto* controller = world.CreateObject("SettingsShowcase")->AddComponent<SettingsShowcaseController>();
    controller->system = host.framework.systemService;

    // The status card in the middle: what the settings are now, and a sound to try them with.
    Engine::GameObject* card =
        UiBuild::Element(world, "StatusCard", host.content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 640.0f});
    Engine::Image* cardImage = card->AddComponent<Engine::Image>("panel");
    cardImage->SetType(Engine::Image::Type::Sliced);
    cardImage->SetColor(CardColor);
    controller->heading = UiBuild::Label(world, "Heading", card, "", 40.0f, {0.0f, 240.0f}, {700.0f, 60.0f}, Soft);
    controller->soundState = StatusRow(world, card, "Sound", 120.0f);
    controller->vibrationState = StatusRow(world, card, "Vibration", 20.0f);
    controller->playSound =
        UiBuild::TextButton(world, "PlaySound", card, "PLAY A SOUND", 46.0f, {0.0f, -150.0f}, {480.0f, 130.0f},
                            {0.96f, 0.62f, 0.22f, 1.0f});
    controller->buzz =
        UiBuild::Label(world, "Buzz", card, "Bzz! A weak test pulse", 38.0f, {0.0f, -262.0f}, {700.0f, 56.0f},
                       {1.0f, 0.86f, 0.40f, 1.0f});

    // The drawer sits at the gear; made before the gear, so the gear is drawn over its card.
    Engine::GameObject* drawerObject =
        UiBuild::Element(world, "SettingsDrawer", host.content, {1.0f, 1.0f}, {1.0f, 1.0f}, GearPosition, {});
    auto* animator = drawerObject->AddComponent<Engine::Animator>(Game::UI::SettingsDrawer::DrawerController());
    auto* drawer = drawerObject->AddComponent<Game::UI::SettingsDrawer>();
    Engine::GameObject* drawerCard = UiBuild::Element(world, "Card", drawerObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, CardSize);
    auto* drawerRect = drawerCard->GetComponent<Engine::UIRect>();
    drawerRect->SetPivot({1.0f, 0.5f});
    Engine::Image* drawerImage = drawerCard->AddComponent<Engine::Image>("panel");
    drawerImage->SetType(Engine::Image::Type::Sliced);
    drawerImage->SetColor({0.12f, 0.14f, 0.22f, 0.96f});
    drawer->_drawerAnimator = animator;
    drawer->_drawerPanel = drawerRect;
    drawer->_openPosition = {CardOpenRight, 0.0f};
    drawer->_closedPosition = {CardSize.x, 0.0f};  // its left edge under the gear's centre
    drawerRect->SetAnchoredPosition(drawer->_closedPosition);
    drawer->_soundToggleButton = IconButton(world, "SoundToggle", drawerCard, 110.0f, "Sound", drawer->_soundToggleImage);
    drawer->_vibrationToggleButton =
        IconButton(world, "VibrationToggle", drawerCard, 300.0f, "Vibration", drawer->_vibrationToggleImage);
    controller->drawer = drawer;

    Engine::GameObject* gear =
        UiBuild::Element(world, "Gear", host.content, {1.0f, 1.0f}, {1.0f, 1.0f}, GearPosition, {GearSize, GearSize});
    gear->AddComponent<Engine::Image>("button")->SetColor({0.96f, 0.62f, 0.22f, 1.0f});
    UiBuild::Element(world, "Icon", gear, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {118.0f, 118.0f})
        ->AddComponent<Engine::Image>("gear");
    controller->gear = gear->AddComponent<Engine::Button>();
}

}  // namespace App::Showcases

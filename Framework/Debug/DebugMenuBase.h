#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Framework/UI/TimeHold.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Toggle;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

class SdkCallsPage;
class IDebugHost;

// The debug menu, a card over the game that takes every touch while it is open. Its main page
// shows the app, build and engine versions, the screen's pixel size with the rendering density
// (refreshed every 64 frames), and the declared A/B tests with their drawn groups; it turns the frame-rate overlay and the
// level-move buttons on and off, opens the ad SDK's mediation debugger, forgets the player's
// consent answer (the dialog asks again on the next start), and leads to the page of the SDK
// stand-ins' latest calls (SdkCallsPage). While it is open game time stands still, as
// behind the consent dialog, so a look at it costs the player nothing; closing it gives back the
// time scale it found.
//
// The system service clones it from its template on the hidden command's first match, starts it
// with ManualStart and shows it; the menu then lives with the system service's scene and is only
// shown and hidden. Each Show refreshes the versions and the resolution; the A/B lines are written
// once, at ManualStart.
class DebugMenuBase : public Engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Ostrel/Prefabs/DebugMenu";
    // The engine-version line's text.
    static constexpr std::string_view EngineVersion = "brackwall engine 0.1";
    // The consent button's caption, before and after it was pressed.
    static constexpr std::string_view ResetConsentLabel = "Reset consent";
    static constexpr std::string_view ConsentResetLabel = "Consent reset: asked at next start";
    // The template: a full-screen object (put it under the framework's overlay canvas) with the
    // menu's pages, hidden.
    static Engine::GameObject* BuildTemplate(Engine::World& world);

    DebugMenuBase() = default;
    DebugMenuBase(const DebugMenuBase& other);

    // Scene references.
    Engine::GameObject* visibleRoot = nullptr;
    Engine::Text* versionsText = nullptr;
    Engine::Text* resolutionText = nullptr;
    Engine::Text* testGroupText = nullptr;
    Engine::Toggle* fpsToggle = nullptr;
    Engine::Toggle* lvMoveToggle = nullptr;
    Engine::Button* mediationDebuggerButton = nullptr;
    Engine::Button* closeButton = nullptr;
    // The SDK calls page, the button on the main page that opens it and its own way back.
    Engine::GameObject* mainPage = nullptr;
    SdkCallsPage* sdkCallsPage = nullptr;
    Engine::Button* sdkCallsButton = nullptr;
    Engine::Button* resetConsentButton = nullptr;  // forgets the consent answer
    Engine::Button* backButton = nullptr;

    // Keeps the service, sets both toggles off without telling it and binds the controls to it,
    // writes the A/B lines, and hides the menu.
    void ManualStart(IDebugHost& systemService);
    // Opens the menu on its main page and stops game time.
    void Show();
    // Closes it and restores the time scale that Show found.
    void Hide();
    bool Visible() const;
    void UpdateResolutionText();

    void ShowSdkCalls();
    void ShowMainPage();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebugMenuBase>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnUpdate() override;
    // A menu that goes while open (its scene is unloaded) lets time run again.
    void OnDestroy() override;

private:
    void OnClickMediationDebugger();
    void OnClickClose();
    void OnClickResetConsent();
    void OnToggleFpsView(bool on);
    void OnToggleLvMove(bool on);

    IDebugHost* _systemService = nullptr;
    TimeHold _timeHold;  // game time, stopped while the menu is open
    Engine::SubscriptionList _bindings;  // the controls' handlers, bound by ManualStart
};

// The A/B list of the menu: a line per test the product declares, with its slot, its name and
// the group drawn for this install ("0: color = red"), or a line saying that it declares none.
std::string TestGroupLines(const IDebugHost& systemService);

}  // namespace Ostrel::HyperCasual

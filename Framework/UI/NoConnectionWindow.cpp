/*
 * Shows a window over the game when the internet is out of reach, fading it in and out.
 * ManualStart sets the tolerance; ManualUpdate moves the fade and polls reachability every
 * checkInterval, adding up the offline time that TryShow also judges by. Show and Hide set the
 * goal of the fade and take or release the hold on the clock. Hide alone does not clear the
 * screen: later calls of ManualUpdate run the fade out, and ApplyAnimation then switches the
 * objects off.
 */
#include "Framework/UI/NoConnectionWindow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Device/Reachability.h"
#include "Framework/UI/UiBuild.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

// How fast the window fades in and out: the share of the way to its goal covered per second.
constexpr float AnimationSpeed = 16.0f;
// Below this the faded-out window is put away.
constexpr float HiddenBelow = 1.0f / 512.0f;
// The frame's scale when fully shown.
constexpr float FrameScale = 0.75f;

constexpr glm::vec4 FrameColor{0.96f, 0.96f, 0.97f, 1.0f};
constexpr glm::vec4 AccentColor{0.62f, 0.10f, 0.10f, 1.0f};
constexpr glm::vec4 Ink{0.12f, 0.12f, 0.14f, 1.0f};

}  // namespace

// Traditional Chinese has no message of its own here and gets English, as Other does.
const char* NoConnectionMessage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese: return NoConnectionWindow::JapaneseMessage;
        case SystemLanguage::ChineseSimplified: return NoConnectionWindow::ChineseMessage;
        case SystemLanguage::ChineseTraditional:
        case SystemLanguage::Other: break;
    }
    return NoConnectionWindow::EnglishMessage;
}

Engine::GameObject* NoConnectionWindow::BuildTemplate(Engine::World& world) {
    using namespace UiBuild;
    Engine::GameObject* root = world.CreateTemplate("NoConnectionWindow");
    auto* rootRect = root->AddComponent<Engine::UIRect>();
    rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    auto* window = root->AddComponent<NoConnectionWindow>();

    window->blackScreen = Cover(world, "BlackScreen", root)->AddComponent<Engine::Image>("dim");
    window->blackScreen->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    window->blackScreen->SetBlocksPointer(true);

    // Laid out at full size and drawn at FrameScale of it once shown.
    Engine::GameObject* frame =
        Element(world, "Frame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 760.0f});
    frame->AddComponent<Engine::Image>()->SetColor(FrameColor);
    Element(world, "Accent", frame, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -9.0f}, {0.0f, 18.0f})
        ->AddComponent<Engine::Image>()
        ->SetColor(AccentColor);
    window->frameTransform = &frame->GetTransform();
    Engine::GameObject* icon =
        Element(world, "Icon", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {220.0f, 220.0f});
    window->icon = icon->AddComponent<Engine::Image>("button");
    auto* mark = Cover(world, "Mark", icon)->AddComponent<Engine::Text>("!");
    mark->SetFontSize(150.0f);
    mark->SetAlignment(Engine::Alignment::MiddleCenter);
    window->text = Label(world, "Message", frame, EnglishMessage, 64.0f, {0.0f, -160.0f}, {960.0f, 220.0f}, Ink);

    // The player learns of a lost connection without waiting for the game to ask.
    window->showWhenOffline = true;
    // Hidden until shown.
    window->blackScreen->GetGameObject().SetActive(false);
    frame->SetActive(false);
    return root;
}

// A template that fails to load gives null, as does a clone without the window component, so
// callers must check the result.
NoConnectionWindow* NoConnectionWindow::Instantiate(Engine::GameObject& parent) {
    Engine::World& world = parent.GetWorld();
    Engine::GameObject* original = Engine::TemplateLibrary::Of(world).Load(TemplatePath);
    if (!original) return nullptr;
    Engine::GameObject* clone = world.Clone(*original, &parent);
    NoConnectionWindow* window = clone ? clone->GetComponent<NoConnectionWindow>() : nullptr;
    if (!window) Engine::Log::Error(fmt::format("NoConnectionWindow: the template '{}' has no window", TemplatePath));
    return window;
}

NoConnectionWindow* NoConnectionWindow::Instantiate(Engine::Transform& parent) { return Instantiate(parent.Owner()); }

// The fade, the timers and the hold on the clock are not copied, so a clone does not take over an
// outage its source was counting.
NoConnectionWindow::NoConnectionWindow(const NoConnectionWindow& other)
    : Component(other),
      blackScreen(other.blackScreen),
      icon(other.icon),
      frameTransform(other.frameTransform),
      text(other.text),
      checkInterval(other.checkInterval),
      showWhenOffline(other.showWhenOffline),
      _isReachable(other._isReachable),
      _language(other._language) {}

std::unique_ptr<Engine::Component> NoConnectionWindow::Clone() const {
    return std::unique_ptr<NoConnectionWindow>(new NoConnectionWindow(*this));
}

void NoConnectionWindow::OnCloned(const Engine::CloneMap& map) {
    blackScreen = map.Remap(blackScreen);
    icon = map.Remap(icon);
    frameTransform = map.Remap(frameTransform);
    text = map.Remap(text);
}

void NoConnectionWindow::SetReachabilityQuery(std::function<bool()> isReachable) {
    _isReachable = std::move(isReachable);
}

void NoConnectionWindow::SetLanguageQuery(std::function<SystemLanguage()> language) { _language = std::move(language); }

// A query that was set replaces the default check, in ManualUpdate and TryShow alike.
bool NoConnectionWindow::IsReachable() const {
    return _isReachable ? _isReachable() : Reachability::IsInternetReachable(Sdk::Runtime::Of(GetWorld()).Config());
}

void NoConnectionWindow::ManualStart(int torrelanceSeconds) {
    _animCurrent = 0.0f;
    _torrelanceSeconds = static_cast<float>(torrelanceSeconds);
    ApplyAnimation();
}

// Each step of the fade covers a share of the way that is left: at 1/60 s the share is 16/60, so a
// fade-in goes 0, 0.267, 0.462, and a step of 1/16 s or more reaches the goal at once.
void NoConnectionWindow::ManualUpdate(float deltaTime) {
    // With the clock held, the delta passed in can be 0; the real frame time then keeps both the
    // fade and the reachability checks going, so that the connection's return is noticed.
    if (_timeHold.Holding()) deltaTime = std::max(deltaTime, GetWorld().GetClock().UnscaledDeltaTime());
    // The step is capped at the whole way: a long frame (up to a third of a second) would
    // otherwise overshoot the goal and swing ever wider, past full and below nothing.
    _animCurrent += (_animGoal - _animCurrent) * std::min(deltaTime * AnimationSpeed, 1.0f);
    if (Visible()) ApplyAnimation();

    _checkTimer += deltaTime;
    if (_checkTimer >= checkInterval) {
        if (IsReachable()) {
            _connectedOnce = true;
            // One successful check wipes the offline time, so separate short outages do not add
            // up.
            _disconnection = 0.0f;
            Hide();
        } else {
            _disconnection += _checkTimer;
            // Until a check has succeeded no tolerance applies, so a start without a connection
            // counts as lost at the first check. After that the offline time must exceed it: with
            // checks every 2 s and a tolerance of 5, the sums 2, 4 and 6 make it lost at the
            // third.
            const bool lost = !_connectedOnce || _disconnection > _torrelanceSeconds;
            if (showWhenOffline && lost && _animGoal == 0.0f) Show();
        }
        _checkTimer = 0.0f;
    }
}

bool NoConnectionWindow::Visible() const { return frameTransform && frameTransform->Owner().ActiveSelf(); }

// Asks for reachability afresh but takes the offline time from ManualUpdate's last check, so it
// returns false while offline as long as the tolerance is not exceeded.
bool NoConnectionWindow::TryShow() {
    if (IsReachable()) return false;
    Engine::Log::Message(fmt::format("CheckConnection : {} <> {}", _disconnection, _torrelanceSeconds));
    if (_disconnection > _torrelanceSeconds) {
        Show();
        return true;
    }
    return false;
}

void NoConnectionWindow::Show() {
    if (blackScreen) blackScreen->GetGameObject().SetActive(true);
    if (frameTransform) frameTransform->Owner().SetActive(true);
    _animGoal = 1.0f;
    _timeHold.Stop(GetWorld().GetClock());
    if (text) text->SetText(NoConnectionMessage(_language ? _language() : DeviceLanguage()));
}

// The hold is released at once, while the frame and backdrop stay active until the fade has run
// out.
void NoConnectionWindow::Hide() {
    _animGoal = 0.0f;
    _timeHold.Release(GetWorld().GetClock());
}

// A window destroyed while shown must not leave its hold on the clock.
void NoConnectionWindow::OnDestroy() { _timeHold.Release(GetWorld().GetClock()); }

// Waits through the fade-out too, and ends without waiting if the window is hidden after TryShow.
Engine::Routine NoConnectionWindow::CoTryShow() {
    TryShow();
    while (Visible()) co_await Engine::NextFrame{};
}

void NoConnectionWindow::ApplyAnimation() {
    if (blackScreen) blackScreen->SetColor({0.0f, 0.0f, 0.0f, _animCurrent * 0.5f});
    // Fully shown, the 1040 x 760 frame is drawn at 780 x 570.
    if (frameTransform) frameTransform->SetLocalScale({_animCurrent * FrameScale, _animCurrent * FrameScale, 1.0f});
    if (icon) {
        // A slow pulse, one beat every two seconds, on real time so that it beats while the game
        // is paused too.
        const double seconds = GetWorld().GetClock().UnscaledTimeSinceStart();
        // Sine plus one runs from 0 to 2, so the red runs from 0 to 0.4.
        const float red = static_cast<float>((std::sin(seconds * glm::pi<double>()) + 1.0) * 0.2);
        icon->SetColor({red, 0.0f, 0.0f, 1.0f});
    }
    // The goal is tested too because a fade-in starts from values just as small. At 60 frames a
    // second a full fade-out passes below 1/512 on its 21st step.
    if (_animGoal == 0.0f && _animCurrent < HiddenBelow) {
        if (blackScreen) blackScreen->GetGameObject().SetActive(false);
        if (frameTransform) frameTransform->Owner().SetActive(false);
    }
}

}  // namespace Ostrel::HyperCasual

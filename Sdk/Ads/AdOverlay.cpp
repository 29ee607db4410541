/*
 * Builds the on-screen view of the mediation SDK once, then brings it into line with the SDK's
 * state on each late update. Install makes the object, Build creates the banner, card and debugger
 * panels with their click subscriptions, and Refresh polls the SDK and switches panels, texts and
 * colours to match. Control flows back only through clicks, which call the SDK; the view changes
 * when a later Refresh reads the new state. The overlay keeps no ad state of its own, so Refresh
 * can run at any time after Build.
 */
#include "Sdk/Ads/AdOverlay.h"

#include <cassert>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Sdk/Ads/MediationSdk.h"

namespace Sdk::Ads {

namespace {

using Engine::GameObject;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Ink{0.12f, 0.12f, 0.14f, 1.0f};
// A banner whose background colour was never set is drawn light grey, so the strip shows.
constexpr glm::vec4 DefaultBannerColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr glm::vec4 InterstitialColor{0.16f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 RewardedColor{0.55f, 0.25f, 0.80f, 1.0f};

// An interface element under `parent`: anchors, position from them and size, in canvas units.
GameObject* Panel(Engine::World& world, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 position = {}, glm::vec2 size = {}) {
    return Engine::CreateUiElement(world, name, parent, anchorMin, anchorMax, position, size);
}

// A panel over the whole of its parent.
GameObject* Cover(Engine::World& world, const char* name, GameObject* parent) {
    return Panel(world, name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

// A centred text in a box of fixed size: one anchor point serves as both minimum and maximum. A
// caller that needs another alignment changes it on the returned text, as the debugger's list
// does.
Engine::Text* Label(Engine::World& world, const char* name, GameObject* parent, std::string text, float fontSize,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color = White) {
    auto* label =
        Panel(world, name, parent, anchor, anchor, position, size)->AddComponent<Engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::Alignment::MiddleCenter);
    label->SetColor(color);
    return label;
}

// A button with a label; the label is handed back through `label` when asked for.
Engine::Button* TextButton(Engine::World& world, const char* name, GameObject* parent, std::string text,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color,
                           Engine::Text** label = nullptr) {
    GameObject* object = Panel(world, name, parent, anchor, anchor, position, size);
    object->AddComponent<Engine::Image>("button")->SetColor(color);
    auto* caption = Cover(world, "Label", object)->AddComponent<Engine::Text>(std::move(text));
    caption->SetFontSize(48.0f);
    caption->SetAlignment(Engine::Alignment::MiddleCenter);
    if (label) *label = caption;
    return object->AddComponent<Engine::Button>();
}

// A control over the whole of its parent that takes every touch there and does nothing with it:
// the pointer router then gives no touch under it to the game. It draws nothing, so pressing it
// darkens nothing.
void TouchBlocker(Engine::World& world, GameObject* parent, Engine::Button*& out) {
    out = Cover(world, "TouchBlocker", parent)->AddComponent<Engine::Button>();
}

// Writes the text only when it differs, since Refresh calls this on each frame with values that
// often repeat: a countdown changes its text once a second.
void SetText(Engine::Text& text, std::string value) {
    if (text.GetText() != value) text.SetText(std::move(value));
}

}  // namespace

// Finds the overlay by object name, so repeated calls give back the same one instead of stacking a
// second canvas. A found object that is already destroyed, or has no AdOverlay on it, does not
// count, and a new overlay is built.
AdOverlay& AdOverlay::Install(Engine::World& world, MediationSdk& mediation) {
    if (GameObject* existing = world.FindObject(ObjectName)) {
        if (AdOverlay* overlay = existing->GetComponent<AdOverlay>(); overlay && !existing->IsDestroyed()) {
            // The overlay holds a reference to the SDK it was built with, so a caller passing a
            // different one would get a view of the first.
            assert(&overlay->_mediation == &mediation && "one overlay per world, for one SDK");
            return *overlay;
        }
    }
    GameObject* object = world.CreateObject(ObjectName);
    // Without this, a scene change during an ad would remove the card and its close control.
    world.KeepAcrossSceneLoads(object);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    canvas->SetMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
    auto* overlay = object->AddComponent<AdOverlay>(mediation);
    // Build fills the pointers that Refresh uses without a check, so it has to run first. Refresh
    // then hides the panels that have nothing to show, before the first OnLateUpdate.
    overlay->Build(*canvas);
    overlay->Refresh();
    return *overlay;
}

// Creates the panels and keeps pointers to the parts that Refresh changes or the accessors return.
// Must run once per overlay, since a second run would add a second set of objects and
// subscriptions.
void AdOverlay::Build(Engine::Canvas& canvas) {
    Engine::World& world = GetWorld();
    GameObject* root = &GetGameObject();
    _canvas = &canvas;

    // The banner: a strip at the bottom centre, as a phone's 320 x 50 banner on a 1080-wide screen.
    _banner = Panel(world, "Banner", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 75.0f}, {960.0f, 150.0f});
    // The strip is 320 x 50 at three times its size, 960 x 150 units, and its offset of 75 is half
    // its height.
    _bannerImage = _banner->AddComponent<Engine::Image>();
    _bannerButton = _banner->AddComponent<Engine::Button>();
    GameObject* badge = Panel(world, "Badge", _banner, {0.0f, 0.5f}, {0.0f, 0.5f}, {60.0f, 0.0f}, {84.0f, 56.0f});
    badge->AddComponent<Engine::Image>()->SetColor({0.98f, 0.70f, 0.10f, 1.0f});
    auto* badgeLabel = Cover(world, "Label", badge)->AddComponent<Engine::Text>("Ad");
    badgeLabel->SetFontSize(36.0f);
    badgeLabel->SetAlignment(Engine::Alignment::MiddleCenter);
    badgeLabel->SetColor(Ink);
    Label(world, "Label", _banner, "Test ad - banner", 48.0f, {0.5f, 0.5f}, {30.0f, 0.0f}, {760.0f, 120.0f}, Ink);

    // A full-screen ad: a card over everything, with its countdown and close control at the top.
    _card = Cover(world, "FullScreenAd", root);
    _card->AddComponent<Engine::Image>("dim")->SetColor({0.04f, 0.04f, 0.06f, 0.96f});
    TouchBlocker(world, _card, _cardBlocker);
    _cardTitle = Label(world, "Title", _card, "", 64.0f, {0.5f, 1.0f}, {0.0f, -300.0f}, {1000.0f, 100.0f});
    GameObject* creative = Panel(world, "Creative", _card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 900.0f});
    _cardCreative = creative->AddComponent<Engine::Image>();
    _cardCreativeButton = creative->AddComponent<Engine::Button>();
    Label(world, "Pitch", creative, "Your game here", 80.0f, {0.5f, 0.5f}, {0.0f, 90.0f}, {860.0f, 120.0f});
    Label(world, "LearnMore", creative, "Tap to learn more", 48.0f, {0.5f, 0.5f}, {0.0f, -90.0f}, {860.0f, 80.0f});
    _countdownLabel = Label(world, "Countdown", _card, "", 48.0f, {0.0f, 1.0f}, {260.0f, -110.0f}, {460.0f, 90.0f});
    _cardHint = Label(world, "Hint", _card, "", 44.0f, {0.5f, 0.0f}, {0.0f, 320.0f}, {1000.0f, 80.0f});
    _cardCloseButton = TextButton(world, "Close", _card, "Close", {1.0f, 1.0f}, {-170.0f, -110.0f}, {260.0f, 110.0f},
                                  {0.30f, 0.30f, 0.34f, 1.0f}, &_cardCloseLabel);
    _cardClose = &_cardCloseButton->GetGameObject();

    // The mediation debugger: a panel over everything listing the ad units.
    _debugger = Cover(world, "MediationDebugger", root);
    _debugger->AddComponent<Engine::Image>()->SetColor({0.08f, 0.08f, 0.10f, 0.97f});
    // TouchBlocker needs somewhere to put its result; nothing reads this one later, unlike the
    // card's, which CardBlocker returns.
    Engine::Button* debuggerBlocker = nullptr;
    TouchBlocker(world, _debugger, debuggerBlocker);
    Label(world, "Title", _debugger, "Mediation debugger", 72.0f, {0.5f, 1.0f}, {0.0f, -160.0f}, {1000.0f, 110.0f});
    _debuggerSummary = Label(world, "Summary", _debugger, "", 38.0f, {0.5f, 1.0f}, {0.0f, -310.0f}, {1000.0f, 160.0f},
                             {0.75f, 0.85f, 1.0f, 1.0f});
    _debuggerList = Label(world, "AdUnits", _debugger, "", 44.0f, {0.5f, 1.0f}, {0.0f, -820.0f}, {960.0f, 700.0f});
    _debuggerList->SetAlignment(Engine::Alignment::UpperLeft);
    // Above the banner's strip, which stays under the panel.
    _debuggerCloseButton = TextButton(world, "Close", _debugger, "Close", {0.5f, 0.0f}, {0.0f, 260.0f},
                                      {520.0f, 140.0f}, {0.30f, 0.30f, 0.34f, 1.0f});

    // The handlers capture `this`, so each subscription is tied to the component's life: a click
    // after its destruction must not reach it. They call the SDK and leave the panels to the next
    // Refresh.
    DisposeOnDestroy(_bannerButton->ClickStream().Subscribe([this](const Engine::Unit&) { _mediation.ClickAd(); }));
    DisposeOnDestroy(
        _cardCreativeButton->ClickStream().Subscribe([this](const Engine::Unit&) { _mediation.ClickAd(); }));
    DisposeOnDestroy(
        _cardCloseButton->ClickStream().Subscribe([this](const Engine::Unit&) { _mediation.CloseFullScreenAd(); }));
    DisposeOnDestroy(_debuggerCloseButton->ClickStream().Subscribe(
        [this](const Engine::Unit&) { _mediation.CloseMediationDebugger(); }));
}

void AdOverlay::OnLateUpdate() { Refresh(); }

// Reads three independent states and applies each to its panel. Texts and colours of a hidden card
// or debugger are left as they were and are set again on the frame it returns.
void AdOverlay::Refresh() {
    // The banner: its strip only once it has an ad, so no empty strip covers the game before the
    // first fill or while no ad has filled.
    const std::optional<BannerView> banner = _mediation.VisibleBanner();
    const bool bannerVisible = banner && banner->loaded;
    _banner->SetActive(bannerVisible);
    if (bannerVisible) {
        // A zero alpha is read as no colour set, so a fully transparent colour also gives the
        // grey.
        _bannerImage->SetColor(banner->backgroundColor.a > 0.0f ? banner->backgroundColor : DefaultBannerColor);
    }

    const std::optional<FullScreenAdView> ad = _mediation.FullScreenAd();
    _card->SetActive(ad.has_value());
    if (ad) {
        const bool rewarded = ad->format == AdFormat::Rewarded;
        SetText(*_cardTitle, rewarded ? "Test ad - rewarded" : "Test ad - interstitial");
        _cardCreative->SetColor(rewarded ? RewardedColor : InterstitialColor);
        // Rounded up, so the label counts whole seconds still to wait: 4.2 seconds left shows 5,
        // and 0.3 shows 1 and not 0.
        const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
        if (!ad->CountdownEnded()) {
            SetText(*_countdownLabel,
                    rewarded ? fmt::format("Reward in {}", seconds) : fmt::format("Ad ends in {}", seconds));
        } else {
            // An interstitial leaves the label blank after its countdown. For a rewarded ad the
            // text waits for the SDK's own flag, which Advance sets, and is not inferred from the
            // time.
            SetText(*_countdownLabel, rewarded && ad->rewardEarned ? "Reward earned" : "");
        }
        SetText(*_cardHint, rewarded && !ad->CountdownEnded() ? "Watch to the end for your reward" : "");
        // The control follows the same CanClose that CloseFullScreenAd checks, so the button
        // appears when the SDK would accept the close.
        _cardClose->SetActive(ad->CanClose());
        SetText(*_cardCloseLabel, ad->CountdownEnded() ? "Close" : "Skip");
    }

    const bool debugger = _mediation.IsMediationDebuggerShown();
    _debugger->SetActive(debugger);
    if (debugger) {
        SetText(*_debuggerSummary, _mediation.DebuggerSummary());
        std::string list;
        for (const AdUnitStatus& unit : _mediation.AdUnits()) {
            if (!list.empty()) list += '\n';
            list += fmt::format("{}  {}  {}", Name(unit.format), MaskIdentifier(unit.adUnitId), Name(unit.state));
            // The code is added only in the Failed state, because lastErrorCode keeps its value
            // after a later load succeeds.
            if (unit.state == LoadState::Failed) list += fmt::format(" (error {})", unit.lastErrorCode);
        }
        SetText(*_debuggerList, list.empty() ? "No ad units yet" : list);
    }

    // Comes last because it combines the three results above. A new kind of panel has to be added
    // to this condition, or it stays undrawn when shown alone.
    _canvas->SetEnabled(bannerVisible || ad.has_value() || debugger);
}

}  // namespace Sdk::Ads

/*
 * Builds the debug menu's object tree as a template and runs the clones made from it.
 * BuildTemplate creates a shade, a card and two pages and stores the widgets in the component's
 * pointers, which OnCloned then turns to the clone's own widgets. ManualStart stores the host and
 * binds the controls, which do nothing before it. From there Show and Hide switch visibleRoot and
 * stop or release the world's clock through _timeHold, while ShowMainPage and ShowSdkCalls swap
 * the pages.
 */
#include "Framework/Debug/DebugMenuBase.h"

#include <optional>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Debug/DebugFont.h"
#include "Framework/Debug/DebugText.h"
#include "Framework/Debug/DebugWidgets.h"
#include "Framework/Debug/IDebugHost.h"
#include "Framework/Debug/SdkCallsPage.h"

namespace Ostrel::HyperCasual {

namespace {

using namespace DebugWidgets;

// Lines the A/B list has room for; more tests end it with how many are not shown.
constexpr std::size_t TestGroupLineCount = 6;
constexpr int ResolutionRefreshFrames = 64;
constexpr float CardInset = 40.0f;  // of the card's contents from its sides

// The main page, top to bottom.
void BuildMainPage(Engine::World& world, Engine::GameObject& page, DebugMenuBase& menu) {
    // Tops are fixed distances from the card's upper edge, so moving one band means checking its
    // neighbours. The last ends at 1340 + 120 = 1460 of the card's 1500 units, leaving 40 below
    // it, as much as CardInset.
    Engine::GameObject* title = world.CreateObject("Title", &page);
    Band(*title, 30.0f, 80.0f, CardInset);
    AddLabel(world, *title, "DEBUG", 64.0f, Engine::Alignment::MiddleLeft);

    Engine::GameObject* versions = world.CreateObject("Versions", &page);
    Band(*versions, 130.0f, 140.0f, CardInset);
    menu.versionsText = AddLabel(world, *versions, "", 36.0f, Engine::Alignment::UpperLeft);

    Engine::GameObject* resolution = world.CreateObject("Resolution", &page);
    Band(*resolution, 280.0f, 48.0f, CardInset);
    menu.resolutionText = AddLabel(world, *resolution, "", 36.0f, Engine::Alignment::UpperLeft);

    Engine::GameObject* groupsTitle = world.CreateObject("TestGroupsTitle", &page);
    Band(*groupsTitle, 350.0f, 44.0f, CardInset);
    AddLabel(world, *groupsTitle, "A/B tests", 32.0f, Engine::Alignment::UpperLeft, DimLabelColor);
    Engine::GameObject* groups = world.CreateObject("TestGroups", &page);
    Band(*groups, 396.0f, 240.0f, CardInset);
    menu.testGroupText = AddLabel(world, *groups, "", 32.0f, Engine::Alignment::UpperLeft);

    menu.fpsToggle = AddToggle(world, page, "FpsToggle", "FPS view");
    Band(menu.fpsToggle->GetGameObject(), 660.0f, 110.0f, CardInset);
    menu.lvMoveToggle = AddToggle(world, page, "LevelMoveToggle", "Level move buttons");
    Band(menu.lvMoveToggle->GetGameObject(), 790.0f, 110.0f, CardInset);

    menu.mediationDebuggerButton = AddButton(world, page, "MediationDebuggerButton", "Mediation debugger");
    Band(menu.mediationDebuggerButton->GetGameObject(), 940.0f, 120.0f, CardInset);
    menu.sdkCallsButton = AddButton(world, page, "SdkCallsButton", "SDK calls");
    Band(menu.sdkCallsButton->GetGameObject(), 1080.0f, 120.0f, CardInset);
    menu.resetConsentButton = AddButton(world, page, "ResetConsentButton", std::string(DebugMenuBase::ResetConsentLabel));
    Band(menu.resetConsentButton->GetGameObject(), 1220.0f, 100.0f, CardInset);
    menu.closeButton = AddButton(world, page, "CloseButton", "Close");
    Band(menu.closeButton->GetGameObject(), 1340.0f, 120.0f, CardInset);
}

// The SDK calls page: a section per stand-in, newest call at the bottom, and the way back.
void BuildSdkCallsPage(Engine::World& world, Engine::GameObject& page, DebugMenuBase& menu) {
    Engine::GameObject* title = world.CreateObject("Title", &page);
    Band(*title, 30.0f, 80.0f, CardInset);
    AddLabel(world, *title, "SDK CALLS", 64.0f, Engine::Alignment::MiddleLeft);

    auto* calls = page.AddComponent<SdkCallsPage>();
    // Section i starts at 126 + 400 * i and takes 370 units, so 30 stay free before the next. The
    // third ends at 926 + 370 = 1296, above the Back button at 1340; a fourth would start at 1326
    // and run under it.
    constexpr float SectionTop = 126.0f, SectionStep = 400.0f, TitleHeight = 40.0f, TextHeight = 330.0f;
    for (int i = 0; i < SdkCallsPage::SectionCount; ++i) {
        SdkCallsPage::Section& section = calls->sections[static_cast<std::size_t>(i)];
        const float top = SectionTop + SectionStep * static_cast<float>(i);
        Engine::GameObject* heading = world.CreateObject("SectionTitle", &page);
        Band(*heading, top, TitleHeight, CardInset);
        AddLabel(world, *heading, std::string(section.title), 32.0f, Engine::Alignment::UpperLeft, DimLabelColor);

        Engine::GameObject* lines = world.CreateObject("SectionCalls", &page);
        // An inset of 28 plus the text's margin of 10 puts the glyphs 38 from the card's side,
        // close to the heading's 40. DebugText neither wraps nor clips: at 17 units a character
        // and 38 a line, the 884 x 330 rectangle holds eight lines of 50 characters inside its
        // margins.
        Band(*lines, top + TitleHeight, TextHeight, CardInset - 12.0f);
        auto* text = lines->AddComponent<DebugText>();
        text->fontTexture = DebugFontAtlas();
        text->charWidth = 16.0f;
        text->charSpace = 1.0f;
        text->lineHeight = 38.0f;
        text->margin = 10.0f;
        text->backGroundColor = {0.03f, 0.035f, 0.05f, 1.0f};
        text->SetColor({0.80f, 0.95f, 0.82f, 1.0f});
        section.text = text;
    }
    menu.sdkCallsPage = calls;
    menu.backButton = AddButton(world, page, "BackButton", "Back");
    Band(menu.backButton->GetGameObject(), 1340.0f, 120.0f, CardInset);
}

}  // namespace

// Collects the filled slots first, because the cut below depends on how many there are. Empty
// slots are skipped, but each line still prints the entry's own index.
std::string TestGroupLines(const IDebugHost& systemService) {
    std::vector<const AbTestEntry*> tests;
    for (const std::optional<AbTestEntry>& entry : systemService.DeclaredAbTests()) {
        if (entry) tests.push_back(&*entry);
    }
    if (tests.empty()) return "The game declares no A/B tests.";
    std::string lines;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        // The last line is given up for the remainder only when there are too many tests. Six
        // tests fill six lines; with eight, i = 5 writes "... and 3 more" after five tests, so the
        // text stays at six lines.
        if (i + 1 == TestGroupLineCount && tests.size() > TestGroupLineCount) {
            lines += fmt::format("... and {} more\n", tests.size() - i);
            break;
        }
        const AbTestEntry& test = *tests[i];
        std::string group;
        if (!systemService.TryGetTestGroupStringValue(group, test.index, test.prefix)) group = "(not drawn)";
        lines += fmt::format("{}: {} = {}\n", test.index, test.prefix, group);
    }
    return lines;
}

// Nests the objects as DebugMenu, Visible, Card and then the two pages. The component sits on the
// root and not on Visible, so switching Visible off hides the menu without deactivating the object
// whose component has to show it again.
Engine::GameObject* DebugMenuBase::BuildTemplate(Engine::World& world) {
    Engine::GameObject* root = world.CreateTemplate("DebugMenu");
    Fill(*root);
    auto* menu = root->AddComponent<DebugMenuBase>();

    // While open, the menu dims the game and takes every touch on the screen.
    Engine::GameObject* visible = world.CreateObject("Visible", root);
    Fill(*visible);
    auto* shade = visible->AddComponent<Engine::Image>();
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    shade->SetBlocksPointer(true);
    menu->visibleRoot = visible;

    Engine::GameObject* card = world.CreateObject("Card", visible);
    auto* cardRect = card->AddComponent<Engine::UIRect>();
    // Below the frame-rate overlay in the upper left corner, above the banner along the bottom.
    cardRect->SetSizeDelta({940.0f, 1500.0f});
    card->AddComponent<Engine::Image>()->SetColor(CardColor);

    Engine::GameObject* mainPage = world.CreateObject("MainPage", card);
    Fill(*mainPage);
    BuildMainPage(world, *mainPage, *menu);
    menu->mainPage = mainPage;

    Engine::GameObject* callsPage = world.CreateObject("SdkCallsPage", card);
    Fill(*callsPage);
    BuildSdkCallsPage(world, *callsPage, *menu);
    callsPage->SetActive(false);

    visible->SetActive(false);
    return root;
}

// Copies only the scene references: the service, the time hold and the bindings start out empty,
// so a clone holds no game time and needs its own ManualStart. A new reference has to be added
// both here and in OnCloned. Left out here it is null in the clone; left out there it keeps
// pointing at the source's object.
DebugMenuBase::DebugMenuBase(const DebugMenuBase& other)
    : Engine::Component(other),
      visibleRoot(other.visibleRoot),
      versionsText(other.versionsText),
      resolutionText(other.resolutionText),
      testGroupText(other.testGroupText),
      fpsToggle(other.fpsToggle),
      lvMoveToggle(other.lvMoveToggle),
      mediationDebuggerButton(other.mediationDebuggerButton),
      closeButton(other.closeButton),
      mainPage(other.mainPage),
      sdkCallsPage(other.sdkCallsPage),
      sdkCallsButton(other.sdkCallsButton),
      resetConsentButton(other.resetConsentButton),
      backButton(other.backButton) {}

// The copy constructor leaves the pointers at the source's objects; without this step the clone
// would show, hide and bind the source's widgets instead of its own.
void DebugMenuBase::OnCloned(const Engine::CloneMap& map) {
    visibleRoot = map.Remap(visibleRoot);
    versionsText = map.Remap(versionsText);
    resolutionText = map.Remap(resolutionText);
    testGroupText = map.Remap(testGroupText);
    fpsToggle = map.Remap(fpsToggle);
    lvMoveToggle = map.Remap(lvMoveToggle);
    mediationDebuggerButton = map.Remap(mediationDebuggerButton);
    closeButton = map.Remap(closeButton);
    mainPage = map.Remap(mainPage);
    sdkCallsPage = map.Remap(sdkCallsPage);
    sdkCallsButton = map.Remap(sdkCallsButton);
    resetConsentButton = map.Remap(resetConsentButton);
    backButton = map.Remap(backButton);
}

void DebugMenuBase::ManualStart(IDebugHost& systemService) {
    // Kept as a bare pointer, so the host has to stay alive as long as the menu can use it.
    _systemService = &systemService;
    // Started again, it binds its controls once, to the new service.
    _bindings.DisposeAll();

    // Each control is optional: a null one is skipped and the rest still work. The toggle is put
    // off before the subscription, so that change cannot reach the host. The handlers capture this
    // and must not outlive the menu.
    if (fpsToggle) {
        fpsToggle->SetIsOnWithoutNotify(false);
        _bindings.Add(fpsToggle->ValueChangedStream().Subscribe([this](const bool& on) { OnToggleFpsView(on); }));
    }
    if (lvMoveToggle) {
        lvMoveToggle->SetIsOnWithoutNotify(false);
        _bindings.Add(lvMoveToggle->ValueChangedStream().Subscribe([this](const bool& on) { OnToggleLvMove(on); }));
    }
    if (mediationDebuggerButton) {
        _bindings.Add(mediationDebuggerButton->ClickStream().Subscribe([this](const Engine::Unit&) {
            OnClickMediationDebugger();
        }));
    }
    if (closeButton) {
        _bindings.Add(closeButton->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickClose(); }));
    }
    if (sdkCallsButton) {
        _bindings.Add(sdkCallsButton->ClickStream().Subscribe([this](const Engine::Unit&) { ShowSdkCalls(); }));
    }
    if (backButton) {
        _bindings.Add(backButton->ClickStream().Subscribe([this](const Engine::Unit&) { ShowMainPage(); }));
    }
    if (resetConsentButton) {
        _bindings.Add(resetConsentButton->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickResetConsent(); }));
    }

    if (testGroupText) testGroupText->SetText(TestGroupLines(systemService));
    // Hide also releases the time hold, so starting a menu that is already open closes it and lets
    // the game run on.
    Hide();
}

// Resets the page through ShowMainPage because Hide leaves the pages as they were; a menu closed
// on the SDK calls page would otherwise open there again.
void DebugMenuBase::Show() {
    if (visibleRoot) visibleRoot->SetActive(true);
    _timeHold.Stop(GetWorld().GetClock());
    ShowMainPage();
    if (versionsText) {
        // Both the service and its analytics may be missing. The app version is then blank, and
        // without a service the build reads 0.
        const Analytics* analytics = _systemService ? _systemService->GetAnalytics() : nullptr;
        const std::string_view app = analytics ? std::string_view(analytics->ApplicationVersion()) : "";
        const std::int32_t build = _systemService ? _systemService->BuildVersion() : 0;
        versionsText->SetText(fmt::format("app: {}\nbuild: {}\nengine: {}", app, build, EngineVersion));
    }
    UpdateResolutionText();
}

// The first ManualStart calls this before any Stop, and OnDestroy may release again after it, so
// TimeHold::Release has to accept a call with nothing held.
void DebugMenuBase::Hide() {
    if (visibleRoot) visibleRoot->SetActive(false);
    _timeHold.Release(GetWorld().GetClock());
}

void DebugMenuBase::OnDestroy() { _timeHold.Release(GetWorld().GetClock()); }

bool DebugMenuBase::Visible() const { return visibleRoot && visibleRoot->ActiveSelf(); }

void DebugMenuBase::UpdateResolutionText() {
    if (!resolutionText) return;
    const Engine::Screen& screen = GetWorld().GetScreen();
    const float dpi = _systemService ? _systemService->ScreenDpi() : 0.0f;
    // The density is worked back from the rendered pixels: six digits say it, the float's last
    // ones (250.00002) only look wrong.
    resolutionText->SetText(fmt::format("{} x {} dpi={:g}", screen.Width(), screen.Height(), dpi));
}

void DebugMenuBase::ShowSdkCalls() {
    if (mainPage) mainPage->SetActive(false);
    if (sdkCallsPage) sdkCallsPage->GetGameObject().SetActive(true);
}

void DebugMenuBase::ShowMainPage() {
    if (sdkCallsPage) sdkCallsPage->GetGameObject().SetActive(false);
    if (mainPage) mainPage->SetActive(true);
}

void DebugMenuBase::OnUpdate() {
    // Counted on the world's frames, not from the opening: a menu opened at frame 130 is next
    // refreshed at 192. Show writes the text itself, so it need not wait for that.
    if (GetWorld().GetClock().FrameCount() % ResolutionRefreshFrames == 0) UpdateResolutionText();
}

// Works through the world's ConsentGate, without the service. Nothing in this class puts the old
// caption back, so the new one stays after the menu is closed and reopened.
void DebugMenuBase::OnClickResetConsent() {
    ConsentGate::Of(GetWorld()).ResetAnswer();
    // Said on the button itself, so the tester knows it took.
    if (Engine::Text* label = resetConsentButton ? resetConsentButton->GetGameObject().GetComponentInChildren<Engine::Text>()
                                                 : nullptr) {
        label->SetText(std::string(ConsentResetLabel));
    }
}

void DebugMenuBase::OnClickMediationDebugger() {
    if (!_systemService) return;
    _systemService->ShowMediationDebugger();
    Engine::Log::Message("Show MediationDebugger");
}

void DebugMenuBase::OnClickClose() { Hide(); }

void DebugMenuBase::OnToggleFpsView(bool on) {
    // ManualStart stores the service before it binds the toggles, so a change made through them
    // finds it set.
    if (_systemService) _systemService->SetEnableFpsView(on);
}

void DebugMenuBase::OnToggleLvMove(bool on) {
    if (_systemService) _systemService->SetEnableLevelMoveDebug(on);
}

}  // namespace Ostrel::HyperCasual

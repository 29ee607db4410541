// The debug menu over the framework's overlay canvas, opened with the hidden command and worked
// with real mouse events through the event pump, as a tester does on the device.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Consent/ConsentGate.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/DebugText.h"
#include "Framework/Debug/FpsView.h"
#include "Framework/Debug/SdkCallsPage.h"
#include "Sdk/Core/CallRecord.h"
#include "tests/Framework/Debug/DebugScene.h"
#include "tests/Support/InputTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace {

using Ostrel::HyperCasual::DebugMenuBase;
using Ostrel::HyperCasual::SystemService;

// Adds to the debug scene what these tests share: opening the menu by its pass code, reading text
// off it and searching the SDK call records. Start has to come first, since it creates the screen,
// the world and the framework objects that the helpers reach through World and Service.
class DebugMenuTest : public DebugTesting::DebugScene {
protected:
    // The size becomes the pointer screen's when Start runs; the phone fixtures below pass their
    // own.
    explicit DebugMenuTest(int width = 540, int height = 960) : DebugScene(width, height) {}

    // Opens the menu and lets the overlay canvas come on with it.
    DebugMenuBase& Open() {
        // Taps the cells of the pass code, so the screen must be free to take touches. The extra
        // frame is for the canvas, whose state follows what is showing.
        OpenMenu();
        Frames(1);
        DebugMenuBase* menu = Service().DebugMenu();
        if (!menu) ADD_FAILURE() << "the pass code opened no menu";
        return *menu;
    }
    static std::string TextOf(const Ostrel::HyperCasual::DebugText* text) { return text ? text->Text() : "<none>"; }
    // A page line without its game time.
    static std::string LastCall(const std::string& text) {
        // With a single line, rfind gives npos and adding 1 wraps to 0, so the whole text is
        // taken. The next line cuts through the first space: a time followed by "ox_debug_check
        // level=7" leaves just "ox_debug_check level=7".
        const std::string line = text.substr(text.rfind('\n') + 1);
        return line.substr(line.find(' ') + 1);
    }
    // Searches each line as compact JSON, so a fragment that spans a key and its value must be
    // written without spaces. A record that does not exist yet counts as not holding it, which
    // lets a caller poll.
    bool RecordHolds(std::string_view file, std::string_view fragment) {
        const Sdk::CallRecord* record = Sdk::Runtime::Of(World()).FindRecord(file);
        if (!record) return false;
        for (const Engine::Json& line : record->Tail()) {
            if (Engine::ToCompactText(line).find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(DebugMenuTest, ThePassCodeOpensTheMenuOverTheGameAndItTakesEveryTouch) {
    ASSERT_TRUE(Start());
    auto asset = Engine::InputActionAsset::FromJson(InputTests::PlayerInputActionJson);
    // Stands for the game: an action enabled on the same input as the menu, with a log of what it
    // hears.
    Engine::InputAction* touch = asset->FindAction("Player/Touch");
    touch->Enable(World().Input());
    InputTests::ActionLog game(*touch);
    EXPECT_EQ(Service().DebugMenu(), nullptr) << "made on first use";

    DebugMenuBase& menu = Open();
    EXPECT_TRUE(menu.Visible());
    EXPECT_TRUE(objects.canvas->Enabled()) << "the overlay canvas is on while the menu shows";
    EXPECT_EQ(menu.versionsText->GetText(),
              fmt::format("app: 0.1\nbuild: {}\nengine: brackwall engine 0.1", Service().BuildVersion()));

    // A swipe across the open menu, on its card or on the dimmed game around it, is the menu's:
    // the game hears nothing of it.
    game.Clear();
    // The log was cleared just before, so the taps that entered the pass code cannot count here.
    // The first swipe crosses the middle of the 960 high screen, the second runs 20 pixels from
    // its edge.
    screen->Drag({100.0f, 640.0f}, {440.0f, 640.0f});
    screen->Drag({20.0f, 940.0f}, {500.0f, 940.0f});
    EXPECT_TRUE(game.Entries().empty());

    TapOn(*menu.closeButton);
    Frames(1);
    EXPECT_FALSE(menu.Visible());
    EXPECT_FALSE(objects.canvas->Enabled()) << "nothing of the framework's is on the canvas any more";

    // Opened again, it is the same menu.
    EXPECT_EQ(&Open(), &menu);
    EXPECT_TRUE(menu.Visible());
}

TEST_F(DebugMenuTest, GameTimeStandsStillWhileTheMenuIsOpen) {
    ASSERT_TRUE(Start());
    Engine::Clock& clock = World().GetClock();
    // A scale other than 1 tells restoring the found scale apart from merely setting it back to
    // normal.
    clock.SetTimeScale(1.5f);
    DebugMenuBase& menu = Open();
    // Read once the menu is open, so the frames spent tapping the pass code are not counted. The
    // comparison can be exact because the clock must not move at all.
    const double opened = clock.TimeSinceStart();
    Frames(30);
    EXPECT_EQ(clock.TimeSinceStart(), opened) << "the level went on behind the menu";

    // Goes to another page and back before closing: changing pages must neither restart the clock
    // nor lose the remembered scale.
    TapOn(*menu.sdkCallsButton);
    TapOn(*menu.backButton);
    TapOn(*menu.closeButton);
    Frames(1);
    EXPECT_EQ(clock.TimeScale(), 1.5f) << "closing gives back the scale the menu found";
    Frames(10);
    EXPECT_GT(clock.TimeSinceStart(), opened);
}

TEST_F(DebugMenuTest, TheAbListSaysWhenTheGameDeclaresNoTests) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Open().testGroupText->GetText(), "The game declares no A/B tests.");
}

TEST_F(DebugMenuTest, TheAbListGivesEachDeclaredTestsNameAndDrawnGroup) {
    // The record is already marked as assigned, so the expected groups are fixed and do not hang
    // on a draw. It must be stored before Start, which writes it to the settings ahead of the
    // service's own start.
    SystemService::SaveData record(250.0f, false);
    record.testGroupAssigned = true;
    record.testGroupValues = {"color_red", "", "speed_fast"};
    storedRecord = Engine::ToJsonText(record);
    using Entry = SystemService::AbTestEntry;
    // Slot 1 is left undeclared. The numbers are slots, not positions in the output, so the list
    // goes from 0 to 2, and "color_red" in slot 0 shows as "0: color = red".
    ASSERT_TRUE(Start({Entry::CreateString(0, "color", {"red", "blue"}), std::nullopt,
                       Entry::CreateString(2, "speed", {"slow", "fast"})}));

    DebugMenuBase& menu = Open();
    EXPECT_EQ(menu.testGroupText->GetText(), "0: color = red\n2: speed = fast\n");
}

TEST_F(DebugMenuTest, TheFpsToggleShowsAndHidesTheFrameRateOverlay) {
    ASSERT_TRUE(Start());
    DebugMenuBase& menu = Open();
    EXPECT_FALSE(menu.fpsToggle->IsOn());

    TapOn(*menu.fpsToggle);
    Frames(2);
    EXPECT_TRUE(menu.fpsToggle->IsOn());
    Ostrel::HyperCasual::FpsView* view = Service().GetFpsView();
    ASSERT_NE(view, nullptr) << "cloned from its template on first use";
    EXPECT_TRUE(view->Visible());
    // Just the label is compared, since the figure after it depends on the frames measured.
    EXPECT_EQ(TextOf(view->text).substr(0, 5), "AVG: ");

    TapOn(*menu.fpsToggle);
    Frames(1);
    EXPECT_FALSE(menu.fpsToggle->IsOn());
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(Service().GetFpsView(), view) << "hidden, not destroyed";
}

TEST_F(DebugMenuTest, TheLevelMoveToggleShowsButtonsThatCallTheGame) {
    ASSERT_TRUE(Start());
    int next = 0, previous = 0;
    Service().OnNextLevelButton = [&next] { ++next; };
    Service().OnPrevLevelButton = [&previous] { ++previous; };
    DebugMenuBase& menu = Open();
    EXPECT_FALSE(Service().levelButtonsRoot->ActiveSelf());

    TapOn(*menu.lvMoveToggle);
    EXPECT_TRUE(Service().levelButtonsRoot->ActiveSelf());
    TapOn(*menu.closeButton);
    Frames(1);
    // Unlike a plain close, which turns the canvas off, this one must leave it on, or the level
    // buttons would vanish with the menu.
    EXPECT_TRUE(objects.canvas->Enabled()) << "the buttons keep the overlay canvas on";

    TapOn(*Service().nextLevelButton);
    TapOn(*Service().nextLevelButton);
    TapOn(*Service().prevLevelButton);
    // Two taps against one: handlers wired the wrong way round would give 1 and 2.
    EXPECT_EQ(next, 2);
    EXPECT_EQ(previous, 1);
}

TEST_F(DebugMenuTest, TheMediationDebuggerButtonOpensTheAdSdksDebugger) {
    ASSERT_TRUE(Start());
    DebugMenuBase& menu = Open();
    // Capturing starts after the menu is open, so the count below covers the tap alone.
    Testing::LogCapture log;
    TapOn(*menu.mediationDebuggerButton);
    Frames(1);

    EXPECT_TRUE(RecordHolds("ads.jsonl", "\"call\":\"ShowMediationDebugger\""));
    EXPECT_EQ(log.Count(Engine::LogType::Message, {"Show MediationDebugger"}), 1);
}

TEST_F(DebugMenuTest, TheResolutionLineGivesThePixelSizeAndTheRenderingDensity) {
    ASSERT_TRUE(Start());
    DebugMenuBase& menu = Open();
    // The density is asked of the service, as this test does not fix it. The g format drops
    // trailing zeros, so 250.0 reads "250".
    const std::string expected = fmt::format("{} x {} dpi={:g}", 540, 960, Service().ScreenDpi());
    EXPECT_EQ(menu.resolutionText->GetText(), expected);

    // A resized window shows within 64 frames.
    World().GetScreen().SetSize(720, 1280);
    // The line is not promised to follow a resize at once, so the full 64 frames pass before it is
    // read. The density is read again too, as it may change with the size.
    Frames(64);
    EXPECT_EQ(menu.resolutionText->GetText(), fmt::format("720 x 1280 dpi={:g}", Service().ScreenDpi()));
}

class DebugMenuOnAPhone : public DebugMenuTest {
protected:
    // TEST_F needs a fixture it can construct without arguments, so the size is fixed here.
    DebugMenuOnAPhone() : DebugMenuTest(1080, 1920) {}
};

TEST_F(DebugMenuOnAPhone, TheResolutionLineOfAPhoneAtTheDefaultDensity) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(Service().ScreenDpi(), 250.0f) << "a first start at the default density";
    EXPECT_EQ(Open().resolutionText->GetText(), "1080 x 1920 dpi=250");
}

TEST_F(DebugMenuTest, TheSdkCallsPageShowsTheStandInsLatestCallsLive) {
    ASSERT_TRUE(Start());
    // Analytics delivers once its dependency check has come back.
    for (int frame = 0; frame < 300 && !RecordHolds("analytics.jsonl", "ox_session_start"); ++frame) Frames(1);
    DebugMenuBase& menu = Open();
    TapOn(*menu.sdkCallsButton);
    Frames(1);
    ASSERT_TRUE(menu.sdkCallsPage->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(menu.mainPage->ActiveSelf());

    const auto& sections = menu.sdkCallsPage->sections;
    // This is a copy of the text at this moment; later checks call TextOf again to see what the
    // page has added.
    const std::string analytics = TextOf(sections[0].text);
    EXPECT_NE(analytics.find("ox_session_start version=0.1"), std::string::npos) << analytics;
    EXPECT_NE(TextOf(sections[1].text).find("Start"), std::string::npos) << TextOf(sections[1].text);
    EXPECT_NE(TextOf(sections[2].text).find("InitializeSdk"), std::string::npos) << TextOf(sections[2].text);

    // A new event shows at the bottom of its section as soon as the SDK has it.
    Service().GetAnalytics()->AddEvent("ox_debug_check", {Ostrel::HyperCasual::Analytics::Param("level", 7)});
    // Gives the event time to reach the SDK's record and the page time to draw it.
    Frames(2);
    EXPECT_EQ(LastCall(TextOf(sections[0].text)), "ox_debug_check level=7");

    TapOn(*menu.backButton);
    EXPECT_TRUE(menu.mainPage->ActiveSelf());
    EXPECT_FALSE(menu.sdkCallsPage->GetGameObject().ActiveSelf());
}

TEST_F(DebugMenuTest, TheResetConsentButtonForgetsTheAnswerSoTheNextStartAsksAgain) {
    ASSERT_TRUE(Start());
    Ostrel::HyperCasual::ConsentGate& gate = Ostrel::HyperCasual::ConsentGate::Of(World());
    gate.Answer(false);
    // Makes sure there is a saved answer to forget; otherwise the check after the tap would prove
    // nothing.
    ASSERT_EQ(World().Settings().GetString(Ostrel::HyperCasual::ConsentGate::AnswerKey, ""), "refused");

    DebugMenuBase& menu = Open();
    TapOn(*menu.resetConsentButton);
    EXPECT_EQ(World().Settings().GetString(Ostrel::HyperCasual::ConsentGate::AnswerKey, ""), "");
    EXPECT_FALSE(Sdk::Runtime::Of(World()).Mediation().HasUserConsent()) << "the SDK's own flag is cleared too";
    EXPECT_EQ(menu.resetConsentButton->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(),
              DebugMenuBase::ConsentResetLabel);
    EXPECT_TRUE(menu.Visible()) << "the menu stays open";

    // The next start, on the same device.
    Ostrel::HyperCasual::ConsentGate next(World().Settings(), Sdk::Runtime::Of(World()).Mediation());
    // Pending needs both halves of the reset: a leftover "refused" would start this gate Refused,
    // and a consent flag still set in the SDK would start it Consented.
    EXPECT_EQ(next.GetState(), Ostrel::HyperCasual::ConsentGate::State::Pending);
}

}  // namespace

class DebugMenuOnAHighDensityPhone : public DebugMenuTest {
protected:
    DebugMenuOnAHighDensityPhone() : DebugMenuTest(1170, 2532) {}
};

// The density applied is worked back from the rendered pixels; the line shows it as a reader
// expects, not with the float's last digits.
TEST_F(DebugMenuOnAHighDensityPhone, TheResolutionLineShowsTheDensityWithoutTheFloatsLastDigits) {
    // Has to be set before Start, which hands it to the screen ahead of building the framework.
    // The service then brings the density down from 480 to about 250.
    screenDpi = 480.0f;
    ASSERT_TRUE(Start());
    ASSERT_NEAR(Service().ScreenDpi(), 250.0f, 0.01f);
    // Opens the menu through the service, without the pass code, so the check of the pointer below
    // guards the dereference that follows it.
    Service().ShowDebugMenu();
    Frames(1);
    ASSERT_NE(Service().DebugMenu(), nullptr);
    // A density such as 249.99998 passes the tolerance above, yet must read "250" here.
    EXPECT_EQ(Service().DebugMenu()->resolutionText->GetText(), "1170 x 2532 dpi=250");
}

/*
 * Exercises a window that covers the game while the network is down. The fixture feeds it two
 * switches, online and language, through callbacks, and passes it the frame time after every world
 * update. Tests either call ManualUpdate directly to jump ahead in time or run real frames, then
 * look at visibility, fade values, message text and the clock's time scale. The window adds up how
 * long the network has been away, compares that with a tolerance at its checks, fades in or out
 * towards a goal and holds game time while it shows itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/FrameworkTemplates.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "Framework/UI/SystemLanguage.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::NoConnectionWindow;
using Ostrel::HyperCasual::SystemLanguage;

// The window cloned onto an overlay canvas and stepped every frame with the scaled frame time,
// as the system service does, on a network the test switches on and off.
class NoConnectionWindowTest : public ::testing::Test {
protected:
    // Registration comes first because Instantiate yields null when the template is unknown. Both
    // callbacks are set before ManualStart, which takes the tolerance of 10 seconds.
    NoConnectionWindowTest() {
        canvas = screen.world.CreateObject("OstrelCanvas");
        canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(900);
        Ostrel::HyperCasual::RegisterFrameworkTemplates(screen.world);
        window = NoConnectionWindow::Instantiate(*canvas);
        // The callbacks read the fixture's fields at each call, so a test changes the network or
        // the language just by assigning to them.
        window->SetReachabilityQuery([this] { return online; });
        window->SetLanguageQuery([this] { return language; });
        window->ManualStart(10);
        // Passes the world's scaled delta and ignores the argument it receives. While the window
        // holds the time scale at 0 this delta is 0 too, so noticing the network's return cannot
        // depend on it.
        screen.afterUpdate = [this](double) { window->ManualUpdate(screen.world.GetClock().DeltaTime()); };
    }

    Testing::LogCapture log;
    UiTests::ScreenPointer screen;
    Engine::GameObject* canvas = nullptr;
    NoConnectionWindow* window = nullptr;
    bool online = true;
    SystemLanguage language = SystemLanguage::Other;
};

TEST_F(NoConnectionWindowTest, ItIsMadeFromItsTemplateUnderTheParentAndStartsHidden) {
    // Asserted, not merely expected, because the lines after it dereference the window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject().GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->blackScreen->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->TorrelanceSeconds(), 10.0f);
}

// Checks every second, as the system service's step makes them.
TEST_F(NoConnectionWindowTest, ItAppearsOnlyOnceTheDisconnectionOutlastsTheTolerance) {
    EXPECT_FALSE(window->TryShow()) << "connected";
    online = false;
    // Ten steps of 1 s bring the count to exactly 10, and 10 > 10 is false, so the window stays
    // away. The eleventh step makes it 11, and 11 > 10 lets it show.
    for (int second = 0; second < 10; ++second) window->ManualUpdate(1.0f);
    EXPECT_FALSE(window->TryShow()) << "10 s without a network is not more than 10 s";
    EXPECT_EQ(log.Count(LogType::Message, {"CheckConnection : 10 <> 10"}), 1);
    window->ManualUpdate(1.0f);
    EXPECT_TRUE(window->TryShow());
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->text->GetText(), "Can't load data\nCheck your connection");

    // Being connected wins over the time already counted: TryShow answers false at once.
    online = true;
    EXPECT_FALSE(window->TryShow()) << "the network is back";
}

TEST_F(NoConnectionWindowTest, ItFadesInAndGoesAwayAtTheFirstCheckThatFindsTheNetworkBack) {
    online = false;
    // A single step of 11 s passes the tolerance of 10 without running any frames.
    window->ManualUpdate(11.0f);
    ASSERT_TRUE(window->TryShow());
    // Half a second is enough for the whole fade. At its end the progress is 1, the backdrop's
    // alpha is 0.5 and the frame's scale is 0.75.
    screen.RunFor(0.5);
    EXPECT_NEAR(window->AnimCurrent(), 1.0f, 0.01f);
    EXPECT_NEAR(window->blackScreen->Color().a, 0.5f, 0.01f) << "black at half alpha";
    EXPECT_NEAR(window->frameTransform->LocalScale().x, 0.75f, 0.01f);

    online = true;
    // Checks come once a second, so a full second is sure to contain one. It turns the goal to 0
    // and clears the counted time, while hiding waits for the fade that follows.
    screen.RunFor(1.0);  // the next check
    EXPECT_EQ(window->AnimGoal(), 0.0f);
    EXPECT_EQ(window->Disconnection(), 0.0f);
    screen.RunFor(1.0);
    EXPECT_FALSE(window->Visible()) << "faded out and put away";
    EXPECT_FALSE(window->blackScreen->GetGameObject().ActiveSelf());
}

// A frame of a third of a second (the engine's longest) is more than the whole fade: the window
// must land on its goal, not swing past it further each frame.
TEST_F(NoConnectionWindowTest, LongFramesNeverOvershootTheFade) {
    online = false;
    window->ManualUpdate(11.0f);
    ASSERT_TRUE(window->TryShow());
    // Twelve frames of a third of a second make 4 s, all offline, so the goal stays at 1. Progress
    // must stay within 0 to 1 and alpha within 0 to 0.5 after every frame, not only at the end.
    for (int frame = 0; frame < 12; ++frame) {
        window->ManualUpdate(1.0f / 3.0f);
        EXPECT_GE(window->AnimCurrent(), 0.0f);
        EXPECT_LE(window->AnimCurrent(), 1.0f);
        EXPECT_GE(window->blackScreen->Color().a, 0.0f);
        EXPECT_LE(window->blackScreen->Color().a, 0.5f);
    }
    // Compared exactly: the progress has to be set onto its goal, not just come close to it.
    EXPECT_EQ(window->AnimCurrent(), 1.0f);
}

// The template's window shows itself, as the game has it: at once when the game starts offline,
// mid-game only once the drop outlasts the tolerance. Game time waits while it is up.
TEST_F(NoConnectionWindowTest, OfItselfItShowsAtAnOfflineStartOrAfterTheToleranceAndHoldsGameTime) {
    ASSERT_TRUE(window->showWhenOffline);
    Engine::Clock& clock = screen.world.GetClock();
    online = false;
    // Slightly over one second, to get past the first check. No tolerance applies, because there
    // was no connection at the start.
    screen.RunFor(1.1);
    EXPECT_TRUE(window->Visible()) << "offline from the start: at the first check";
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    online = true;
    // Leaves up to a second for the next check and the rest for the fade out, after which game
    // time runs again.
    screen.RunFor(1.5);
    EXPECT_FALSE(window->Visible()) << "real time goes on behind it, so the network's return is seen";
    EXPECT_EQ(clock.TimeScale(), 1.0f);

    online = false;
    // 9.5 s stays below the tolerance. The 2 s after it bring the drop to 11.5 s, beyond 10 even
    // when the deciding check comes up to a second late.
    screen.RunFor(9.5);
    EXPECT_FALSE(window->Visible()) << "a drop no longer than the tolerance of 10 s";
    screen.RunFor(2.0);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    // Destroyed while visible, so the usual route through the network's return and the fade never
    // runs, yet the time scale has to be restored.
    screen.world.Destroy(&window->GetGameObject());
    screen.Frame();
    EXPECT_EQ(clock.TimeScale(), 1.0f) << "a window that goes while up gives the time back";
}

TEST_F(NoConnectionWindowTest, TheMessageFollowsTheDevicesLanguage) {
    online = false;
    window->ManualUpdate(11.0f);
    // The same window is shown again for each language without being hidden in between, so TryShow
    // must ask for the language and set the text every time. Traditional Chinese gets the English
    // message, as does any other language.
    for (const auto& [lang, message] : {
             std::pair{SystemLanguage::Japanese, NoConnectionWindow::JapaneseMessage},
             std::pair{SystemLanguage::ChineseSimplified, NoConnectionWindow::ChineseMessage},
             std::pair{SystemLanguage::ChineseTraditional, NoConnectionWindow::EnglishMessage},
             std::pair{SystemLanguage::Other, NoConnectionWindow::EnglishMessage},
         }) {
        language = lang;
        ASSERT_TRUE(window->TryShow());
        EXPECT_EQ(window->text->GetText(), message);
    }
}

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    using Ostrel::HyperCasual::LanguageOfLocale;
    // The language part has to match whole, so "jav" is not Japanese. Both "_" and "-" separate
    // the parts, and an encoding or "@" suffix does not matter. Chinese counts as Simplified
    // unless the script or region says otherwise: "zh_SG" is Simplified, "zh_TW" and "zh-Hant-HK"
    // are Traditional.
    for (const auto& [locale, expected] : {
             std::pair{"ja", SystemLanguage::Japanese},
             std::pair{"ja_JP.UTF-8", SystemLanguage::Japanese},
             std::pair{"zh", SystemLanguage::ChineseSimplified},
             std::pair{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
             std::pair{"zh-Hans", SystemLanguage::ChineseSimplified},
             std::pair{"zh_SG", SystemLanguage::ChineseSimplified},
             std::pair{"zh_TW", SystemLanguage::ChineseTraditional},
             std::pair{"zh-Hant-HK", SystemLanguage::ChineseTraditional},
             std::pair{"zh_HK.Big5@x", SystemLanguage::ChineseTraditional},
             std::pair{"en_US.UTF-8", SystemLanguage::Other},
             std::pair{"jav", SystemLanguage::Other},
             std::pair{"C", SystemLanguage::Other},
             std::pair{"", SystemLanguage::Other},
         }) {
        EXPECT_EQ(LanguageOfLocale(locale), expected) << locale;
    }
}

TEST_F(NoConnectionWindowTest, CoTryShowEndsAtOnceOnAGoodConnection) {
    // No frame is stepped before the check, so the routine has to finish inside StartRoutine
    // itself, without a single wait.
    const Engine::RoutineHandle wait = window->StartRoutine(window->CoTryShow());
    EXPECT_TRUE(wait.IsDone()) << "in the same frame";
}

TEST_F(NoConnectionWindowTest, CoTryShowWaitsUntilTheConnectionIsBackAndTheWindowHasFaded) {
    online = false;
    window->ManualUpdate(11.0f);
    const Engine::RoutineHandle wait = window->StartRoutine(window->CoTryShow());
    screen.RunFor(3.0);
    EXPECT_FALSE(wait.IsDone());
    online = true;
    // Two seconds cover the wait for the next check, at most one second, and the fade after it.
    // The routine ends only when both are over.
    screen.RunFor(2.0);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_FALSE(window->Visible());
}

TEST_F(NoConnectionWindowTest, TouchesWhileItIsShownNeverReachTheGame) {
    online = false;
    window->ManualUpdate(11.0f);
    ASSERT_TRUE(window->TryShow());
    // Lets the fade in finish first, so the swipes meet the window at its full size.
    screen.RunFor(0.5);
    screen.Swipe({20, 480}, {500, 480});
    screen.Swipe({270, 480}, {270, 50});
    EXPECT_TRUE(screen.game->Entries().empty()) << ::testing::PrintToString(screen.game->Entries());
}

TEST(NoConnectionWindowTemplateTest, WithoutItsTemplateThereIsNoWindow) {
    Testing::LogCapture log;
    // A bare world, without the fixture, because the fixture registers the templates. Instantiate
    // must return null and log one error that names the template's path.
    Engine::World world;
    Engine::GameObject* parent = world.CreateObject("Canvas");
    EXPECT_EQ(NoConnectionWindow::Instantiate(*parent), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, {"Ostrel/Prefabs/NoConnectionWindow"}), 1);
}

}  // namespace

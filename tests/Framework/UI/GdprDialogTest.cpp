/*
 * Drives a consent dialog the way a player would, on a simulated screen whose world, clock and
 * frames the test controls. The fixture clones the dialog from its registered template under a
 * canvas, gives it product data and replaces its link opener with one that records addresses.
 * Tests then open it, tap or swipe, step frames and read the result from the dialog's flags, the
 * routine handle, the clock's time scale and the captured log. Opening comes before any tap, and a
 * frame must pass after a tap before the routine is seen to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/FrameworkTemplates.h"
#include "Framework/UI/GdprDialog.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::GdprDialog;

constexpr const char* PolicyUrl = "https://brackwall.example/privacy";

// The dialog cloned from its template onto an overlay canvas, as the system service does it, and
// pressed with real mouse events.
class GdprDialogTest : public ::testing::Test {
protected:
    // Templates have to be registered before Load can find the dialog's one, and the product data
    // and opener are in place before the first frame. The opener only notes the address, so no
    // browser starts during a test.
    GdprDialogTest() {
        Engine::GameObject* canvasObject = screen.world.CreateObject("OstrelCanvas");
        canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(900);
        Ostrel::HyperCasual::RegisterFrameworkTemplates(screen.world);
        Engine::GameObject* original = Engine::TemplateLibrary::Of(screen.world).Load(GdprDialog::TemplatePath);
        dialog = screen.world.Clone(*original, canvasObject)->GetComponent<GdprDialog>();
        dialog->SetProductInfo({"Brackwall Deluxe", PolicyUrl, "1.0"});
        dialog->SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        screen.Frame();
    }

    // The dialog shown as the system service shows it.
    void Open() {
        // The backdrop is switched on by its own call, ahead of the routine. The handle kept in
        // show tells later whether CoShow has run to its end.
        dialog->ShowBlackScreen();
        show = dialog->StartRoutine(dialog->CoShow());
        screen.Frame();
    }
    Engine::Clock& Clock() { return screen.world.GetClock(); }

    // Members are built in this order and destroyed in reverse, so the log capture exists before
    // the world does and outlives it.
    Testing::LogCapture log;
    UiTests::ScreenPointer screen;
    // Owned by the world, not by the fixture: once its object is destroyed, the pointer must not
    // be used again.
    GdprDialog* dialog = nullptr;
    Engine::RoutineHandle show;
    std::vector<std::string> opened;
};

TEST_F(GdprDialogTest, TheBackdropIsHiddenUntilShown) {
    EXPECT_FALSE(dialog->blackScreen->GetGameObject().ActiveSelf());
    dialog->ShowBlackScreen();
    EXPECT_TRUE(dialog->blackScreen->GetGameObject().ActiveSelf());
}

TEST_F(GdprDialogTest, GameTimeStandsStillUntilThePlayerAccepts) {
    // Half speed, not the default 1, so that giving back the earlier scale can be told apart from
    // simply resetting it to 1.
    Clock().SetTimeScale(0.5f);
    Open();
    EXPECT_EQ(Clock().TimeScale(), 0.0f);
    const double gameTime = Clock().TimeSinceStart();
    const double realTime = Clock().UnscaledTimeSinceStart();
    // Two real seconds pass. The scaled clock must not move at all, while the unscaled one must
    // gain more than 1.9 s, which leaves room for frame rounding.
    screen.RunFor(2.0);
    EXPECT_EQ(Clock().TimeSinceStart(), gameTime) << "the game stands still behind the dialog";
    EXPECT_GT(Clock().UnscaledTimeSinceStart(), realTime + 1.9);
    EXPECT_FALSE(show.IsDone());

    screen.TapOn(*dialog->acceptButton);
    EXPECT_TRUE(dialog->Accepted());
    EXPECT_EQ(log.Count(LogType::Message, {"OnClickGdprAccept"}), 1);
    // The tap sets the flag, but the routine gets one more frame to notice it, finish and restore
    // the time scale.
    screen.Frame();
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(Clock().TimeScale(), 0.5f) << "the time scale it had before";
}

TEST_F(GdprDialogTest, ARefusalEndsTheDialogWithoutConsentAndGivesTheTimeBack) {
    Open();
    screen.RunFor(1.0);
    screen.TapOn(*dialog->refuseButton);
    screen.Frame();
    EXPECT_TRUE(show.IsDone());
    EXPECT_TRUE(dialog->Refused());
    EXPECT_FALSE(dialog->Accepted());
    EXPECT_EQ(log.Count(LogType::Message, {"OnClickGdprRefuse"}), 1);
    // Nothing changed the scale beforehand, so the value given back is the default 1.
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
}

TEST_F(GdprDialogTest, WithoutStopTimeTheGameRunsOnBehindTheDialog) {
    // Set before Open so that it is already in force when CoShow starts.
    dialog->stopTime = false;
    Open();
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    const double gameTime = Clock().TimeSinceStart();
    screen.RunFor(1.0);
    EXPECT_GT(Clock().TimeSinceStart(), gameTime + 0.9);
    screen.TapOn(*dialog->acceptButton);
    screen.Frame();
    EXPECT_TRUE(show.IsDone());
}

TEST_F(GdprDialogTest, ATimeScaleOfZeroIsReportedAndOneComesBackAfterwards) {
    // Restoring the earlier scale faithfully would leave the game frozen here, since that scale
    // was 0. The dialog logs one error and falls back to 1.
    Clock().SetTimeScale(0.0f);
    Open();
    EXPECT_EQ(log.Count(LogType::Error, {"Original TimeScale is 0. is that OK?"}), 1);
    screen.TapOn(*dialog->acceptButton);
    screen.Frame();
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
}

// A scene load (or anything else) that destroys the dialog while it is open must not leave the
// game frozen for good.
TEST_F(GdprDialogTest, ADialogDestroyedWhileOpenGivesTheTimeBack) {
    Open();
    ASSERT_EQ(Clock().TimeScale(), 0.0f);
    // No button is pressed, so the time scale has to come back through the destruction itself,
    // within the next frame.
    screen.world.Destroy(&dialog->GetGameObject());
    screen.Frame();
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    const double gameTime = Clock().TimeSinceStart();
    screen.Frame();
    EXPECT_GT(Clock().TimeSinceStart(), gameTime);
}

TEST_F(GdprDialogTest, TheMessageNamesTheProduct) {
    Open();
    // Both halves matter: the name must be present and the placeholder gone, otherwise a message
    // that merely added the name would pass.
    const std::string& message = dialog->messageText->GetText();
    EXPECT_NE(message.find("Brackwall Deluxe"), std::string::npos) << message;
    EXPECT_EQ(message.find("${APP_NAME}"), std::string::npos) << message;
}

TEST(ReplaceAppNameTest, EveryPlaceholderGetsTheName) {
    using Ostrel::HyperCasual::ReplaceAppName;
    EXPECT_EQ(ReplaceAppName("${APP_NAME} and ${APP_NAME}", "Game"), "Game and Game");
    // Two placeholders side by side check that the search resumes exactly behind the inserted
    // text: "ab" goes in, then the next placeholder is found directly after it.
    EXPECT_EQ(ReplaceAppName("${APP_NAME}${APP_NAME}", "ab"), "abab");
    EXPECT_EQ(ReplaceAppName("no name here", "Game"), "no name here");
    EXPECT_EQ(ReplaceAppName("${APP_NAME", "Game"), "${APP_NAME") << "half a placeholder stays";
    // Here the name is itself the placeholder. Searching the inserted text again would find it
    // each time and never finish.
    EXPECT_EQ(ReplaceAppName("x${APP_NAME}y", "${APP_NAME}"), "x${APP_NAME}y") << "a name is never read again";
}

// The dialog has no way out but accept: the game under it takes no touch.
TEST_F(GdprDialogTest, TouchesOnTheDialogNeverReachTheGame) {
    // A control run: it proves that this very swipe reaches the game when nothing covers it, so
    // the empty record further down means something. The record is cleared before the dialog
    // opens.
    screen.Swipe({20, 480}, {500, 480});
    ASSERT_FALSE(screen.game->Entries().empty()) << "without the dialog the swipe is the game's";
    screen.game->Clear();

    Open();
    screen.Swipe({20, 480}, {500, 480});   // across the backdrop and the panel
    screen.Swipe({270, 900}, {270, 100});  // top to bottom
    screen.TapOn(*dialog->messageText);    // the message is no button
    // Pressed on a button but released far from it, a drag that must not leak through to the game
    // either.
    screen.Swipe(UiTests::ScreenPointer::CentreOf(*dialog->privacyPolicyButton), {530, 10});
    EXPECT_TRUE(screen.game->Entries().empty()) << ::testing::PrintToString(screen.game->Entries());
    EXPECT_FALSE(dialog->Accepted());
    EXPECT_FALSE(show.IsDone());
}

TEST_F(GdprDialogTest, ThePrivacyPolicyButtonOpensTheProductsAddress) {
    Open();
    screen.TapOn(*dialog->privacyPolicyButton);
    // Comparing the whole list also proves that one tap opens the address only once.
    EXPECT_EQ(opened, std::vector<std::string>{PolicyUrl});
    EXPECT_EQ(log.Count(LogType::Message, {"OnClickGdprPrivacyPolicy"}), 1);
    EXPECT_FALSE(dialog->Accepted()) << "reading the policy is not accepting it";
}

TEST_F(GdprDialogTest, WithoutAnAddressThePrivacyPolicyButtonOpensNothing) {
    // Replaces the fixture's product data before the dialog opens. The tap must then end in one
    // logged error without calling the opener.
    dialog->SetProductInfo({"Brackwall", "", "1.0"});
    Open();
    screen.TapOn(*dialog->privacyPolicyButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count(LogType::Error, {"no privacy policy address"}), 1);
}

}  // namespace

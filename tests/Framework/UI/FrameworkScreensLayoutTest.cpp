// Every screen the framework and the SDK stand-ins draw over the game, on phones and tablets
// from 4:3 to 21:9, upright and on their side: each control on screen, clear of the others and of
// the banner, its text inside it and large enough to read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/DebugText.h"
#include "Framework/Debug/SdkCallsPage.h"
#include "Framework/UI/GdprDialog.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Review/ReviewOverlay.h"
#include "tests/Framework/Debug/DebugScene.h"
#include "tests/Support/PhoneScreens.h"

namespace {

using Engine::GameObject;
using Engine::Rect;

using Testing::ScreenCase;
// The same screens as the HUD's layout test.
constexpr const auto& Screens = Testing::PhoneScreens;

// Text a player reads: at least 12 pixels to the em.
constexpr float MinimumTextPixels = 12.0f;
// Half a pixel of tolerance for rounding in the layout, used both for edges that touch and for
// edges that stick out.
constexpr float Slack = 0.5f;

// The object must have a UIRect; the pointer is not checked.
Rect ScreenRectOf(const GameObject& object) { return object.GetComponent<Engine::UIRect>()->ScreenRect(); }

// Rectangles count as overlapping when they share more than the tolerance on both axes. If a ends
// at x = 100, a b that begins at 99.6 merely touches it, while one that begins at 99.4 overlaps,
// because 99.4 < 99.5.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x - Slack && b.min.x < a.Max().x - Slack && a.min.y < b.Max().y - Slack &&
           b.min.y < a.Max().y - Slack;
}

// Each edge may stick out by the tolerance: with an outer edge at 0, an inner one at -0.4 passes
// and one at -0.6 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - Slack && inner.min.y >= outer.min.y - Slack &&
           inner.Max().x <= outer.Max().x + Slack && inner.Max().y <= outer.Max().y + Slack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") .. (" + std::to_string(r.Max().x) +
           ", " + std::to_string(r.Max().y) + ")";
}

// Starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
    for (const Engine::Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) {
        if (&at->Owner() == &ancestor) return true;
    }
    return false;
}

// Opens every framework screen once and resizes the display underneath it, so the checks also
// cover a layout that has to follow a change of size while it is shown.
class FrameworkScreensLayoutTest : public DebugTesting::DebugScene {
protected:
    // One framework screen, opened on the current screen size; it answers the root of what it shows.
    struct FrameworkScreen {
        const char* name;
        // Drawn under the ad overlay, so its controls must keep clear of the banner.
        bool underTheBanner;
        std::function<GameObject*()> open;
        // Must undo what open did, because the next screen is opened in the same world.
        std::function<void()> close;
    };

    void SetUp() override {
        ASSERT_TRUE(Start());
        // The overlay is kept as a plain pointer and is not owned by the test.
        overlay = &Sdk::Ads::AdOverlay::Install(World(), Sdk::Runtime::Of(World()).Mediation());
        // The banner arrives some frames after the start, and 600 frames is the limit for the
        // wait. It has to be up before any check, since CheckLayout measures against its
        // rectangle.
        for (int frame = 0; frame < 600 && !overlay->BannerButton().IsActiveAndEnabled(); ++frame) Frames(1);
        ASSERT_TRUE(overlay->BannerButton().IsActiveAndEnabled()) << "the banner never filled";
    }

    void Resize(const ScreenCase& screen) {
        World().GetScreen().SetSize(screen.width, screen.height);
        // Lets the layout react to the new size before rectangles are read.
        Frames(2);
    }

    // Checks every control and text under `root` on the current screen.
    void CheckLayout(const GameObject& root, bool underTheBanner) {
        const Engine::Screen& size = World().GetScreen();
        const Rect whole{{0.0f, 0.0f}, {static_cast<float>(size.Width()), static_cast<float>(size.Height())}};
        // Read again on every call, because the banner's place depends on the screen size.
        const Rect banner = ScreenRectOf(overlay->BannerButton().GetGameObject());
        EXPECT_TRUE(Inside(banner, whole)) << "the banner " << Describe(banner);

        std::vector<Engine::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        std::vector<const GameObject*> controls;
        for (const Engine::Button* button : buttons) {
            // Buttons in hidden parts of the screen are found too, but they cannot collide with
            // anything the player sees.
            if (!button->IsActiveAndEnabled()) continue;
            const Rect rect = ScreenRectOf(button->GetGameObject());
            // A cover that only keeps touches from the game is no control.
            if (rect.size.x >= whole.size.x - 1.0f && rect.size.y >= whole.size.y - 1.0f) continue;
            controls.push_back(&button->GetGameObject());
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Rect a = ScreenRectOf(*controls[i]);
            EXPECT_TRUE(Inside(a, whole)) << controls[i]->Name() << " leaves the screen: " << Describe(a);
            if (underTheBanner) {
                EXPECT_FALSE(Overlap(a, banner)) << controls[i]->Name() << " " << Describe(a) << " is under the banner";
            }
            // Starting behind i visits each pair once and never compares a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // A button placed inside another one lies within it by design, so such a pair is
                // not an overlap.
                if (IsAncestor(*controls[i], *controls[j]) || IsAncestor(*controls[j], *controls[i])) continue;
                const Rect b = ScreenRectOf(*controls[j]);
                EXPECT_FALSE(Overlap(a, b)) << controls[i]->Name() << " " << Describe(a) << " overlaps "
                                            << controls[j]->Name() << " " << Describe(b);
            }
        }

        std::vector<Engine::Text*> texts;
        root.GetComponentsInChildren(texts);
        // A screen with text but no button is accepted; one with neither means that open did not
        // work. The assertion leaves only this function, and the caller goes on with the next
        // screen size.
        ASSERT_FALSE(controls.empty() && texts.empty()) << "nothing is shown";
        for (const Engine::Text* text : texts) {
            if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
            const auto* rect = text->GetGameObject().GetComponent<Engine::UIRect>();
            const Rect onScreen = rect->ScreenRect();
            const std::string what = "the text \"" + text->PlainText() + "\"";
            EXPECT_TRUE(Inside(onScreen, whole)) << what << " leaves the screen: " << Describe(onScreen);
            // The font size is in the canvas's units and the scale factor turns it into pixels: a
            // size of 24 at a scale of 0.5 is exactly 12 and passes.
            EXPECT_GE(text->FontSize() * rect->ScaleFactor(), MinimumTextPixels) << what << " is too small to read";
            // Compared with the rectangle's own Size(), not with its place on screen, so both
            // sides are in the units the text is laid out in.
            const glm::vec2 needs = text->PreferredSize();
            EXPECT_LE(needs.x, rect->Size().x + Slack) << what << " is wider than its place";
            EXPECT_LE(needs.y, rect->Size().y + Slack) << what << " is taller than its place";
            if (underTheBanner) {
                EXPECT_FALSE(Overlap(onScreen, banner)) << what << " is under the banner";
            }
        }

        // Diagnostic text is a component of its own that the search for Engine::Text does not
        // cover, so it is checked separately.
        std::vector<Ostrel::HyperCasual::DebugText*> debugTexts;
        root.GetComponentsInChildren(debugTexts);
        for (const Ostrel::HyperCasual::DebugText* text : debugTexts) {
            if (!text->IsActiveAndEnabled()) continue;
            const auto* rect = text->GetGameObject().GetComponent<Engine::UIRect>();
            EXPECT_TRUE(Inside(rect->ScreenRect(), whole)) << "diagnostic text leaves the screen";
            // A character is taken to be half an em wide, hence the factor of 2: a charWidth of 12
            // at a scale of 0.5 gives the 12 pixels required.
            EXPECT_GE(2.0f * text->charWidth * rect->ScaleFactor(), MinimumTextPixels);
            // The widest line it may be given fits across it.
            const float line = 2.0f * text->margin + static_cast<float>(Ostrel::HyperCasual::SdkCallsPage::LineWidth + 2) *
                                                        (text->charWidth + text->charSpace);
            // Only the list of calls is filled with lines of LineWidth, so the other diagnostic
            // texts are not held to that width.
            if (text->GetGameObject().Name() == "SectionCalls") {
                EXPECT_LE(line, rect->Size().x + Slack);
            }
        }
    }

    // The entries share the members dialog and launch, so one screen has to be closed before
    // another is opened.
    std::vector<FrameworkScreen> AllScreens() {
        using namespace Ostrel::HyperCasual;
        Engine::GameObject& canvas = objects.canvas->GetGameObject();
        return {
            {"debug menu", true,
             [this] {
                 Service().ShowDebugMenu();
                 return &Service().DebugMenu()->GetGameObject();
             },
             [this] { Service().DebugMenu()->Hide(); }},
            {"SDK calls page", true,
             [this] {
                 Service().ShowDebugMenu();
                 // The calls are a page of the debug menu, so the menu is shown first and its
                 // object is the root for both entries.
                 Service().DebugMenu()->ShowSdkCalls();
                 return &Service().DebugMenu()->GetGameObject();
             },
             [this] { Service().DebugMenu()->Hide(); }},
            {"consent dialog", true,
             [this, &canvas] {
                 GameObject* original = Engine::TemplateLibrary::Of(World()).Load(GdprDialog::TemplatePath);
                 // The dialog is a copy under the framework's canvas; the loaded template itself
                 // stays untouched and can be cloned again.
                 dialog = World().Clone(*original, &canvas);
                 dialog->GetComponent<GdprDialog>()->ShowBlackScreen();
                 return dialog;
             },
             [this] { World().Destroy(dialog); }},
            {"no-connection window", true,
             [this, &canvas] {
                 NoConnectionWindow* window = NoConnectionWindow::Instantiate(canvas);
                 window->ManualStart(0);
                 window->Show();
                 dialog = &window->GetGameObject();
                 return dialog;
             },
             [this] { World().Destroy(dialog); }},
            {"mediation debugger", false,
             [this] {
                 Service().ShowMediationDebugger();
                 // The debugger is drawn by the ad overlay, so the overlay is the root to check,
                 // and the banner rule does not apply to it.
                 return &overlay->GetGameObject();
             },
             [this] { Sdk::Runtime::Of(World()).Mediation().CloseMediationDebugger(); }},
            {"store review sheet", false,
             [this] {
                 Sdk::Review::ReviewSdk& review = Sdk::Runtime::Of(World()).Review();
                 auto request = review.RequestReviewFlow();
                 // The request is answered some frames later, and its result may be used only once
                 // it is done. After 300 frames the wait ends.
                 for (int frame = 0; frame < 300 && !request->IsDone(); ++frame) Frames(1);
                 launch = review.LaunchReviewFlow(*request->GetResult());
                 Frames(2);
                 // The sheet is looked up by name. If it did not appear the result is null, which
                 // the test asserts against.
                 return World().FindObject(Sdk::Review::ReviewOverlay::ObjectName);
             },
             [this] {
                 Sdk::Runtime::Of(World()).Review().NotNow();
                 Frames(2);
             }},
        };
    }

    Sdk::Ads::AdOverlay* overlay = nullptr;
    // Set by the open of the two cloned windows and read by their close.
    GameObject* dialog = nullptr;
    // Holds the launch operation while the review sheet is open.
    std::shared_ptr<Sdk::Review::LaunchOperation> launch;
};

TEST_F(FrameworkScreensLayoutTest, EveryControlOfEveryScreenFitsEveryScreenClearOfTheOthersAndOfTheBanner) {
    for (FrameworkScreen& frameworkScreen : AllScreens()) {
        SCOPED_TRACE(frameworkScreen.name);
        GameObject* root = frameworkScreen.open();
        // Ends the whole test, because the remaining checks would dereference the root.
        ASSERT_NE(root, nullptr);
        for (const ScreenCase& screen : Screens) {
            SCOPED_TRACE(screen.name);
            Resize(screen);
            CheckLayout(*root, frameworkScreen.underTheBanner);
        }
        frameworkScreen.close();
        // Gives the closed screen time to go before the next one opens, so that its controls are
        // not mixed with the new ones.
        Frames(2);
    }
}

TEST_F(FrameworkScreensLayoutTest, TheConsentDialogsNoThanksIsAsLargeAsAcceptOnEveryScreen) {
    using Ostrel::HyperCasual::GdprDialog;
    GameObject* original = Engine::TemplateLibrary::Of(World()).Load(GdprDialog::TemplatePath);
    GameObject* object = World().Clone(*original, &objects.canvas->GetGameObject());
    // A reference into the cloned object, which stays alive through all the screen sizes below.
    const GdprDialog& consent = *object->GetComponent<GdprDialog>();
    ASSERT_NE(consent.refuseButton, nullptr);
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        Resize(screen);
        // Checked at every size, since a hidden button could still report a rectangle of the right
        // size.
        ASSERT_TRUE(consent.refuseButton->IsActiveAndEnabled());
        const Rect accept = ScreenRectOf(consent.acceptButton->GetGameObject());
        const Rect refuse = ScreenRectOf(consent.refuseButton->GetGameObject());
        // Width, height and lower edge are compared; the horizontal positions are left free
        // because the two stand next to each other.
        EXPECT_NEAR(refuse.size.x, accept.size.x, Slack);
        EXPECT_NEAR(refuse.size.y, accept.size.y, Slack);
        EXPECT_NEAR(refuse.min.y, accept.min.y, Slack) << "side by side, neither below the other";
    }
}

TEST_F(FrameworkScreensLayoutTest, AFullScreenAdKeepsItsCountdownAndCloseOnEveryScreen) {
    Sdk::Ads::MediationSdk& ads = Sdk::Runtime::Of(World()).Mediation();
    Ostrel::HyperCasual::AdService& service = *objects.adService;
    // Asks for an ad again on every frame until one is ready, for at most 600 frames.
    for (int frame = 0; frame < 600 && !service.RewardedReady(); ++frame) {
        service.LoadRewarded();
        Frames(1);
    }
    ASSERT_TRUE(service.RewardedReady());
    service.StartRoutine(service.CoShowRewarded());
    // The routine needs some frames to bring the ad up. Its presence is asserted below, so a wait
    // that ran out is not mistaken for a good layout.
    for (int frame = 0; frame < 120 && !ads.FullScreenAd(); ++frame) Frames(1);
    ASSERT_TRUE(ads.FullScreenAd().has_value());
    // The close (a skip on a rewarded ad) stands beside the countdown from the start.
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        Resize(screen);
        ASSERT_TRUE(overlay->CardCloseButton().IsActiveAndEnabled());
        // The root is the overlay itself, so the countdown and the close button are checked
        // against the screen edges and each other.
        CheckLayout(overlay->GetGameObject(), false);
    }
}

}  // namespace

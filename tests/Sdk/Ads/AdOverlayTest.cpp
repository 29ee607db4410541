/*
 * Plays simulated touches into an engine world and checks which ad widgets are active and what the
 * game's touch action and the SDK's event log received. The fixture joins a world, an SDK runtime
 * and the overlay. A touch is queued, the world's update handles it, the runtime is pumped to the
 * world's clock, and the overlay is then refreshed from the SDK's state. How long a test waits
 * follows from the delays in the shared test configuration, because an ad must be initialised,
 * loaded and displayed before its card can be touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Sdk/Ads/AdOverlay.h"
#include "tests/Sdk/Ads/AdsTestSupport.h"
#include "tests/Support/InputTestSupport.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using namespace AdsTests;
using Engine::TouchPhase;
using Sdk::Ads::AdOverlay;
using Strings = std::vector<std::string>;

constexpr float Frame = 1.0f / 60.0f;

// A phone-shaped world with the game's touch action enabled and the ad overlay installed. Each
// frame pumps the SDKs with the world's unscaled time during the update, as the framework does.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest()
        : runtime(TestConfig()), asset(Engine::InputActionAsset::FromJson(InputTests::PlayerInputActionJson)) {
        world.GetScreen().SetSize(540, 960);
        overlay = &AdOverlay::Install(world, runtime.Mediation());
        touch = asset->FindAction("Player/Touch");
        touch->Enable(world.Input());
        game = std::make_unique<InputTests::ActionLog>(*touch);
        // The log subscribes before InitializeSdk, so it misses nothing that the start-up sends.
        events = std::make_unique<EventLog>(runtime);
        runtime.Mediation().SetSdkKey(SdkKey);
        runtime.Mediation().InitializeSdk();
    }

    Sdk::Ads::MediationSdk& Ads() { return runtime.Mediation(); }

    void RunFrame() {
        world.BeginFrame(Frame);
        world.Update();
        // The pump follows the update, so a press handled in this frame can reach the SDK first.
        // Refresh comes last, so a test reads widgets that match the SDK's state after the pump.
        runtime.Pump(world.GetClock().UnscaledTimeSinceStart());
        world.EndFrame();
        overlay->Refresh();
    }
    void RunFor(double seconds) {
        // The tolerance keeps rounding in the summed frame times from adding a frame: sixty frames
        // of 1/60 s that sum to just under 1.0 would otherwise be followed by a sixty-first.
        const double end = world.GetClock().UnscaledTimeSinceStart() + seconds;
        while (world.GetClock().UnscaledTimeSinceStart() < end - 1e-6) RunFrame();
    }
    void Touch(TouchPhase phase, glm::vec2 at) {
        // Queued before the frame runs, so the same frame's update sees it.
        world.Input().QueueTouch(1, phase, at);
        RunFrame();
    }
    // A tap, or with `to` a swipe, in screen pixels.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        // Four frames, one for each step. With the same point twice the moves go nowhere, which
        // makes it a tap.
        Touch(TouchPhase::Began, from);
        Touch(TouchPhase::Moved, (from + to) * 0.5f);
        Touch(TouchPhase::Moved, to);
        Touch(TouchPhase::Ended, to);
    }
    static glm::vec2 CentreOf(const Engine::Button& button) {
        return button.GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
    }
    // An interstitial loaded and shown, its card on screen.
    void ShowInterstitial() {
        // The waits cover the 1 s initialisation, the 2 s load and the 0.25 s display delay, so on
        // return the countdown has barely begun.
        RunFor(1.0);
        Ads().LoadInterstitial(InterstitialUnit);
        RunFor(2.1);
        Ads().ShowInterstitial(InterstitialUnit);
        RunFor(0.3);
        // A failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(Ads().FullScreenAd());
    }

    // Declared before the runtime, so the data folder is in place when the runtime is built and
    // outlives it.
    Testing::TempDataDirectory data;
    Engine::World world;
    Sdk::Runtime runtime;
    AdOverlay* overlay = nullptr;
    std::unique_ptr<Engine::InputActionAsset> asset;
    // Borrowed from the asset, which must outlive it.
    Engine::InputAction* touch = nullptr;
    std::unique_ptr<InputTests::ActionLog> game;
    // Declared after the runtime, so the log goes before the streams it listens to.
    std::unique_ptr<EventLog> events;
};

TEST_F(AdOverlayTest, OneOverlayPerWorldKeptAcrossSceneLoads) {
    EXPECT_EQ(&AdOverlay::Install(world, runtime.Mediation()), overlay);
    world.UnloadSceneObjects();
    RunFrame();
    EXPECT_EQ(world.FindObject(AdOverlay::ObjectName), &overlay->GetGameObject());
    EXPECT_EQ(&AdOverlay::Install(world, runtime.Mediation()), overlay);
}

// A scene builds the framework's objects, the overlay among them, before any of them is in play.
TEST_F(AdOverlayTest, AnOverlayInstalledWhileASceneIsBuiltWorksOnceTheSceneIsInPlay) {
    Engine::World scene;
    scene.GetScreen().SetSize(540, 960);
    scene.BeginSceneBuild();
    AdOverlay& built = AdOverlay::Install(scene, runtime.Mediation());
    scene.EndSceneBuild();
    Ads().ShowMediationDebugger();
    // Nothing calls Refresh on this overlay, so what it shows must come from its own part in the
    // world's frame.
    scene.RunFrame(Frame);
    EXPECT_TRUE(built.GetCanvas().Enabled());
    EXPECT_TRUE(built.DebuggerCloseButton().IsActiveAndEnabled());
    EXPECT_EQ(&AdOverlay::Install(scene, runtime.Mediation()), &built);
}

TEST_F(AdOverlayTest, NoEmptyBannerStripIsDrawnBeforeTheFirstFillOrAfterANoFill) {
    // The framework colours the strip at once; the strip still waits for an ad.
    runtime.Configure([] {
        Sdk::SdkConfig config = TestConfig();
        config.ads.banner.fillRate = 0.0;
        return config;
    }());
    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().SetBannerBackgroundColor(BannerUnit, glm::vec4(0.75f));
    Ads().ShowBanner(BannerUnit);
    RunFrame();
    EXPECT_FALSE(overlay->BannerButton().IsActiveAndEnabled()) << "drawn before the first fill";
    // Initialisation takes 1 s and the load 2 s, so 4 s reach well past the failed load.
    RunFor(4.0);
    EXPECT_FALSE(overlay->BannerButton().IsActiveAndEnabled()) << "drawn after a no-fill";
    EXPECT_FALSE(overlay->GetCanvas().Enabled());
}

TEST_F(AdOverlayTest, TheCanvasIsEnabledOnlyWhileSomethingIsShownAboveTheGame) {
    EXPECT_GT(overlay->GetCanvas().SortingOrder(), 0);
    RunFrame();
    EXPECT_FALSE(overlay->GetCanvas().Enabled()) << "nothing to show";

    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().ShowBanner(BannerUnit);
    // At 2 s the SDK is initialised but the banner's load still has about 1 s to go; the next 2 s
    // carry it past the end at 3 s.
    RunFor(2.0);
    EXPECT_FALSE(overlay->GetCanvas().Enabled()) << "a banner without an ad or a colour shows nothing";
    RunFor(2.0);
    EXPECT_TRUE(overlay->GetCanvas().Enabled()) << "the banner's ad has loaded";
    EXPECT_TRUE(overlay->BannerButton().IsActiveAndEnabled());
    EXPECT_FALSE(overlay->CardBlocker().IsActiveAndEnabled());

    Ads().HideBanner(BannerUnit);
    RunFrame();
    EXPECT_FALSE(overlay->GetCanvas().Enabled());

    Ads().ShowMediationDebugger();
    RunFrame();
    EXPECT_TRUE(overlay->GetCanvas().Enabled());
    EXPECT_TRUE(overlay->DebuggerCloseButton().IsActiveAndEnabled());
}

// The press lands on the card: the game never hears of it, not even as the start of a swipe.
TEST_F(AdOverlayTest, ATouchOnAFullScreenAdNeverReachesTheGame) {
    RunFrame();
    // Proves that this swipe does reach the game when no ad is up; otherwise the empty log further
    // down would mean nothing.
    Swipe({20, 480}, {400, 480});
    EXPECT_FALSE(game->Entries().empty()) << "without an ad the swipe is the game's";
    game->Clear();

    ShowInterstitial();
    Swipe({20, 480}, {400, 480});  // outside the creative, on the dimmed card
    // Begins on the creative and is released elsewhere, so the button must drop the press.
    Swipe(CentreOf(overlay->CardCreativeButton()), {20, 900});
    EXPECT_TRUE(game->Entries().empty()) << ::testing::PrintToString(game->Entries());
    // Click events arrive with a pump, so one more frame lets a wrongly raised click show up
    // before the count.
    RunFrame();
    EXPECT_EQ(std::count_if(events->entries.begin(), events->entries.end(),
                            [](const std::string& e) { return e.find("InterstitialClicked") != std::string::npos; }),
              0)
        << "a press that leaves the creative is no click";

    Swipe(CentreOf(overlay->CardCreativeButton()), CentreOf(overlay->CardCreativeButton()));
    RunFrame();
    EXPECT_NE(events->entries.back().find("InterstitialClicked"), std::string::npos);
}

TEST_F(AdOverlayTest, TheCloseAppearsWhenTheCountdownEndsAndThePlayerClosesTheAdWithIt) {
    ShowInterstitial();
    // About 0.05 s of the 5 s countdown has passed, and the 4.95 s left read as 5.
    EXPECT_EQ(overlay->CountdownLabel().GetText(), "Ad ends in 5");
    EXPECT_FALSE(overlay->CardCloseButton().IsActiveAndEnabled());
    RunFor(5.0);
    EXPECT_EQ(overlay->CountdownLabel().GetText(), "");
    ASSERT_TRUE(overlay->CardCloseButton().IsActiveAndEnabled());
    Swipe(CentreOf(overlay->CardCloseButton()), CentreOf(overlay->CardCloseButton()));
    EXPECT_FALSE(overlay->CardBlocker().IsActiveAndEnabled()) << "the card is gone";
    // The card goes at once, but the hidden event follows after the 0.125 s hide delay.
    RunFor(0.2);
    EXPECT_NE(events->entries.back().find("InterstitialHidden"), std::string::npos);
    EXPECT_FALSE(overlay->GetCanvas().Enabled());
    EXPECT_TRUE(game->Entries().empty());
}

TEST_F(AdOverlayTest, TheDebuggerListsTheAdUnitsWithMaskedIdsAndClosesWithItsButton) {
    RunFor(1.0);
    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().LoadRewardedAd(RewardedUnit);
    // Long enough for the banner and the rewarded ad to load. The interstitial is requested after
    // this wait, so the list catches it while it is still loading.
    RunFor(2.1);
    Ads().LoadInterstitial(InterstitialUnit);
    Ads().ShowMediationDebugger();
    RunFrame();
    const std::string list = overlay->DebuggerList().GetText();
    // The mask keeps the last four characters and the length: the 16 characters of the banner unit
    // become 12 stars and 1111, the 15 of the interstitial unit 11 stars and 2222.
    EXPECT_NE(list.find("banner  ************1111  ready"), std::string::npos) << list;
    EXPECT_NE(list.find("rewarded  ************3333  ready"), std::string::npos) << list;
    EXPECT_NE(list.find("interstitial  ***********2222  loading"), std::string::npos) << list;
    Swipe(CentreOf(overlay->DebuggerCloseButton()), CentreOf(overlay->DebuggerCloseButton()));
    EXPECT_FALSE(Ads().IsMediationDebuggerShown());
    EXPECT_TRUE(game->Entries().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Input/InputActionAsset.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/UIRect.h"
#include "Sdk/Ads/AdOverlay.h"
#include "tests/Framework/Ads/AdServiceTestSupport.h"
#include "tests/Support/InputTestSupport.h"

namespace {

using namespace AdServiceTesting;
using Engine::LogType;
using Strings = std::vector<std::string>;

class AdServiceShowTest : public AdServiceTest {
protected:
    void StartWithRewardedReady() {
        StartAndWait();
        service->LoadRewarded();
        ASSERT_TRUE(RunUntil([&] { return service->RewardedReady() && service->InterstitialReady(); }, 5.0));
    }

    // Runs until the show has ended, for at most `seconds`.
    bool Finish(const Engine::RoutineHandle& show, double seconds = 30.0) {
        return RunUntil([&] { return show.IsDone(); }, seconds);
    }

    // A finger down and up on the emergency button's centre, a frame each.
    void TapEmergencyButton() {
        const auto* rect = service->emergencyNextButton->GetGameObject().GetComponent<Engine::UIRect>();
        const glm::vec2 centre = rect->ScreenRect().Center();
        world.Input().QueueTouch(1, Engine::TouchPhase::Began, centre);
        Frame();
        world.Input().QueueTouch(1, Engine::TouchPhase::Ended, centre);
        Frame();
    }
};

TEST_F(AdServiceShowTest, AnInterstitialPlaysUntilItsCloseAndTheNextOneLoadsAtOnce) {
    StartWithRewardedReady();
    runtime.SetScriptedViewer(true);  // closes it after 8 s
    const Engine::RoutineHandle show = Show(service->CoShowInterstitial());
    EXPECT_TRUE(service->Playing());
    EXPECT_FALSE(service->LastAdShown());
    EXPECT_EQ(AdCalls("ShowInterstitial").size(), 1u);

    ASSERT_TRUE(Finish(show));
    EXPECT_FALSE(service->Playing());
    EXPECT_TRUE(service->LastAdShown());
    EXPECT_FALSE(service->AnyVisible());
    Frame();
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 2u) << "the next interstitial is asked for at once";
    EXPECT_TRUE(EventsNamed("ox_interstitial_not_ready").empty());
}

TEST_F(AdServiceShowTest, AnInterstitialThatIsNotLoadedIsRecordedAndTheShowEndsAtOnce) {
    Configure([](Sdk::SdkConfig& config) { config.ads.interstitial.fillRate = 0.0; });
    StartAndWait();
    const Engine::RoutineHandle show = Show(service->CoShowInterstitial());
    EXPECT_TRUE(show.IsDone());
    EXPECT_FALSE(service->Playing());
    EXPECT_FALSE(service->LastAdShown());
    EXPECT_TRUE(AdCalls("ShowInterstitial").empty());
    ASSERT_EQ(EventsNamed("ox_interstitial_not_ready").size(), 1u);
    EXPECT_TRUE(EventsNamed("ox_interstitial_not_ready")[0].Parameters().empty());
}

struct RewardedWatch {
    const char* name;
    bool watchedToTheEnd;  // or skipped after 3 s
    bool rewarded;
    bool reloadsAtOnce;
};

class RewardedWatchTest : public AdServiceShowTest, public ::testing::WithParamInterface<RewardedWatch> {};

// A granted reward leaves the next rewarded ad to the game's LoadRewarded; an ad closed early
// keeps the offer open, so the next one loads at once.
TEST_P(RewardedWatchTest, TheRewardDecidesWhetherTheNextRewardedAdLoads) {
    StartWithRewardedReady();
    if (GetParam().watchedToTheEnd) runtime.SetScriptedViewer(true);
    const Engine::RoutineHandle show = Show(service->CoShowRewarded());
    EXPECT_TRUE(service->Playing());
    if (!GetParam().watchedToTheEnd) {
        RunSeconds(3.0);
        runtime.Mediation().CloseFullScreenAd();
    }
    ASSERT_TRUE(Finish(show));
    EXPECT_EQ(service->LastRewardedReceived(), GetParam().rewarded);
    EXPECT_TRUE(service->LastAdShown());
    EXPECT_FALSE(service->Playing());

    RunSeconds(5.0);
    EXPECT_EQ(AdCalls("LoadRewardedAd").size(), GetParam().reloadsAtOnce ? 2u : 1u);
    EXPECT_EQ(service->RewardedReady(), GetParam().reloadsAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Watches, RewardedWatchTest,
                         ::testing::Values(RewardedWatch{"WatchedToTheEnd", true, true, false},
                                           RewardedWatch{"SkippedEarly", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A show asked for while a full-screen ad plays ends at once and changes nothing.
TEST_F(AdServiceShowTest, AShowWhileAnAdPlaysEndsAtOnceAndLeavesTheFlagsAsTheyWere) {
    StartWithRewardedReady();
    runtime.SetScriptedViewer(true);
    const Engine::RoutineHandle watched = Show(service->CoShowRewarded());
    ASSERT_TRUE(Finish(watched));
    ASSERT_TRUE(service->LastRewardedReceived());

    const Engine::RoutineHandle interstitial = Show(service->CoShowInterstitial());
    RunSeconds(1.0);
    ASSERT_TRUE(service->Playing());
    for (bool rewarded : {true, false}) {
        const Engine::RoutineHandle ignored =
            Show(rewarded ? service->CoShowRewarded() : service->CoShowInterstitial());
        EXPECT_TRUE(ignored.IsDone());
        EXPECT_TRUE(service->Playing());
        EXPECT_FALSE(service->LastAdShown());
        EXPECT_TRUE(service->LastRewardedReceived());
    }
    EXPECT_EQ(AdCalls("ShowRewardedAd").size(), 1u);
    EXPECT_EQ(AdCalls("ShowInterstitial").size(), 1u);
    EXPECT_TRUE(Finish(interstitial));
}

// A display failure is recorded as an error, ends the show without LastAdShown, and the format
// loads again.
TEST_F(AdServiceShowTest, ADisplayFailureIsRecordedAndEndsTheShowUnshown) {
    StartWithRewardedReady();
    runtime.Mediation().ShowInterstitial(Ids::Interstitial);  // someone else's ad holds the screen
    RunSeconds(1.0);
    const std::size_t loadsBefore = AdCalls("LoadRewardedAd").size();

    const Engine::RoutineHandle show = Show(service->CoShowRewarded());
    ASSERT_TRUE(Finish(show, 2.0));
    EXPECT_FALSE(service->Playing());
    EXPECT_FALSE(service->LastAdShown());
    const std::vector<Analytics::Event> errors = EventsNamed("ox_error");
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(errors[0].Parameters().size(), 1u);
    EXPECT_EQ(errors[0].Parameters()[0].CustomName(), "arg");
    EXPECT_EQ(errors[0].Parameters()[0].StringValue(), "AddService.RewardedDisplayFailed");
    Frame();
    EXPECT_EQ(AdCalls("LoadRewardedAd").size(), loadsBefore + 1);
}

// An ad whose close never comes. The emergency button waits for the ad's own length (a rewarded
// ad counts down 15 s, three times the button's wait) and then the button's wait. While the ad is
// still on screen its card takes every tap, so the button is no way past a live ad; once the ad
// has gone without telling, a tap on the button ends the show as a close would, and never
// reaches the game as a swipe.
TEST_F(AdServiceShowTest, TheEmergencyButtonWaitsOutTheAdsLengthAndEndsAnAdWhoseCloseNeverComes) {
    Configure([](Sdk::SdkConfig& config) { config.faults.fullScreenAdNeverReportsClose = true; });
    Sdk::Ads::AdOverlay::Install(world, runtime.Mediation());
    const std::unique_ptr<Engine::InputActionAsset> actions =
        Engine::InputActionAsset::FromJson(InputTests::PlayerInputActionJson);
    Engine::InputAction* touch = actions->FindAction("Player/Touch");
    touch->Enable(world.Input());
    const InputTests::ActionLog swipes(*touch);
    StartWithRewardedReady();
    const std::size_t loadsBefore = AdCalls("LoadRewardedAd").size();

    const Engine::RoutineHandle show = Show(service->CoShowRewarded());
    bool buttonDuringCountdown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::optional<Sdk::Ads::FullScreenAdView> ad = runtime.Mediation().FullScreenAd();
            if (ad && !ad->CountdownEnded()) buttonDuringCountdown |= service->AnyVisible();
            return ad && ad->CountdownEnded();
        },
        16.0));
    EXPECT_FALSE(buttonDuringCountdown) << "the button showed over an ad that was running normally";
    const double countdownEnded = Now();
    ASSERT_TRUE(RunUntil([&] { return service->AnyVisible(); }, 6.0));
    // The wait counts from the show request, less the ad's length: the display delay and a
    // poll's frame before the countdown counted too.
    EXPECT_NEAR(Now() - countdownEnded, service->emergencyNextButtonWaitTime, 0.4);
    ASSERT_TRUE(runtime.Mediation().FullScreenAd().has_value()) << "the ad is still on screen";
    TapEmergencyButton();
    EXPECT_TRUE(service->Playing()) << "the ad's card took the tap";

    runtime.Mediation().CloseFullScreenAd();  // closed, but the SDK never says so
    Frame();
    EXPECT_TRUE(service->Playing());
    EXPECT_FALSE(show.IsDone());
    TapEmergencyButton();
    EXPECT_TRUE(show.IsDone());
    EXPECT_FALSE(service->Playing());
    EXPECT_TRUE(service->LastAdShown());
    EXPECT_FALSE(service->AnyVisible());
    EXPECT_TRUE(swipes.Entries().empty()) << "no tap reached the game";
    RunSeconds(3.0);
    EXPECT_EQ(AdCalls("LoadRewardedAd").size(), loadsBefore) << "the load state is left as it was";
}

// One click per impression: a full-screen ad's clicks count once per show, the banner's once per
// revenue event, each as "ox_ad_click" with its placement.
TEST_F(AdServiceShowTest, ClicksCountOncePerImpression) {
    StartWithRewardedReady();
    ASSERT_TRUE(RunUntil([&] { return !AdCalls("event.BannerRevenuePaid").empty(); }, 5.0));
    runtime.Mediation().ClickAd();
    runtime.Mediation().ClickAd();
    RunSeconds(1.0);

    runtime.SetScriptedViewer(true);
    const Engine::RoutineHandle show = Show(service->CoShowInterstitial());
    RunSeconds(1.0);
    runtime.Mediation().ClickAd();
    runtime.Mediation().ClickAd();
    ASSERT_TRUE(Finish(show));

    // The banner's next impression (a refresh every 30 s) may be clicked again.
    ASSERT_TRUE(RunUntil([&] { return AdCalls("event.BannerRevenuePaid").size() == 2; }, 40.0));
    runtime.Mediation().ClickAd();
    RunSeconds(1.0);

    Strings placements;
    for (const Analytics::Event& click : EventsNamed("ox_ad_click")) {
        ASSERT_EQ(click.Parameters().size(), 1u);
        EXPECT_EQ(click.Parameters()[0].CustomName(), "placement");
        placements.push_back(click.Parameters()[0].StringValue());
    }
    EXPECT_EQ(placements, (Strings{"banner", "interstitial", "banner"}));
}

// Revenue goes to analytics with its placement and to attribution as an ad-revenue record; an
// impression that paid nothing records nothing.
TEST_F(AdServiceShowTest, RevenueIsRecordedWithItsPlacementAndNothingForARevenueOfZero) {
    Configure([](Sdk::SdkConfig& config) {
        config.ads.interstitial.revenueMin = config.ads.interstitial.revenueMax = 0.0;
        config.ads.bannerRefreshInterval = 1000.0;  // one banner impression
    });
    StartWithRewardedReady();
    runtime.SetScriptedViewer(true);
    for (bool rewarded : {false, true}) {
        const Engine::RoutineHandle show = Show(rewarded ? service->CoShowRewarded() : service->CoShowInterstitial());
        ASSERT_TRUE(Finish(show));
    }
    RunSeconds(1.0);

    Strings placements;
    std::vector<double> revenues;
    for (const Analytics::Event& revenue : EventsNamed("ox_revenue")) {
        ASSERT_EQ(revenue.Parameters().size(), 2u);
        placements.push_back(revenue.Parameters()[0].StringValue());
        revenues.push_back(revenue.Parameters()[1].FloatValue());
    }
    EXPECT_EQ(placements, (Strings{"banner", "rewarded"}));
    EXPECT_EQ(revenues, (std::vector<double>{0.002, 0.01}));

    const std::vector<Engine::Json> records = AttributionCalls("TrackAdRevenue");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["source"], "applovin_max_sdk");
}

// Whatever the service's handling of an SDK event throws stops at the service: it is logged, the
// event's other listeners (the level-paced ad wrapper listens to revenue too) still hear it, and
// the events after it are handled as usual.
TEST_F(AdServiceShowTest, AnExceptionWhileHandlingAnSdkEventIsLoggedAndTheServiceGoesOn) {
    StartWithRewardedReady();
    int heardByTheNextListener = 0;
    const Engine::Subscription next = runtime.Mediation().InterstitialRevenuePaid().Subscribe(
        [&](const Sdk::Ads::AdEvent&) { ++heardByTheNextListener; });
    firebase->throwOn = "ox_revenue";
    runtime.SetScriptedViewer(true);
    const Engine::RoutineHandle show = Show(service->CoShowInterstitial());
    ASSERT_TRUE(Finish(show));
    EXPECT_EQ(log.Count(LogType::Exception, {"back end failed on ox_revenue"}), 1);
    EXPECT_EQ(heardByTheNextListener, 1);
    EXPECT_TRUE(service->LastAdShown());
    Frame();
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 2u);
}

}  // namespace

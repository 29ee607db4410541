#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "tests/Framework/Ads/AdServiceTestSupport.h"

namespace {

using namespace AdServiceTesting;
using Engine::LogType;

// The start initialises the SDK and sets the formats up: the banner is created, tinted and shown
// on its first load only, the interstitial is loaded ahead of need, the rewarded ad is not.
TEST_F(AdServiceTest, StartInitialisesTheSdkThenKeepsAnInterstitialLoadedAndShowsTheBannerOnce) {
    Start();
    Frame();
    EXPECT_FALSE(service->Started()) << "the start waits for the SDK's initialisation";
    EXPECT_TRUE(AdCalls("LoadInterstitial").empty()) << "nothing is loaded before the start has ended";

    ASSERT_TRUE(RunUntil([&] { return service->Started(); }, 5.0));
    EXPECT_TRUE(startRoutine.IsDone());
    ASSERT_EQ(AdCalls("SetSdkKey").size(), 1u);
    EXPECT_EQ(AdCalls("SetSdkKey")[0]["key"], Sdk::MaskIdentifier(Ids::SdkKey));
    ASSERT_EQ(AdCalls("CreateBanner").size(), 1u);
    EXPECT_EQ(AdCalls("CreateBanner")[0]["position"], "bottom_center");
    ASSERT_EQ(AdCalls("SetBannerBackgroundColor").size(), 1u);
    EXPECT_EQ(AdCalls("SetBannerBackgroundColor")[0]["color"], Engine::Json::parse("[0.75,0.75,0.75,0.75]"));

    ASSERT_TRUE(RunUntil([&] { return service->InterstitialReady(); }, 5.0));
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 1u);
    EXPECT_TRUE(AdCalls("LoadRewardedAd").empty());
    EXPECT_FALSE(service->RewardedReady());

    // The banner refreshes every 30 s; each refresh is a load, but only the first one shows it.
    RunSeconds(70.0);
    EXPECT_GE(AdCalls("event.BannerLoaded").size(), 3u);
    EXPECT_EQ(AdCalls("ShowBanner").size(), 1u);
    EXPECT_TRUE(runtime.Mediation().VisibleBanner().has_value());
}

// A load request waits with the SDK until a poll finds it ready. It is sent once, not again on
// every frame while it loads, and the SDK is asked once per check interval, not every frame.
TEST_F(AdServiceTest, ALoadIsRequestedOnceAndPolledOncePerInterval) {
    service->checkLoadStateInterval = 4.0f;
    Configure([](Sdk::SdkConfig& config) { config.ads.interstitial.loadLatency = 6.0; });
    StartAndWait();
    const double startedAt = Now();  // polls from here on: at 4 s, at 8 s, ...
    ASSERT_TRUE(RunUntil([&] { return !AdCalls("event.InterstitialLoaded").empty(); }, 10.0));
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 1u);
    EXPECT_FALSE(service->InterstitialReady()) << "loaded, but no poll has asked yet";

    ASSERT_TRUE(RunUntil([&] { return service->InterstitialReady(); }, 5.0));
    EXPECT_NEAR(Now() - startedAt, 8.0, FrameTime + 1e-9);
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 1u);
}

// Each failure waits twice as long as the one before, up to 64 s; a retry goes out that long after
// the SDK has reported the failure, which comes one load latency (1 s) after the request.
TEST_F(AdServiceTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessStartsTheSequenceAgain) {
    Configure([](Sdk::SdkConfig& config) { config.ads.interstitial.fillRate = 0.0; });
    StartAndWait();
    ASSERT_TRUE(RunUntil([&] { return AdCalls("LoadInterstitial").size() == 8; }, 300.0));

    const std::vector<double> requests = CallTimes("LoadInterstitial");
    const double backOff[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < std::size(backOff); ++i) {
        EXPECT_NEAR(requests[i + 1] - requests[i], 1.0 + backOff[i], FrameTime + 1e-9) << "after failure " << i + 1;
        const std::string line = fmt::format("Interstitial Load Failed: {} t={}", i + 1, backOff[i]);
        EXPECT_EQ(log.Count(LogType::Message, {line}), 1) << line;
    }

    // The eighth request fills; once that ad has been shown, the reload that fails waits 2 s again.
    Configure([](Sdk::SdkConfig& config) { config.ads.interstitial.fillRate = 1.0; });
    ASSERT_TRUE(RunUntil([&] { return service->InterstitialReady(); }, 5.0));
    Configure([](Sdk::SdkConfig& config) { config.ads.interstitial.fillRate = 0.0; });
    runtime.SetScriptedViewer(true);
    const Engine::RoutineHandle show = Show(service->CoShowInterstitial());
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }, 20.0));
    ASSERT_TRUE(RunUntil([&] { return log.Count(LogType::Message, {"Interstitial Load Failed: 1 t=2"}) == 2; }, 5.0));
}

// Offline, a request never reaches the SDK: it fails at once with a fresh count, so it is retried
// every 2 s however long the outage lasts, and goes out as soon as the network is back.
TEST_F(AdServiceTest, OfflineEveryRequestFailsAtOnceAndIsRetriedEveryTwoSeconds) {
    online = false;
    StartAndWait();
    RunSeconds(60.0);
    EXPECT_TRUE(AdCalls("LoadInterstitial").empty());
    const int failures = log.Count(LogType::Message, {"Interstitial Load Failed:"});
    EXPECT_GE(failures, 29);
    EXPECT_LE(failures, 31);
    EXPECT_EQ(log.Count(LogType::Message, {"Interstitial Load Failed: 1 t=2"}), failures);

    online = true;
    ASSERT_TRUE(RunUntil([&] { return AdCalls("LoadInterstitial").size() == 1; }, 2.0 + FrameTime));
    ASSERT_TRUE(RunUntil([&] { return service->InterstitialReady(); }, 5.0));
}

// One format's countdown per frame, the rewarded ad's first: while a rewarded ad is queued or
// loading, the interstitial's retry does not come closer.
TEST_F(AdServiceTest, TheInterstitialRetryWaitsWhileARewardedAdIsQueuedOrLoading) {
    Configure([](Sdk::SdkConfig& config) {
        config.ads.interstitial.fillRate = 0.0;
        config.ads.rewarded.loadLatency = 10.0;
    });
    StartAndWait();
    ASSERT_TRUE(RunUntil([&] { return !AdCalls("event.InterstitialLoadFailed").empty(); }, 5.0));
    const double failedAt = Now();  // the retry is due 2 s from here
    service->LoadRewarded();

    ASSERT_TRUE(RunUntil([&] { return service->RewardedReady(); }, 15.0));
    const double rewardedReadyAt = Now();
    EXPECT_EQ(CallTimes("LoadInterstitial").size(), 1u) << "no retry while the rewarded ad loaded";
    ASSERT_TRUE(RunUntil([&] { return AdCalls("LoadInterstitial").size() == 2; }, 5.0));
    EXPECT_GE(Now() - rewardedReadyAt, 2.0 - 2 * FrameTime) << "the retry waited its whole 2 s afterwards";
    EXPECT_GT(Now() - failedAt, 12.0);
}

// LoadRewarded cuts a back-off wait short; while an ad is loading or loaded it changes nothing.
TEST_F(AdServiceTest, LoadRewardedSendsTheRequestOnTheNextUpdateUnlessOneIsLoadingOrLoaded) {
    Configure([](Sdk::SdkConfig& config) { config.ads.rewarded.fillRate = 0.0; });
    StartAndWait();
    service->LoadRewarded();
    ASSERT_TRUE(RunUntil([&] { return log.Count(LogType::Message, {"Rewarded Load Failed: 3 t=8"}) == 1; }, 30.0));

    // In the middle of an 8 s wait.
    Frame();
    const std::size_t before = AdCalls("LoadRewardedAd").size();
    Configure([](Sdk::SdkConfig& config) { config.ads.rewarded.fillRate = 1.0; });
    service->LoadRewarded();
    Frame();
    EXPECT_EQ(AdCalls("LoadRewardedAd").size(), before + 1) << "the request went out on the next update";

    service->LoadRewarded();  // loading
    ASSERT_TRUE(RunUntil([&] { return service->RewardedReady(); }, 5.0));
    service->LoadRewarded();  // loaded
    RunSeconds(3.0);
    EXPECT_EQ(AdCalls("LoadRewardedAd").size(), before + 1);
    EXPECT_EQ(log.Count(LogType::Message, {"LoadRewarded"}), static_cast<int>(before) + 1);
}

}  // namespace

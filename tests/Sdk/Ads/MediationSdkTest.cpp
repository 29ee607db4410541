/*
 * Drives the ad mediation SDK without a world or a screen and checks its timing, its events and
 * its written record. Each test calls the SDK, moves time by pumping an absolute time, and
 * compares the event log with lines that begin with the time of arrival. The SDK answers requests
 * on a later pump and not inside the call, so the order of calls and pumps decides the result.
 * Tests that need other settings either build a fresh runtime or reconfigure the running one.
 */
#include <gtest/gtest.h>

#include "tests/Support/FileText.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Sdk/Ads/MediationSdk.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Sdk/Ads/AdsTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Testing::ReadFile;
using Testing::WriteFile;

using namespace AdsTests;
using Sdk::Ads::AdFormat;
using Sdk::Ads::LoadState;
using Strings = std::vector<std::string>;

// A runtime of its own in a fresh data folder, its events logged; time moves only by Pump.
class MediationTest : public ::testing::Test {
protected:
    MediationTest() { Start(TestConfig()); }

    void Start(const Sdk::SdkConfig& config) {
        // The old log must let go of the old runtime's streams before that runtime is replaced.
        // The new log then subscribes before the test can make its first call.
        events.reset();
        runtime = std::make_unique<Sdk::Runtime>(config);
        events = std::make_unique<EventLog>(*runtime);
    }

    Sdk::Ads::MediationSdk& Ads() { return runtime->Mediation(); }
    // The argument is a point in time and not a step; pumping the same time again is allowed and
    // delivers what is due.
    void Pump(double now) { runtime->Pump(now); }
    // Initialised at time 1.
    void Initialize() {
        Ads().SetSdkKey(SdkKey);
        Ads().InitializeSdk();
        Pump(1.0);
        // A failure leaves this helper only; the calling test goes on.
        ASSERT_TRUE(Ads().IsInitialized());
    }
    // Loads the full-screen ad of the format (2 s), from time t.
    void Load(AdFormat format, double t) {
        // The load starts at the time last pumped, so t must be that time, or the final pump
        // misses the end of the latency.
        format == AdFormat::Rewarded ? Ads().LoadRewardedAd(RewardedUnit) : Ads().LoadInterstitial(InterstitialUnit);
        Pump(t + 2.0);
    }

    // Declared before the runtime, so the record is written into this folder and the folder
    // outlives the runtime.
    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    std::unique_ptr<Sdk::Runtime> runtime;
    std::unique_ptr<EventLog> events;
};

TEST_F(MediationTest, InitialisationCompletesOnAPumpAfterItsDelayAndASecondOneWithTheSameKeyAtOnce) {
    Ads().SetSdkKey(SdkKey);
    Ads().InitializeSdk();
    EXPECT_FALSE(Ads().IsInitialized()) << "never inside the call";
    // Checks both sides of the 1 s delay: just before it nothing has happened, and a pump at
    // exactly 1.0 is enough.
    Pump(0.99);
    EXPECT_FALSE(Ads().IsInitialized());
    Pump(1.0);
    EXPECT_TRUE(Ads().IsInitialized());

    // A new scene's ad service starts the process's SDK again.
    Ads().SetSdkKey(SdkKey);
    // With the same key the SDK stays initialised, without a further pump.
    Ads().InitializeSdk();
    EXPECT_TRUE(Ads().IsInitialized());
    EXPECT_EQ(runtime->Main().PendingCount(), 0u) << "nothing new is on its way";
}

TEST_F(MediationTest, WithoutAKeyOrWithTheFaultTheSdkNeverInitialises) {
    // Keeps the expected error off the console; the capture still counts it below.
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Ads().InitializeSdk();
    // Far beyond the 1 s delay, so a merely late initialisation would be noticed.
    Pump(1000.0);
    EXPECT_FALSE(Ads().IsInitialized());
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"without an SDK key"}), 1);

    Sdk::SdkConfig stuck = TestConfig();
    stuck.faults.adSdkNeverInitializes = true;
    Start(stuck);
    Ads().SetSdkKey(SdkKey);
    Ads().InitializeSdk();
    Pump(1000.0);
    EXPECT_FALSE(Ads().IsInitialized());
}

TEST_F(MediationTest, TheConfigurationGivesCountryAndConsentAndThrowsWithoutACountry) {
    Sdk::SdkConfig config = TestConfig();
    config.ads.countryCode = "cn";
    config.ads.consentDialogState = Sdk::Ads::ConsentDialogState::Applies;
    config.ads.hasUserConsent = false;
    Start(config);
    Initialize();
    const Sdk::Ads::SdkConfiguration configuration = Ads().GetSdkConfiguration();
    EXPECT_EQ(configuration.countryCode, "cn");
    EXPECT_EQ(configuration.consentDialogState, Sdk::Ads::ConsentDialogState::Applies);
    EXPECT_FALSE(Ads().HasUserConsent());
    Ads().SetHasUserConsent(true);
    EXPECT_TRUE(Ads().HasUserConsent());

    // The fault is switched on in the running, initialised runtime, so the getter must look at the
    // current configuration and not at values kept from the start.
    config.faults.noCountryCode = true;
    ASSERT_TRUE(runtime->Configure(config));
    EXPECT_THROW(Ads().GetSdkConfiguration(), std::runtime_error);
}

TEST_F(MediationTest, ALoadEndsAfterItsLatencyLoadedOrFailedWithItsReason) {
    // One load, from its settings to the single event it must produce and the readiness it must
    // leave behind.
    struct Case {
        const char* name;
        AdFormat format;
        double fillRate;
        bool initialise;
        const char* event;  // at time 3 (the load goes out at 1)
        bool ready;
    };
    const Case cases[] = {
        {"interstitial fills", AdFormat::Interstitial, 1.0, true, "3 InterstitialLoaded inter-unit-2222", true},
        {"interstitial no fill", AdFormat::Interstitial, 0.0, true, "3 InterstitialLoadFailed inter-unit-2222 404",
         false},
        {"rewarded fills", AdFormat::Rewarded, 1.0, true, "3 RewardedLoaded reward-unit-3333", true},
        {"rewarded no fill", AdFormat::Rewarded, 0.0, true, "3 RewardedLoadFailed reward-unit-3333 404", false},
        {"before initialisation", AdFormat::Interstitial, 1.0, false, "3 InterstitialLoadFailed inter-unit-2222 -5601",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::SdkConfig config = TestConfig();
        config.ads.interstitial.fillRate = config.ads.rewarded.fillRate = c.fillRate;
        // A code chosen by the test, so the failed event proves that it passes on the configured
        // reason.
        config.ads.interstitial.loadErrorCode = config.ads.rewarded.loadErrorCode = 404;
        Start(config);
        if (c.initialise) Initialize();
        // Without initialisation no pump has run yet; this one puts that case at time 1 as well,
        // so all loads end at 3.
        Pump(1.0);
        Load(c.format, 1.0);
        // The whole log is compared, so an additional event fails the case too. A load before
        // initialisation also waits out its 2 s before it fails.
        EXPECT_EQ(events->entries, Strings{c.event});
        const bool ready = c.format == AdFormat::Rewarded ? Ads().IsRewardedAdReady(RewardedUnit)
                                                          : Ads().IsInterstitialReady(InterstitialUnit);
        EXPECT_EQ(ready, c.ready);
    }
}

// A load is decided only when its latency is over: a second request meanwhile sends nothing more.
TEST_F(MediationTest, LoadingAUnitThatIsLoadingOrReadyChangesNothing) {
    Initialize();
    Ads().LoadInterstitial(InterstitialUnit);
    // Halfway through the load that runs from 1 to 3.
    Pump(2.0);
    Ads().LoadInterstitial(InterstitialUnit);  // still loading
    Pump(3.0);
    Ads().LoadInterstitial(InterstitialUnit);  // ready
    // Had the repeated requests at 2 and 3 been sent, they would have ended at 4 and 5, so by now
    // their events would be in the log.
    Pump(10.0);
    EXPECT_EQ(events->entries, Strings{"3 InterstitialLoaded inter-unit-2222"});
}

TEST_F(MediationTest, FillsFollowTheFillRateFromTheSeed) {
    // Runs a whole new runtime for the seed and returns, unit by unit, which loads filled.
    const auto outcomes = [&](std::uint32_t seed) {
        Sdk::SdkConfig config = TestConfig();
        config.seed = seed;
        config.ads.interstitial.fillRate = 0.5;
        Start(config);
        Initialize();
        // Different units, because a second load of the same one would be ignored while the first
        // is under way.
        for (int unit = 0; unit < 400; ++unit) Ads().LoadInterstitial(fmt::format("unit-{:04}", unit));
        Pump(3.0);
        std::vector<bool> filled;
        for (int unit = 0; unit < 400; ++unit)
            filled.push_back(Ads().IsInterstitialReady(fmt::format("unit-{:04}", unit)));
        return filled;
    };
    const std::vector<bool> first = outcomes(11);
    const long fills = std::count(first.begin(), first.end(), true);
    // A rate of 0.5 over 400 loads gives 200 fills on average with a standard deviation of 10, so
    // these bounds lie five deviations away on both sides.
    EXPECT_GT(fills, 150);
    EXPECT_LT(fills, 250);
    EXPECT_EQ(outcomes(11), first) << "the same seed, the same fills";
    EXPECT_NE(outcomes(12), first);
}

TEST_F(MediationTest, AnInterstitialShowsAfterTheDisplayDelayPaysAndClosesOnlyAfterItsCountdown) {
    Initialize();
    Load(AdFormat::Interstitial, 1.0);  // ready at 3
    events->entries.clear();
    Ads().ShowInterstitial(InterstitialUnit);
    EXPECT_FALSE(Ads().IsInterstitialReady(InterstitialUnit)) << "the loaded ad is used up";
    // Shown at 3, the ad is due on screen at 3.25, so 3.2 is still too early.
    Pump(3.2);
    EXPECT_FALSE(Ads().FullScreenAd()) << "on screen only after the display delay";
    Pump(3.25);
    ASSERT_TRUE(Ads().FullScreenAd());
    // The payment is due 0.5 s after the display. Without a pump at exactly 3.75 it would arrive,
    // and be stamped, at 6.
    Pump(3.75);
    Pump(6.0);
    // On screen since 3.25, the ad has used 2.75 s of its 5 s, which leaves 2.25 s.
    EXPECT_DOUBLE_EQ(Ads().FullScreenAd()->secondsLeft, 2.25);
    Ads().CloseFullScreenAd();  // no close control before the countdown ends
    // The countdown ends at 3.25 + 5 = 8.25. That the ad is still there shows that the early close
    // was ignored and not merely postponed.
    Pump(8.25);
    ASSERT_TRUE(Ads().FullScreenAd());
    EXPECT_TRUE(Ads().FullScreenAd()->CanClose());
    Ads().CloseFullScreenAd();
    EXPECT_FALSE(Ads().FullScreenAd()) << "the card goes at once";
    // The hidden event follows the close by the 0.125 s hide delay.
    Pump(8.375);
    EXPECT_EQ(events->entries,
              (Strings{"3.25 InterstitialDisplayed inter-unit-2222", "3.75 InterstitialRevenuePaid inter-unit-2222",
                       "8.375 InterstitialHidden inter-unit-2222"}));
    ASSERT_EQ(events->revenues.size(), 1u);
    EXPECT_GE(events->revenues[0], TestConfig().ads.interstitial.revenueMin);
    EXPECT_LE(events->revenues[0], TestConfig().ads.interstitial.revenueMax);
}

TEST_F(MediationTest, ARewardedAdPaysItsRewardOnlyWhenWatchedToTheEnd) {
    // One viewing, by when it is closed and which events follow the display and the payment.
    struct Case {
        const char* name;
        double closeAt;  // the ad is on screen from 3.25; its countdown ends at 18.25
        bool rewardWhenWatched;
        Strings endEvents;
    };
    const Case cases[] = {
        {"watched",
         20.0,
         true,
         {"18.375 RewardedReceivedReward reward-unit-3333 1 coins", "20.125 RewardedHidden reward-unit-3333"}},
        {"skipped", 10.0, true, {"10.125 RewardedHidden reward-unit-3333"}},
        {"watched, no reward configured", 20.0, false, {"20.125 RewardedHidden reward-unit-3333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::SdkConfig config = TestConfig();
        config.ads.rewardWhenWatched = c.rewardWhenWatched;
        Start(config);
        Initialize();
        Load(AdFormat::Rewarded, 1.0);
        Ads().ShowRewardedAd(RewardedUnit);
        // Drops the loaded event. Nothing of the show can be lost, since the display event waits
        // for the display delay.
        events->entries.clear();
        // Frames of 1/8 s: the reward, due when the countdown ends, arrives in the next frame.
        for (double t = 3.25; t < c.closeAt; t += 0.125) Pump(t);
        // In the skipped case only 6.75 s of the 15 s have been watched, yet the ad can already be
        // closed.
        Pump(c.closeAt);
        ASSERT_TRUE(Ads().FullScreenAd());
        EXPECT_TRUE(Ads().FullScreenAd()->CanClose()) << "a rewarded ad can be skipped";
        Ads().CloseFullScreenAd();
        Pump(c.closeAt + 0.125);
        // These two come in every case, because the display and the payment do not depend on
        // watching to the end.
        Strings expected{"3.25 RewardedDisplayed reward-unit-3333", "3.75 RewardedRevenuePaid reward-unit-3333"};
        expected.insert(expected.end(), c.endEvents.begin(), c.endEvents.end());
        EXPECT_EQ(events->entries, expected);
    }
}

TEST_F(MediationTest, AShowWithoutAReadyAdOrOverAnotherOneFailsAfterTheDisplayDelay) {
    Initialize();
    // No rewarded ad has been loaded, so this show must fail with -24 once the display delay is
    // over, at 1.25.
    Ads().ShowRewardedAd(RewardedUnit);
    EXPECT_TRUE(events->entries.empty()) << "never inside the call";
    Pump(1.25);
    Load(AdFormat::Interstitial, 1.25);
    Ads().ShowInterstitial(InterstitialUnit);
    // The first call has used up the loaded ad, yet the second fails with -23, the code for a show
    // over another ad, and not with -24. Both outcomes are due at 3.5 and arrive in the order of
    // the calls.
    Ads().ShowInterstitial(InterstitialUnit);
    Pump(3.5);
    EXPECT_EQ(
        events->entries,
        (Strings{"1.25 RewardedDisplayFailed reward-unit-3333 -24", "3.25 InterstitialLoaded inter-unit-2222",
                 "3.5 InterstitialDisplayed inter-unit-2222", "3.5 InterstitialDisplayFailed inter-unit-2222 -23"}));
}

// Headless: the scripted viewer closes an ad after its close time, or when its countdown ends if
// that is later; it never skips a rewarded ad. Each ad is on screen from 3.25.
TEST_F(MediationTest, TheScriptedViewerClosesEachAdAfterTheConfiguredTimeOnceItHasEnded) {
    // One ad left to the scripted viewer, with the last event the run must end on.
    struct Case {
        const char* name;
        AdFormat format;
        double viewerCloseTime;
        const char* lastEvent;
    };
    // The hidden time is 3.25, plus the longer of close time and ad length, plus 0.125. For the
    // interstitial, 8 beats 5 and gives 11.375, while 2 loses to 5 and gives 8.375; for the
    // rewarded ad, 15 beats 8 and gives 18.375.
    const Case cases[] = {
        {"interstitial after its close time", AdFormat::Interstitial, 8.0, "11.375 InterstitialHidden inter-unit-2222"},
        {"interstitial at its end", AdFormat::Interstitial, 2.0, "8.375 InterstitialHidden inter-unit-2222"},
        {"rewarded at its end", AdFormat::Rewarded, 8.0, "18.375 RewardedHidden reward-unit-3333"},
        {"rewarded after its close time", AdFormat::Rewarded, 20.0, "23.375 RewardedHidden reward-unit-3333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::SdkConfig config = TestConfig();
        config.ads.viewerCloseTime = c.viewerCloseTime;
        Start(config);
        // Set again for each case, since Start has just built a new runtime.
        runtime->SetScriptedViewer(true);
        Initialize();
        Load(c.format, 1.0);
        c.format == AdFormat::Rewarded ? Ads().ShowRewardedAd(RewardedUnit) : Ads().ShowInterstitial(InterstitialUnit);
        // Steps of 1/8 s are exact in binary and hit each expected time; 30 lies beyond the latest
        // close at 23.375.
        for (double t = 3.0; t <= 30.0; t += 0.125) Pump(t);
        ASSERT_FALSE(events->entries.empty());
        EXPECT_EQ(events->entries.back(), c.lastEvent);
        const bool rewarded = std::any_of(events->entries.begin(), events->entries.end(), [](const std::string& entry) {
            return entry.find("RewardedReceivedReward") != std::string::npos;
        });
        EXPECT_EQ(rewarded, c.format == AdFormat::Rewarded);
    }
}

TEST_F(MediationTest, WithTheFaultAClosedAdNeverReportsItsClose) {
    Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    Sdk::SdkConfig config = TestConfig();
    config.faults.fullScreenAdNeverReportsClose = true;
    Start(config);
    Initialize();
    Load(AdFormat::Interstitial, 1.0);
    Ads().ShowInterstitial(InterstitialUnit);
    Pump(3.25);
    // Past the end of the countdown at 8.25, so the close below is accepted.
    Pump(9.0);
    ASSERT_TRUE(Ads().FullScreenAd());
    Ads().CloseFullScreenAd();
    Pump(60.0);
    // The card still goes; what the fault holds back is the event. A caller that waits for the
    // hidden event alone would wait on.
    EXPECT_FALSE(Ads().FullScreenAd());
    EXPECT_EQ(std::count_if(events->entries.begin(), events->entries.end(),
                            [](const std::string& e) { return e.find("Hidden") != std::string::npos; }),
              0);
}

TEST_F(MediationTest, ABannerLoadsOnceInitialisedPaysPerImpressionAndRefreshesOnlyWhileShown) {
    Ads().SetSdkKey(SdkKey);
    // Created before the SDK starts, so the banner's first load has to wait for the
    // initialisation.
    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().SetBannerBackgroundColor(BannerUnit, {0.75f, 0.75f, 0.75f, 0.75f});
    Ads().InitializeSdk();
    Pump(1.0);  // initialised: the first load goes out
    Pump(3.0);  // loaded, not yet shown: no impression
    Ads().ShowBanner(BannerUnit);
    // Visible straight after the call, without a pump in between.
    ASSERT_TRUE(Ads().VisibleBanner());
    EXPECT_TRUE(Ads().VisibleBanner()->loaded);
    EXPECT_EQ(Ads().VisibleBanner()->backgroundColor, glm::vec4(0.75f));
    // The impression counts from the show at 3 and pays 0.5 s later.
    Pump(3.5);
    // The refresh comes 30 s after the load at 3. Its own load takes 2 s and its payment another
    // 0.5 s, which gives 35 and 35.5.
    Pump(33.0);  // the refresh goes out
    Pump(35.0);
    Pump(35.5);
    Ads().HideBanner(BannerUnit);
    EXPECT_FALSE(Ads().VisibleBanner());
    // Time for several more refreshes, none of which may happen while the banner is hidden.
    Pump(100.0);
    Pump(200.0);
    EXPECT_EQ(events->entries,
              (Strings{"3 BannerLoaded banner-unit-1111", "3.5 BannerRevenuePaid banner-unit-1111",
                       "35 BannerLoaded banner-unit-1111", "35.5 BannerRevenuePaid banner-unit-1111"}));
    for (const double revenue : events->revenues) {
        EXPECT_GE(revenue, TestConfig().ads.banner.revenueMin);
        EXPECT_LE(revenue, TestConfig().ads.banner.revenueMax);
    }
}

TEST_F(MediationTest, AClickGoesToTheAdOnTopOnTheNextPump) {
    Initialize();
    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().ShowBanner(BannerUnit);
    Pump(1.0);
    // The banner's load also ends by 3, so the cleared log holds no load events afterwards.
    Load(AdFormat::Interstitial, 1.0);
    events->entries.clear();
    // The banner is the only ad on screen, so the click is the banner's.
    Ads().ClickAd();
    EXPECT_TRUE(events->entries.empty());
    // Time does not move here; a pump at the same moment is enough to deliver the click.
    Pump(3.0);
    Ads().ShowInterstitial(InterstitialUnit);
    Pump(3.25);
    // The interstitial now lies over the visible banner and takes the click. Pumping stops at 3.3,
    // before the banner's payment at 3.5 could add a line.
    Ads().ClickAd();
    Pump(3.3);
    EXPECT_EQ(events->entries,
              (Strings{"3 BannerClicked banner-unit-1111", "3.25 InterstitialDisplayed inter-unit-2222",
                       "3.3 InterstitialClicked inter-unit-2222"}));
}

// What a developer reads in the record and the log never holds a key or an ad-unit id whole.
TEST_F(MediationTest, RecordsAndLogLinesMaskEveryIdentifier) {
    Ads().SetSdkKey(SdkKey);
    Ads().InitializeSdk();
    Ads().SetSdkKey("another-key-9876");  // warned about once initialised
    Pump(1.0);
    Ads().SetSdkKey("another-key-9876");
    Ads().SetBannerBackgroundColor(BannerUnit, glm::vec4(1.0f));  // no such banner: warned
    // Ends in a successful load, while the show below it fails, so identifiers pass through both
    // kinds of outcome.
    Ads().LoadInterstitial(InterstitialUnit);
    Ads().ShowRewardedAd(RewardedUnit);
    Pump(5.0);

    const std::string record = ReadFile(data.Path() / "sdk" / "ads.jsonl");
    // The masked forms must be there; otherwise an empty record would pass the search for whole
    // identifiers below.
    EXPECT_NE(record.find(Sdk::MaskIdentifier(SdkKey)), std::string::npos);
    EXPECT_NE(record.find(Sdk::MaskIdentifier(InterstitialUnit)), std::string::npos);
    EXPECT_GE(log.Count(Engine::LogType::Warning), 2);
    for (const char* identifier : {SdkKey, "another-key-9876", BannerUnit, InterstitialUnit, RewardedUnit}) {
        const std::string whole(identifier);
        EXPECT_EQ(record.find(whole), std::string::npos) << whole;
        for (const Engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.text.find(whole), std::string::npos) << entry.text;
    }
}

// Headless runs repeat exactly: the same calls at the same times write the same record.
TEST_F(MediationTest, TheSameRunWritesTheSameRecord) {
    Sdk::SdkConfig config = TestConfig();
    config.ads.interstitial.fillRate = 0.6;
    config.ads.banner.fillRate = 0.7;
    const auto run = [&] {
        // Created before Start, so the new runtime writes into this folder. It lives until the
        // record has been read, and each run begins with an empty one.
        Testing::TempDataDirectory folder;
        Start(config);
        runtime->SetScriptedViewer(true);
        Ads().SetSdkKey(SdkKey);
        Ads().InitializeSdk();
        Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
        Ads().ShowBanner(BannerUnit);
        // Two minutes at 60 frames a second.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            const double now = frame / 60.0;
            Pump(now);
            // Asks once a second while no ad is ready. The first request, at frame 0, goes out
            // before the initialisation is complete, so a failed load is part of the run as well.
            if (frame % 60 == 0 && !Ads().IsInterstitialReady(InterstitialUnit))
                Ads().LoadInterstitial(InterstitialUnit);
            // Tries a show every ten seconds, at frames 600, 1200 and so on; it is skipped if the
            // last load did not fill.
            if (frame % 600 == 0 && Ads().IsInterstitialReady(InterstitialUnit))
                Ads().ShowInterstitial(InterstitialUnit);
        }
        // The log goes first, because it is subscribed to the runtime's streams.
        events.reset();
        runtime.reset();  // closes the record
        return ReadFile(folder.Path() / "sdk" / "ads.jsonl");
    };
    const std::string first = run();
    // Makes sure that the run really showed and closed ads; two records with nothing in them would
    // also be equal.
    EXPECT_NE(first.find("InterstitialHidden"), std::string::npos) << first;
    EXPECT_NE(first.find("BannerRevenuePaid"), std::string::npos);
    EXPECT_EQ(run(), first);
}

}  // namespace

namespace {

// The device goes offline in the middle of a run and comes back: while it is away no format
// fills and nothing pays; once it is back the same units fill again.
TEST_F(MediationTest, AnOfflineDeviceFillsNoAdOfAnyFormatUntilItIsBackOnline) {
    Sdk::SdkConfig offline = TestConfig();
    offline.device.networkReachable = false;
    // The runtime built by the fixture is changed in place, so its event log stays attached.
    ASSERT_TRUE(runtime->Configure(offline));
    Initialize();
    Ads().CreateBanner(BannerUnit, Sdk::Ads::BannerPosition::BottomCenter);
    Ads().ShowBanner(BannerUnit);
    Load(AdFormat::Interstitial, 1.0);
    // Starts at 3, where the interstitial's load ended, and fails at 5.
    Load(AdFormat::Rewarded, 3.0);
    Pump(10.0);
    EXPECT_FALSE(Ads().IsInterstitialReady(InterstitialUnit));
    EXPECT_FALSE(Ads().IsRewardedAdReady(RewardedUnit));
    // A shown banner counts as visible even with no ad in it; its loaded flag tells the two apart.
    ASSERT_TRUE(Ads().VisibleBanner().has_value());
    EXPECT_FALSE(Ads().VisibleBanner()->loaded);
    EXPECT_TRUE(events->revenues.empty());
    // Compares the end of each line only, because the three loads fail at different times and the
    // time comes first.
    const auto failedOffline = [&](const char* event, const char* unit) {
        const std::string expected = fmt::format("{} {} {}", event, unit, Sdk::Ads::ErrorCode::NoConnection);
        return std::any_of(events->entries.begin(), events->entries.end(),
                           [&](const std::string& entry) { return entry.ends_with(expected); });
    };
    EXPECT_TRUE(failedOffline("BannerLoadFailed", BannerUnit));
    EXPECT_TRUE(failedOffline("InterstitialLoadFailed", InterstitialUnit));
    EXPECT_TRUE(failedOffline("RewardedLoadFailed", RewardedUnit));

    // Back online without a second initialisation or a new banner, so the existing state must
    // recover.
    ASSERT_TRUE(runtime->Configure(TestConfig()));
    Load(AdFormat::Interstitial, 10.0);
    // More than 30 s after the banner's failed load at 3. The pump at 47 then leaves 2 s for the
    // load, and the one at 48 more than the 0.5 s that the payment needs.
    Pump(45.0);  // the banner's next try comes with its refresh
    Pump(47.0);  // it fills
    Pump(48.0);  // and its impression pays
    EXPECT_TRUE(Ads().IsInterstitialReady(InterstitialUnit));
    EXPECT_TRUE(Ads().VisibleBanner()->loaded);
    EXPECT_FALSE(events->revenues.empty()) << "the banner's impression pays once it is back";
}

}  // namespace

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Engine/Log/Log.h"
#include "tests/Framework/Ads/AdServiceTestSupport.h"

namespace {

using namespace AdServiceTesting;
using Engine::LogType;
using Sdk::Ads::ConsentDialogState;

struct Region {
    const char* countryCode;
    bool hasUserConsent;
    ConsentDialogState dialogState;
    bool inChina;
    bool needDialog;
};

class AdServiceRegionTest : public AdServiceTest, public ::testing::WithParamInterface<Region> {};

// The country code is matched in any case and as a part of a longer code; a user who has
// consented never needs the dialog, one who has not needs it only where it applies.
TEST_P(AdServiceRegionTest, CountryAndConsentGiveTheChinaAndDialogFlags) {
    const Region region = GetParam();
    Configure([&](Sdk::SdkConfig& config) {
        config.ads.countryCode = region.countryCode;
        config.ads.hasUserConsent = region.hasUserConsent;
        config.ads.consentDialogState = region.dialogState;
    });
    StartAndWait();
    EXPECT_EQ(service->IsInChina(), region.inChina);
    EXPECT_EQ(service->NeedGdprDialog(), region.needDialog);

    std::string code = region.countryCode;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string line = "CountryCode: " + code + " isInChina=" + (region.inChina ? "True" : "False");
    EXPECT_EQ(log.Count(LogType::Message, {line}), 1);
    EXPECT_EQ(log.Count(LogType::Message, {"ConsentDialogState: "}), region.hasUserConsent ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Regions, AdServiceRegionTest,
                         ::testing::Values(Region{"cn", true, ConsentDialogState::DoesNotApply, true, false},
                                           Region{"CHN", true, ConsentDialogState::DoesNotApply, true, false},
                                           Region{"China", false, ConsentDialogState::Unknown, true, false},
                                           Region{"US", true, ConsentDialogState::Applies, false, false},
                                           Region{"DE", false, ConsentDialogState::Applies, false, true},
                                           Region{"JP", false, ConsentDialogState::DoesNotApply, false, false},
                                           Region{"", false, ConsentDialogState::Unknown, false, false}));

// Without a key nothing of the SDK is touched, and the start still ends, so that its owner goes on.
TEST_F(AdServiceTest, WithoutAnSdkKeyTheStartEndsAtOnceAndNothingIsSetUp) {
    auto keys = std::make_unique<TestKeys>();
    keys->sdkKey.clear();
    Start(std::move(keys));
    EXPECT_TRUE(service->Started());
    EXPECT_EQ(log.Count(LogType::Error, {"No MaxSDK Key. Inialization Skipped."}), 1);
    RunSeconds(5.0);
    EXPECT_TRUE(AdCalls("SetSdkKey").empty());
    EXPECT_TRUE(AdCalls("InitializeSdk").empty());
    EXPECT_TRUE(AdCalls("CreateBanner").empty());
    EXPECT_TRUE(AdCalls("LoadInterstitial").empty());
    EXPECT_FALSE(service->InterstitialReady());
    EXPECT_FALSE(service->NeedGdprDialog());
}

// An SDK that never finishes initialising keeps the service, and whoever waits for its start,
// waiting; until then the service loads nothing.
TEST_F(AdServiceTest, AnSdkThatNeverInitialisesKeepsTheStartWaitingAndTheServiceInert) {
    Configure([](Sdk::SdkConfig& config) { config.faults.adSdkNeverInitializes = true; });
    Start();
    service->LoadRewarded();
    RunSeconds(30.0);
    EXPECT_FALSE(service->Started());
    EXPECT_FALSE(startRoutine.IsDone());
    EXPECT_TRUE(AdCalls("LoadInterstitial").empty());
    EXPECT_TRUE(AdCalls("LoadRewardedAd").empty());
}

// A configuration the SDK cannot read (no country code) is logged; the flags keep false, the
// start ends, and the formats set up before it work.
TEST_F(AdServiceTest, AnSdkConfigurationThatThrowsIsLoggedAndTheServiceGoesOn) {
    Configure([](Sdk::SdkConfig& config) {
        config.faults.noCountryCode = true;
        config.ads.hasUserConsent = false;
        config.ads.consentDialogState = ConsentDialogState::Applies;
    });
    StartAndWait();
    EXPECT_EQ(log.Count(LogType::Exception, {"no country code"}), 1);
    EXPECT_FALSE(service->IsInChina());
    EXPECT_FALSE(service->NeedGdprDialog());
    EXPECT_TRUE(RunUntil([&] { return service->InterstitialReady(); }, 5.0));
}

// CoStart asked for twice sets the SDK up once.
TEST_F(AdServiceTest, ASecondStartDoesNothing) {
    StartAndWait();
    const Engine::RoutineHandle again =
        service->StartRoutine(service->CoStart(nullptr, *analytics, std::make_unique<TestKeys>()));
    EXPECT_TRUE(again.IsDone());
    RunSeconds(3.0);
    EXPECT_EQ(AdCalls("InitializeSdk").size(), 1u);
    EXPECT_EQ(AdCalls("CreateBanner").size(), 1u);
    EXPECT_EQ(AdCalls("LoadInterstitial").size(), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, {"AdService.CoStart: already started"}), 1);
}

// The banner hide is carried out by the next update and lasts: refreshes do not bring it back.
TEST_F(AdServiceTest, HideBannerHidesItAtTheNextUpdateForGood) {
    StartAndWait();
    ASSERT_TRUE(RunUntil([&] { return runtime.Mediation().VisibleBanner().has_value(); }, 5.0));
    service->HideBanner();
    EXPECT_TRUE(AdCalls("HideBanner").empty());
    Frame();
    EXPECT_EQ(AdCalls("HideBanner").size(), 1u);
    RunSeconds(40.0);
    EXPECT_FALSE(runtime.Mediation().VisibleBanner().has_value());
    EXPECT_EQ(AdCalls("HideBanner").size(), 1u);
}

}  // namespace

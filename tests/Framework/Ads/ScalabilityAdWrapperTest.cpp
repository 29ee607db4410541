// The level-paced ad wrapper on the real frame loop over SDK stand-ins of its own: what the
// attribution and ad SDKs receive from it, read from their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/Json.h"
#include "Framework/Keys/AdKeyValues.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Ads/ScalabilityAdWrapper.h"
#include "Framework/Ads/ScalabilityAdWrapperLauncher.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Framework/Ads/AdServiceTestSupport.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::AdKeyValues;
using Ostrel::HyperCasual::RewardType;
using Ostrel::HyperCasual::ScalabilityAdWrapper;
using Ostrel::HyperCasual::ScalabilityAdWrapperLauncher;
using Strings = std::vector<std::string>;

// Keys answering whatever the test put in its values.
class ValueKeys : public Ostrel::HyperCasual::AdKeys {
public:
    // Takes the values by copy, so one instance keeps the identifiers it was built with even if
    // the test edits the fixture's keys afterwards.
    explicit ValueKeys(AdKeyValues values) : _v(std::move(values)) {}
    std::string MaxSdkKey() const override { return _v.maxSdkKey; }
    std::string MaxInterstitialAdUnitId() const override { return _v.maxInterstitialAdUnitId; }
    std::string MaxRewardedAdUnitId() const override { return _v.maxRewardedAdUnitId; }
    std::string MaxBannerAdUnitId() const override { return _v.maxBannerAdUnitId; }
    std::string AdjustAppToken() const override { return _v.adjustAppToken; }
    // The event tokens are overridden here as well as the ad identifiers, so a test can blank a
    // single token and see what the wrapper does without it.
    std::string AdjustEngagementEventToken() const override { return _v.adjustEngagementEventToken; }
    std::string AdjustGenericEventToken() const override { return _v.adjustGenericEventToken; }
    std::string AdjustLevelEndEventToken() const override { return _v.adjustLevelEndEventToken; }
    std::string AdjustLevelLoopEventToken() const override { return _v.adjustLevelLoopEventToken; }
    std::string AdjustLevelStartEventToken() const override { return _v.adjustLevelStartEventToken; }
    std::string AdjustRewardBulletEventToken() const override { return _v.adjustRewardBulletEventToken; }
    std::string AdjustRewardEnhanceEventToken() const override { return _v.adjustRewardEnhanceEventToken; }
    std::string AdjustRewardMilestoneEventToken() const override { return _v.adjustRewardMilestoneEventToken; }
    std::string AdjustRewardMoneyEventToken() const override { return _v.adjustRewardMoneyEventToken; }
    std::string AdjustSessionStartEventToken() const override { return _v.adjustSessionStartEventToken; }

private:
    AdKeyValues _v;
};

// Every identifier of the product, with event tokens whose masked forms differ.
AdKeyValues FullKeys() {
    using Ids = AdServiceTesting::Ids;
    AdKeyValues v;
    v.maxSdkKey = Ids::SdkKey;
    v.maxInterstitialAdUnitId = Ids::Interstitial;
    v.maxRewardedAdUnitId = Ids::Rewarded;
    v.maxBannerAdUnitId = Ids::Banner;
    v.adjustAppToken = Ids::AppToken;
    // The last four characters differ from token to token (s001, s002, e003 and so on). Tracked()
    // looks events up by masked token, so two tokens with the same masked form would be reported
    // under one role.
    v.adjustSessionStartEventToken = "ses001";
    v.adjustLevelStartEventToken = "lvs002";
    v.adjustLevelEndEventToken = "lve003";
    v.adjustLevelLoopEventToken = "lop004";
    v.adjustEngagementEventToken = "eng005";
    v.adjustRewardEnhanceEventToken = "rwe006";
    v.adjustRewardBulletEventToken = "rwb007";
    v.adjustRewardMilestoneEventToken = "rwm008";
    v.adjustRewardMoneyEventToken = "rwy009";
    v.adjustGenericEventToken = "gen010";
    return v;
}

// A world pumping SDKs of its own, with a wrapper on them that has not run a frame yet. Frames
// are 1/8 s; the SDKs' records go to a temporary data folder.
class ScalabilityAdWrapperTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so the SDK delays are met on whole frames: the 0.5
    // s initialization delay takes 4 frames and the 1 s load latency takes 8.
    static constexpr float FrameTime = 0.125f;

    // The runtime gets its delays and payouts before the pump is added, and the pump then advances
    // that runtime as the world's frames run.
    ScalabilityAdWrapperTest() : runtime(AdServiceTesting::TestConfig()) {
        world.AddSystem(std::make_unique<Ostrel::HyperCasual::SdkPump>(world, runtime));
    }

    // Adding the component does not start the wrapper. It starts on the first frame, or earlier
    // through a level call or EnsureStarted(), so a test can still change flags and keys after
    // this returns.
    ScalabilityAdWrapper& MakeWrapper() {
        wrapper = world.CreateObject("ScalabilityAdWrapper")
                      ->AddComponent<ScalabilityAdWrapper>(runtime.Mediation(), runtime.Attribution());
        return *wrapper;
    }

    void Frames(int count, float frameTime = FrameTime) { world.RunFrames(count, frameTime); }
    // Checks the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame. The added 0.5 rounds to the nearest frame count: 2.0 s gives
    // 2.0 / 0.125 + 0.5 = 16.5, cut to 16 frames.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // Reads the records from the data folder on each call, so the result is a snapshot and has to
    // be fetched again after more frames.
    std::vector<Engine::Json> Calls(std::string_view file, std::string_view call) const {
        return Testing::RecordedCalls(data.Path(), file, call);
    }
    std::vector<Engine::Json> AdCalls(std::string_view call) const { return Calls("ads.jsonl", call); }
    std::vector<Engine::Json> AttributionCalls(std::string_view call) const {
        return Calls("attribution.jsonl", call);
    }

    // The tracked events, named by the role of their token, in the order the SDK received them.
    Strings Tracked() const {
        // The records hold masked tokens, so the lookup masks the current keys in the same way.
        // The generic event token has no entry, and an event sent with it would show up as
        // "unknown" followed by its masked form.
        const std::map<std::string, std::string> roles{
            {Sdk::MaskIdentifier(keys.adjustSessionStartEventToken), "session"},
            {Sdk::MaskIdentifier(keys.adjustLevelStartEventToken), "level_start"},
            {Sdk::MaskIdentifier(keys.adjustLevelEndEventToken), "level_end"},
            {Sdk::MaskIdentifier(keys.adjustLevelLoopEventToken), "level_loop"},
            {Sdk::MaskIdentifier(keys.adjustEngagementEventToken), "engagement"},
            {Sdk::MaskIdentifier(keys.adjustRewardEnhanceEventToken), "reward_enhance"},
            {Sdk::MaskIdentifier(keys.adjustRewardBulletEventToken), "reward_bullet"},
            {Sdk::MaskIdentifier(keys.adjustRewardMilestoneEventToken), "reward_milestone"},
            {Sdk::MaskIdentifier(keys.adjustRewardMoneyEventToken), "reward_money"},
        };
        Strings names;
        for (const Engine::Json& call : AttributionCalls("TrackEvent")) {
            const auto role = roles.find(call["token"].get<std::string>());
            // An unmatched token becomes a visible name instead of being dropped, so an unexpected
            // event makes the list comparison fail and shows what was sent.
            names.push_back(role == roles.end() ? "unknown " + call["token"].get<std::string>() : role->second);
        }
        return names;
    }
    // Counts by role over a fresh reading of the records, for tests where the number of events
    // matters and not their place among the others.
    int TrackedCount(std::string_view role) const {
        int count = 0;
        for (const std::string& name : Tracked()) count += name == role ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse. The data folder exists before the
    // runtime that records into it, and the world, with its pump and wrapper, is gone before the
    // runtime they refer to.
    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    Sdk::Runtime runtime;
    AdKeyValues keys = FullKeys();
    // The factory captures the fixture and copies `keys` when it is called, not when it is
    // registered. A test that clears a key has to do so before the wrapper starts.
    Ostrel::HyperCasual::AdKeys::Registration keysRegistration{
        "ValueKeys", [this] { return std::make_unique<ValueKeys>(keys); }};
    Engine::World world;
    ScalabilityAdWrapper* wrapper = nullptr;
};

TEST_F(ScalabilityAdWrapperTest, ALevelCallBeforeTheFirstFrameStartsTheWrapperAndEventsGoOutInCallOrder) {
    MakeWrapper();
    // No frame has run, so this call has to start the wrapper itself. The session event must still
    // come ahead of the level event that caused the start.
    wrapper->OnLevelStart();  // before the engine has started the wrapper
    ASSERT_TRUE(wrapper->StartCalled());
    wrapper->OnLevelEnd(false);
    wrapper->OnLevelStart();
    wrapper->OnLevelEnd(true);
    Frames(2);  // the engine's own start finds the wrapper started

    // The first level gives level_start and level_end. The second gives the same pair and then
    // level_loop, which follows its level_end.
    EXPECT_EQ(Tracked(), (Strings{"session", "level_start", "level_end", "level_start", "level_end", "level_loop"}));
    const std::vector<Engine::Json> starts = AttributionCalls("Start");
    // The wrapper was asked to start twice, by the level call and by the engine's first frame. A
    // single Start record shows that the second request did nothing, and the single InitializeSdk
    // below shows the same for the ad SDK.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["appToken"], Sdk::MaskIdentifier(keys.adjustAppToken));
    EXPECT_EQ(starts[0]["environment"], "production");
    EXPECT_EQ(starts[0]["needsCost"], true);
    EXPECT_EQ(AdCalls("InitializeSdk").size(), 1u);
}

TEST_F(ScalabilityAdWrapperTest, EachRewardTypeSendsItsOwnEventAndATypeWithoutATokenSendsNothing) {
    // Cleared before the wrapper exists, so the keys it reads at its start already lack this
    // token.
    keys.adjustRewardMilestoneEventToken.clear();
    MakeWrapper();
    Frames(1);
    // Five values go in and three reward events come out: Milestone has lost its token, and the
    // cast value 7 must be ignored without disturbing the Bullet event sent before it.
    for (RewardType type : {RewardType::Money, RewardType::Enhance, RewardType::Milestone, RewardType::Bullet,
                            static_cast<RewardType>(7)}) {
        wrapper->OnReward(type);
    }
    EXPECT_EQ(Tracked(), (Strings{"session", "reward_money", "reward_enhance", "reward_bullet"}));
}

TEST_F(ScalabilityAdWrapperTest, TheEngagementEventFollowsScaledGameTimeOnePerFrameAtMost) {
    // The tests below use frames of half a second. The cap is raised to 1 s so that the clock
    // counts each of them in full.
    world.GetClock().SetMaximumDeltaTime(1.0f);
    MakeWrapper();
    // The default interval works out at 30 s: 59 frames give 29.5 s and no event, the 60th reaches
    // 30 s and sends the first, and 60 more reach the second. Halves add up exactly in floating
    // point, so the boundary falls on that very frame.
    Frames(59, 0.5f);  // 29.5 s
    EXPECT_EQ(TrackedCount("engagement"), 0);
    Frames(1, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 1);
    Frames(60, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 2);

    // A paused game gathers no time.
    world.GetClock().SetTimeScale(0.0f);
    // With a time scale of zero these 200 frames add nothing, although they would be 100 s at
    // normal speed, enough for three more events.
    Frames(200, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 2);
    world.GetClock().SetTimeScale(1.0f);

    // 25 s gathered towards the next event, then a shorter interval: the backlog goes out one
    // event a frame, and the remainder carries over.
    Frames(50, 0.5f);
    // The 25 s gathered so far now exceed two intervals. The next frame makes 25.5 s, sends one
    // event and leaves 15.5; the one after makes 16 s, sends another and leaves 6.
    wrapper->engagementEventInterval = 10.0f;
    Frames(1, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 3);
    Frames(1, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 4);
    // The interval is subtracted for each event and the time is not reset to zero. Otherwise the 6
    // s left over would be lost and later events would drift.
    EXPECT_FLOAT_EQ(wrapper->EngagementTime(), 6.0f);
    // 6.5 s is below the 10 s interval, so the backlog is used up and this frame sends nothing.
    Frames(1, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 4);

    // No interval, no engagement (rather than an event every frame).
    wrapper->engagementEventInterval = 0.0f;
    // These 40 frames are 20 s of game time, which would have sent events at the earlier 10 s
    // interval. At zero the count has to stay at four.
    Frames(40, 0.5f);
    EXPECT_EQ(TrackedCount("engagement"), 4);
}

TEST_F(ScalabilityAdWrapperTest, OnceTheAdSdkIsUpTheBannerShowsAndAnInterstitialIsAlwaysLoading) {
    MakeWrapper();
    Frames(1);
    // One frame is 0.125 s, short of the 0.5 s initialization delay. The call must be ignored and
    // not kept for later, which the empty debugger record further down confirms.
    wrapper->OnHiddenCommandMatch();  // the SDK is not up yet: no debugger
    ASSERT_TRUE(RunUntil([&] { return wrapper->MaxSdkInitComplete(); }, 2.0));

    const std::vector<Engine::Json> banners = AdCalls("CreateBanner");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["adUnitId"], Sdk::MaskIdentifier(keys.maxBannerAdUnitId));
    EXPECT_EQ(banners[0]["position"], "bottom_center");
    const std::vector<Engine::Json> colours = AdCalls("SetBannerBackgroundColor");
    ASSERT_EQ(colours.size(), 1u);
    // The alpha is written as 0.8f because the float widened to double is about 0.80000001, which
    // would not compare equal to the double 0.8.
    EXPECT_EQ(colours[0]["color"], Engine::Json({1.0, 1.0, 1.0, 0.8f}));
    EXPECT_EQ(AdCalls("ShowBanner").size(), 1u) << "shown at once, before its first ad has loaded";
    // This load is requested when initialization completes, before anything asks for an
    // interstitial to be shown.
    ASSERT_EQ(AdCalls("LoadInterstitial").size(), 1u);
    EXPECT_TRUE(AdCalls("ShowMediationDebugger").empty());
    wrapper->OnHiddenCommandMatch();
    EXPECT_EQ(AdCalls("ShowMediationDebugger").size(), 1u);
    runtime.Mediation().CloseMediationDebugger();

    // A shown interstitial: the routine waits for its close, and the next one is asked for.
    runtime.SetScriptedViewer(true);
    wrapper->showInterstitial = true;
    // Showing with no ad ready would end the routine at once, as another test here checks. The
    // load takes 1 s, so 3 s leaves room.
    ASSERT_TRUE(RunUntil([&] { return runtime.Mediation().IsInterstitialReady(keys.maxInterstitialAdUnitId); }, 3.0));
    const Engine::RoutineHandle show = wrapper->StartRoutine(wrapper->CoShowInterstitial());
    // No frame has run since StartRoutine, so the routine's first step runs inside that call and
    // the flag is already set when it returns.
    EXPECT_TRUE(wrapper->PlayingInterstitial());
    // The display delay, viewer close time and hide delay add up to 0.25 + 8 + 0.125 = 8.375 s,
    // which fits within the 12 s allowed.
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }, 12.0));
    EXPECT_FALSE(wrapper->PlayingInterstitial());
    EXPECT_EQ(AdCalls("event.InterstitialHidden").size(), 1u);
    const std::vector<Engine::Json> loads = AdCalls("LoadInterstitial");
    // One load came from initialization and one followed the hidden ad. The time comparison
    // accepts equality because both can happen in the same frame.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_GE(loads[1]["time"].get<double>(), AdCalls("event.InterstitialHidden")[0]["time"].get<double>());

    // Each impression's revenue went to attribution, the interstitial's and the banner's.
    std::vector<std::string> units;
    for (const Engine::Json& revenue : AttributionCalls("TrackAdRevenue")) {
        EXPECT_EQ(revenue["source"], "applovin_max_sdk");
        EXPECT_EQ(revenue["currency"], "USD");
        EXPECT_EQ(revenue["network"], runtime.Config().ads.networkName);
        EXPECT_EQ(revenue["placement"], "");
        units.push_back(revenue["unit"].get<std::string>());
        // The unit just added picks the expected payout: 0.002 for the banner and 0.01 for the
        // interstitial, the fixed amounts in the test configuration.
        EXPECT_DOUBLE_EQ(revenue["revenue"].get<double>(),
                         units.back() == Sdk::MaskIdentifier(keys.maxBannerAdUnitId) ? 0.002 : 0.01);
    }
    EXPECT_NE(std::find(units.begin(), units.end(), Sdk::MaskIdentifier(keys.maxInterstitialAdUnitId)), units.end());
    EXPECT_NE(std::find(units.begin(), units.end(), Sdk::MaskIdentifier(keys.maxBannerAdUnitId)), units.end());
}

TEST_F(ScalabilityAdWrapperTest, WithRevenueReportingOffAttributionHearsOfNoImpression) {
    // The flag is set before the first frame, so it is in force before any impression can be paid.
    MakeWrapper().reportAdRevenue = false;
    // Waiting for a paid banner gives the next check its meaning: there was revenue to report, and
    // the list is empty because it was held back. Initialization, load and revenue delays add up
    // to about 1.75 s.
    ASSERT_TRUE(RunUntil([&] { return !AdCalls("event.BannerRevenuePaid").empty(); }, 5.0));
    EXPECT_TRUE(AttributionCalls("TrackAdRevenue").empty());
}

TEST_F(ScalabilityAdWrapperTest, AnInterstitialShowIsRefusedUnlessEnabledAndEndsAtOnceWithNoAdReady) {
    MakeWrapper();
    Frames(1);
    const Engine::RoutineHandle refused = wrapper->StartRoutine(wrapper->CoShowInterstitial());
    // The handle is done without another frame, so the refusal happens in the routine's first
    // step. It is thrown as an exception, which the log receives and the test does not.
    EXPECT_TRUE(refused.IsDone());
    const std::string_view refusal = "ScalabiliryAdWrapper.CoShowInterstitial: enable 'showInterstitial' flag.";
    EXPECT_EQ(log.Count(LogType::Exception, {refusal}), 1);

    wrapper->showInterstitial = true;
    // With the flag on, the routine gets past the refusal. A single frame has run, which is less
    // than the 0.5 s initialization delay, so no ad can be ready.
    const Engine::RoutineHandle nothingReady = wrapper->StartRoutine(wrapper->CoShowInterstitial());
    EXPECT_TRUE(nothingReady.IsDone());
    // A flag left set here would make the game believe that an ad was still playing.
    EXPECT_FALSE(wrapper->PlayingInterstitial());
    EXPECT_TRUE(AdCalls("ShowInterstitial").empty());
}

TEST_F(ScalabilityAdWrapperTest, WithoutAnSdkKeyTheAdSdkIsLeftAloneButAttributionStarts) {
    keys.maxSdkKey.clear();
    MakeWrapper();
    // 20 frames are 2.5 s, well past the 0.5 s in which the SDK would have initialized and created
    // its banner, so the empty records are not merely early.
    Frames(20);
    EXPECT_EQ(log.Count(LogType::Error, {"No MaxSDK Key. Iniialization Skipped."}), 1);
    EXPECT_TRUE(AdCalls("SetSdkKey").empty());
    EXPECT_TRUE(AdCalls("InitializeSdk").empty());
    EXPECT_TRUE(AdCalls("CreateBanner").empty());
    EXPECT_EQ(AttributionCalls("Start").size(), 1u);
    EXPECT_EQ(Tracked(), Strings{"session"});
    // Nothing to wait for: the hidden command opens the debugger at once.
    EXPECT_TRUE(wrapper->MaxSdkInitComplete());
    wrapper->OnHiddenCommandMatch();
    EXPECT_EQ(AdCalls("ShowMediationDebugger").size(), 1u);
}

TEST_F(ScalabilityAdWrapperTest, WithoutAnAppTokenNoAttributionCallIsMade) {
    keys.adjustAppToken.clear();
    MakeWrapper();
    Frames(1);
    wrapper->OnLevelStart();
    wrapper->OnReward(RewardType::Bullet);
    // Levels, rewards and ad revenue each lead to an attribution call. The test runs until a
    // banner has paid so that the third path has been tried as well.
    ASSERT_TRUE(RunUntil([&] { return !AdCalls("event.BannerRevenuePaid").empty(); }, 5.0));
    // The file is created by the first recorded call, so its absence rules out calls of every
    // name, which checking single names could not do.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "sdk" / "attribution.jsonl"));
    EXPECT_FALSE(runtime.Attribution().IsStarted());
}

// The framework's own attribution wrapper also starts the SDK, before or after this wrapper: the
// report reaches both, whichever came first.
class AttributionReportTest : public ScalabilityAdWrapperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AttributionReportTest, TheReportReachesTheWrapperAndTheFrameworksAttributionWrapperAlike) {
    const bool frameworkFirst = GetParam();
    auto* adjust =
        world.CreateObject("CpiKit")->AddComponent<Ostrel::HyperCasual::AdjustWrapper>(runtime.Attribution());
    // Both starts are made by hand before any frame runs, so the parameter alone decides which
    // wrapper reaches the SDK first.
    if (frameworkFirst) adjust->ManualStart();
    MakeWrapper().EnsureStarted();
    if (!frameworkFirst) adjust->ManualStart();
    ASSERT_TRUE(RunUntil([&] { return wrapper->Attribution().has_value(); }, 5.0));
    // Checked in the same frame in which this wrapper's report arrived. If the later starter had
    // replaced the earlier one's callback, one of the two would still be without a report.
    ASSERT_TRUE(adjust->Attribution().has_value()) << "the framework's wrapper lost its report";

    const Sdk::Attribution::AttributionReport& sent = runtime.Config().attribution.report;
    const ScalabilityAdWrapper::AttributionInfo& info = *wrapper->Attribution();
    EXPECT_EQ(info.AdId, sent.adid);
    EXPECT_EQ(info.Network, sent.network);
    EXPECT_EQ(info.TrackerToken, sent.trackerToken);
    // The configured report carries no cost amount. It has to stay absent and not turn into zero,
    // and the log text below leaves its place empty.
    EXPECT_FALSE(info.CostAmount.has_value());
    const std::string expected = "Adjust AttributionChanged\nAdGroup: " + sent.adgroup + "\nAdId: " + sent.adid +
                                 "\nCampaign: " + sent.campaign + "\nClickLabel: " + sent.clickLabel +
                                 "\nCostAmount: \nCostCurrency: " + sent.costCurrency + "\nCostType: " + sent.costType +
                                 "\nCreative: " + sent.creative + "\nNetwork: " + sent.network +
                                 "\nTrackerName: " + sent.trackerName + "\nTrackerToken: " + sent.trackerToken;
    int logged = 0;
    // Entries are compared as whole texts, so a missing field or a changed order fails. The total
    // of one also rules out the report being logged twice.
    for (const Engine::LogEntry& entry : log.Entries()) logged += entry.text == expected ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

// Runs the test once with false and once with true, and gives each run a readable suffix in place
// of an index.
INSTANTIATE_TEST_SUITE_P(StartOrder, AttributionReportTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FrameworkFirst" : "WrapperFirst"; });

TEST(ScalabilityAdWrapperAttributionInfo, ItsTextListsTheElevenFieldsWithAnAbsentCostAsZero) {
    // The fields are filled by position, in the same order in which the text lists them. Moving a
    // member of the struct would put these values under the wrong labels.
    ScalabilityAdWrapper::AttributionInfo info{"id", "Net", "group", "camp", "crea", "click",
                                               "tracker", "tok", "cpi", std::nullopt, "EUR"};
    EXPECT_EQ(info.ToString(),
              "[AttributeionInfo]\n\tAdId: id\n\tNetwork: Net\n\tAdGroup: group\n\tCampaign: camp\n\tCreative: crea\n"
              "\tClickLabel: click\n\tTrackerName: tracker\n\tTrackerToken: tok\n\tCostType: cpi\n\tCostAmount: 0\n"
              "\tCostCurrency: EUR\n");
    // 0.25 is exact in binary, so its printed form has no rounding digits. The line breaks in the
    // search string make sure that nothing follows the number.
    info.CostAmount = 0.25;
    EXPECT_NE(info.ToString().find("\tCostAmount: 0.25\n"), std::string::npos);
}

// ---- The launcher ----

// Scenes whose builder puts a launcher in them, over the process's SDKs.
class ScalabilityAdWrapperLauncherTest : public ::testing::Test {
protected:
    ScalabilityAdWrapperLauncherTest() {
        // The builder runs on each load of scene 0, so reloading that scene adds a new launcher,
        // which then has to find the wrapper already there.
        Engine::SceneManager::Of(world).Register(0, "Launcher", [](Engine::World& w) {
            w.CreateObject("Launcher")->AddComponent<ScalabilityAdWrapperLauncher>();
        });
    }

    // Walks down from the root objects and leaves out templates, since a template holds a wrapper
    // component of its own that would otherwise be counted as one in play.
    std::vector<ScalabilityAdWrapper*> WrappersInPlay() const {
        std::vector<ScalabilityAdWrapper*> wrappers;
        for (Engine::GameObject* root : world.RootObjects()) {
            if (!root->IsTemplate()) root->GetComponentsInChildren(wrappers, true);
        }
        return wrappers;
    }

    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    Engine::World world;
};

TEST_F(ScalabilityAdWrapperLauncherTest, TheFirstSceneMakesTheWrapperAndLaterScenesKeepIt) {
    // Registered under the path the launcher looks up, and before the scene loads, because the
    // launcher needs the template in the first frame.
    Engine::TemplateLibrary::Of(world).Register(std::string(ScalabilityAdWrapper::TemplatePath),
                                                &ScalabilityAdWrapper::BuildTemplate);
    ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
    world.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(WrappersInPlay().size(), 1u);
    ScalabilityAdWrapper* first = WrappersInPlay()[0];
    // The launcher made the wrapper during the first frame. This second frame gives the engine the
    // chance to start it.
    world.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(first->StartCalled());

    // Two reloads, each with two frames, so a duplicate made by the new launcher would have had
    // time to appear.
    for (int scene = 0; scene < 2; ++scene) {
        ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
        world.RunFrames(2, 1.0f / 60.0f);
        ASSERT_EQ(WrappersInPlay().size(), 1u);
        // Comparing the pointer as well as the count tells a wrapper that was kept from one that
        // was destroyed and made again.
        EXPECT_EQ(WrappersInPlay()[0], first);
    }
}

TEST_F(ScalabilityAdWrapperLauncherTest, WithoutItsTemplateTheLauncherNamesThePathAndMakesNone) {
    // No template is registered in this test, yet the scene itself must still load. The failure
    // belongs to the launcher and shows up in the frame that follows.
    ASSERT_TRUE(Engine::SceneManager::Of(world).LoadScene(0));
    world.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(WrappersInPlay().empty());
    // The error is matched on the path, so the log tells a maintainer which template was looked
    // for, and it appears once.
    EXPECT_EQ(log.Count(LogType::Error, {ScalabilityAdWrapper::TemplatePath}), 1);
}

}  // namespace

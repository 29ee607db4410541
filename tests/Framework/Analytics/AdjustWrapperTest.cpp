/*
 * Drives the attribution wrapper in a simulated world and reads back the calls its SDK recorded,
 * so the tests judge what was sent, in which order and with which values. Each fixture test calls
 * ManualStart before anything else on the wrapper, and the session start event it sends heads the
 * recorded events. The engagement timer advances only where a test sets _stepAdjust, and the
 * attribution report arrives only as frames pass. Tokens are recorded masked, so the expected ones
 * go through the same masking.
 */
#include "Framework/Analytics/AdjustWrapper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Framework/Analytics/AnalyticsTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace {

using AnalyticsTesting::Tokens;
using Ostrel::HyperCasual::AdjustWrapper;
using Ostrel::HyperCasual::Analytics;
using Param = Analytics::Param;

class AdjustWrapperTest : public AnalyticsTesting::FrameworkTest {
protected:
    // The masked tokens of the tracked events, in order.
    std::vector<std::string> TrackedTokens() const {
        std::vector<std::string> tokens;
        for (const Engine::Json& call : AttributionCalls("TrackEvent")) tokens.push_back(call["token"]);
        return tokens;
    }
    static std::string Masked(const char* token) { return Sdk::MaskIdentifier(token); }

    // Runs until the SDK's attribution report has arrived.
    void RunUntilAttributed() {
        // Waits at most 600 frames, 10 s of simulated time, so a report that never comes ends in a
        // failure and not in a hang. A failed ASSERT leaves only this helper; the calling test
        // still goes on.
        for (int frame = 0; frame < 600 && !_adjust->Attribution(); ++frame) RunFrames(1);
        ASSERT_TRUE(_adjust->Attribution());
    }
};

// The first ManualStart accounts for two records, Start and the session start event. The second
// adds nothing, and OnMaxSdkInitialized adds CheckForNewAttStatus, which makes three.
TEST_F(AdjustWrapperTest, StartsTheSdkOnceWithTheAppTokenAndSendsTheSessionStart) {
    _adjust->ManualStart();
    _adjust->ManualStart();
    _adjust->OnMaxSdkInitialized();

    const std::vector<Engine::Json> calls = AttributionCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["call"], "Start");
    EXPECT_EQ(calls[0]["appToken"], Masked(Tokens::App));
    EXPECT_EQ(calls[0]["environment"], "production");
    EXPECT_EQ(calls[0]["needsCost"], true);
    EXPECT_EQ(calls[0]["attributionCallback"], true);
    EXPECT_EQ(calls[1]["call"], "TrackEvent");
    EXPECT_EQ(calls[1]["token"], Masked(Tokens::SessionStart));
    EXPECT_EQ(calls[2]["call"], "CheckForNewAttStatus");
}

TEST_F(AdjustWrapperTest, WithoutProductKeysNothingIsStartedOrSent) {
    // Has to come before ManualStart, or the SDK would start with the test keys. The calls below
    // leave a single error in the log between them, not one each.
    _keys.reset();
    Testing::LogCapture log;
    _adjust->ManualStart();
    _adjust->OnLevelStart();
    _adjust->OnLevelEnd(true);
    _adjust->SendEvent(Analytics::Event("ox_store_review", {}));
    _adjust->SendMaxRevenueEvent(0.5, "network", "0123456789abcdef", "banner");
    RunSeconds(5.0f);

    EXPECT_FALSE(_adjust->Started());
    EXPECT_TRUE(AttributionCalls().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"AdKeys の派生クラスが見当たりません。"}), 1);
}

TEST_F(AdjustWrapperTest, AnAnalyticsEventBecomesOneGenericEventWithItsNameTheAdidAndItsParameters) {
    _adjust->ManualStart();
    RunUntilAttributed();
    // These values have exact binary forms (0.015625 is 1/64), so their text with 18 decimals ends
    // in zeros. A value such as 0.1 would show rounding digits.
    _adjust->SendEvent(Analytics::Event("ox_level_fail", {Param("level_time", 12.5), Param("avg_frame_time", 0.015625),
                                                          Param("total_play_time", 300.25)}));

    const Engine::Json event = AttributionCalls("TrackEvent").back();
    EXPECT_EQ(event["token"], Masked(Tokens::Generic));
    const std::string adid = _runtime.Config().attribution.report.adid;
    // Events sent before the report carry an empty adid, so with an empty one here the comparison
    // below would prove nothing.
    ASSERT_FALSE(adid.empty());
    EXPECT_EQ(event["callbackParameters"], (Engine::Json{{"event_name", "ox_level_fail"},
                                                         {"adid", adid},
                                                         {"level_time", "12.500000000000000000"},
                                                         {"avg_frame_time", "0.015625000000000000"},
                                                         {"total_play_time", "300.250000000000000000"}}));
}

TEST_F(AdjustWrapperTest, EventTypesAndParametersGetTheirAttributionNames) {
    _adjust->ManualStart();
    // The parameter with the empty name is dropped. Integers are written plainly, while the float
    // -0.5 gets 18 decimals as a double does. No frame has run, so there is no report yet and adid
    // is sent empty, not left out.
    _adjust->SendEvent(
        Analytics::Event(Analytics::EventType::LevelStart,
                         {Param(Analytics::ParamType::Index, -42), Param(Analytics::ParamType::LevelName, "forest"),
                          Param("", 5), Param("ratio", -0.5f), Param("count", 7)}));
    _adjust->SendEvent(Analytics::Event(Analytics::EventType::LevelEnd, {}));
    _adjust->SendEvent(Analytics::Event(Analytics::EventType::AppOpen, {}));

    const std::vector<Engine::Json> events = AttributionCalls("TrackEvent");
    ASSERT_EQ(events.size(), 4u);  // the session start first
    EXPECT_EQ(events[1]["callbackParameters"], (Engine::Json{{"event_name", "level_start"},
                                                             {"adid", ""},
                                                             {"index", "-42"},
                                                             {"level_name", "forest"},
                                                             {"ratio", "-0.500000000000000000"},
                                                             {"count", "7"}}));
    EXPECT_EQ(events[2]["callbackParameters"]["event_name"], "level_end");
    EXPECT_EQ(events[3]["callbackParameters"]["event_name"], "app_open");
}

TEST_F(AdjustWrapperTest, LevelHooksSendTheirFixedEventsTheLoopAfterTheEnd) {
    _adjust->ManualStart();
    _adjust->OnLevelStart();
    // The argument decides about the loop event: false sends LevelEnd alone, true sends LevelEnd
    // and then LevelLoop.
    _adjust->OnLevelEnd(false);
    _adjust->OnLevelEnd(true);

    EXPECT_EQ(TrackedTokens(), (std::vector<std::string>{Masked(Tokens::SessionStart), Masked(Tokens::LevelStart),
                                                         Masked(Tokens::LevelEnd), Masked(Tokens::LevelEnd),
                                                         Masked(Tokens::LevelLoop)}));
}

TEST_F(AdjustWrapperTest, TheEngagementEventGoesOutEveryIntervalOfFrameTime) {
    _adjust->ManualStart();
    // Until this is set, the fixture's frame step does not call the wrapper's ManualUpdate and the
    // engagement timer stands still.
    _stepAdjust = true;
    RunSeconds(29.9f);
    EXPECT_EQ(AttributionCalls("TrackEvent").size(), 1u);  // the session start only
    // 29.9 s is 1794 frames and 60.2 s another 3612, together 90.1 s: the marks at 30, 60 and 90 s
    // are passed, the one at 120 s is not. The spare tenth of a second leaves room for rounding in
    // the summed frame times.
    RunSeconds(60.2f);

    std::vector<double> times;
    for (const Engine::Json& call : AttributionCalls("TrackEvent")) {
        if (call["token"] == Masked(Tokens::Engagement)) times.push_back(call["time"]);
    }
    ASSERT_EQ(times.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 30.0 * (i + 1), 2 * FrameTime);
}

TEST_F(AdjustWrapperTest, ALongFrameSendsOneEngagementEventAndKeepsTheRest) {
    _adjust->ManualStart();
    // Raises the clock's limit above 70 s so that the long frame reaches the wrapper as one whole
    // step.
    _world.GetClock().SetMaximumDeltaTime(100.0f);
    _stepAdjust = true;
    _world.RunFrame(70.0f);
    // One update sends at most one event and takes off one interval: 70 - 30 leaves 40. Sending
    // for each full interval would leave 10.
    EXPECT_FLOAT_EQ(_adjust->EngagementTime(), 40.0f);
    _world.RunFrame(1.0f);  // 41 s: the next call catches up one more
    EXPECT_FLOAT_EQ(_adjust->EngagementTime(), 11.0f);

    int engagements = 0;
    for (const Engine::Json& call : AttributionCalls("TrackEvent"))
        engagements += call["token"] == Masked(Tokens::Engagement);
    EXPECT_EQ(engagements, 2);
}

TEST_F(AdjustWrapperTest, AnIntervalOfZeroOrLessSendsNoEngagementEvents) {
    _adjust->ManualStart();
    _stepAdjust = true;
    // Elapsed time is at or past such an interval on every frame, so a bare comparison would send
    // 20 events here.
    for (const float interval : {0.0f, -1.0f}) {
        _adjust->engagementEventInterval = interval;
        RunFrames(10);
    }
    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{Masked(Tokens::SessionStart)});
}

TEST_F(AdjustWrapperTest, TheAttributionReportIsKeptAndLogged) {
    Testing::LogCapture log;
    _adjust->ManualStart();
    RunFrames(1);
    // The report comes some time after the start, so nothing may be held after a single frame.
    EXPECT_FALSE(_adjust->Attribution());
    RunUntilAttributed();

    const Sdk::Attribution::AttributionReport& report = _runtime.Config().attribution.report;
    EXPECT_EQ(_adjust->Attribution()->AdId, report.adid);
    EXPECT_EQ(_adjust->Attribution()->Network, report.network);
    EXPECT_EQ(_adjust->Attribution()->TrackerToken, report.trackerToken);
    EXPECT_EQ(log.Count(Engine::LogType::Message, {_adjust->Attribution()->ToString()}), 1);
}

TEST(AttributionInfoTest, ToStringWritesOneLabelledLinePerFieldAndAnAbsentCostAsZero) {
    // The values follow the order of the struct's fields; moving a field would put them under the
    // wrong labels.
    AdjustWrapper::AttributionInfo info{"id",    "net",  "group", "camp",       "creat", "click",
                                        "tname", "ttok", "cpi",   std::nullopt, "USD",   "ref"};
    const std::string fields =
        "\tAdId: id\n\tNetwork: net\n\tAdGroup: group\n\tCampaign: camp\n\tCreative: creat\n\tClickLabel: click\n"
        "\tTrackerName: tname\n\tTrackerToken: ttok\n\tCostType: cpi\n";
    EXPECT_EQ(info.ToString(),
              "[AttributeionInfo]\n" + fields + "\tCostAmount: 0\n\tCostCurrency: USD\n\tFbInstallReferrer: ref\n");
    info.CostAmount = 0.25;
    EXPECT_EQ(info.ToString(),
              "[AttributeionInfo]\n" + fields + "\tCostAmount: 0.25\n\tCostCurrency: USD\n\tFbInstallReferrer: ref\n");
}

TEST_F(AdjustWrapperTest, AWrapperGoneBeforeTheReportIsNotCalledBack) {
    _adjust->ManualStart();
    int reports = 0;
    // Counts the report independently of the wrapper. Without it the test would also pass if no
    // report ever arrived. The subscription has to be kept in a variable to last through the run.
    const Engine::Subscription listen = _runtime.Attribution().AttributionChanged().Subscribe(
        [&](const Sdk::Attribution::AttributionReport&) { ++reports; });
    _world.Destroy(&_adjust->GetGameObject());
    // The fixture's pointer must not outlive the object. The SDKs are still pumped, as the pump is
    // a system of the world and not a component of the destroyed object.
    _adjust = nullptr;
    RunSeconds(5.0f);  // the report arrives and finds no wrapper

    EXPECT_EQ(reports, 1);
}

}  // namespace

/*
 * Checks how the analytics layer passes events to two receivers, the analytics SDK behind
 * FirebaseWrapper and the attribution SDK behind AdjustWrapper. Events wait in a queue until
 * SetFirebase has supplied a wrapper and its dependency check has finished, which takes frames.
 * The queue then empties to both receivers in order, with the user properties ahead of it. Ad
 * revenue and purchases also reach the attribution SDK at once. Results are read from the calls
 * the SDKs recorded, so a test must run enough frames before it looks.
 */
#include "Framework/Analytics/Analytics.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Framework/Analytics/FirebaseWrapper.h"
#include "tests/Framework/Analytics/AnalyticsTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace {

using Ostrel::HyperCasual::Analytics;
using Ostrel::HyperCasual::FirebaseWrapper;
using Param = Analytics::Param;

class AnalyticsTest : public AnalyticsTesting::FrameworkTest {
protected:
    // Gives the layer a new wrapper, whose dependency check completes only after some frames. A
    // dummy wrapper makes no call to the analytics SDK, not even the check, but still lets the
    // queue drain to the attribution SDK.
    void SetFirebase(bool isDummy = false) {
        _analytics->SetFirebase(std::make_unique<FirebaseWrapper>(isDummy, _runtime));
    }

    // Runs frames until nothing waits, for at most a few seconds.
    void RunUntilDelivered() {
        // Stops after 300 frames, 5 s of simulated time. With an empty queue it returns without
        // running a frame, so it doesn't wait for the dependency check unless an event is queued.
        for (int frame = 0; frame < 300 && _analytics->QueuedEventCount() > 0; ++frame) RunFrames(1);
        ASSERT_EQ(_analytics->QueuedEventCount(), 0u);
    }

    // The names of every call the analytics SDK recorded, in order.
    std::vector<std::string> AnalyticsCallNames() const {
        std::vector<std::string> names;
        for (const Engine::Json& call : AnalyticsCalls()) names.push_back(call["call"]);
        return names;
    }
};

TEST_F(AnalyticsTest, QueuedEventsGoOutInOrderAfterTheUserPropertiesOnceTheCheckCompletes) {
    Analytics& analytics = StartAnalytics();
    analytics.Initialize(true);
    for (int i = 0; i < 8; ++i) analytics.AddEvent("ox_step_" + std::to_string(i), {Param("step", i)});
    analytics.SetUserProperty({{"test_group_0", "A"}, {"test_group_1", "B"}});
    RunFrames(10);
    // Initialize(true) queued the first open and the session start, and the loop eight more. User
    // properties are held apart from the queue and don't count.
    EXPECT_EQ(analytics.QueuedEventCount(), 10u);
    EXPECT_TRUE(GenericEventNames().empty());

    SetFirebase();
    RunFrames(1);
    analytics.AddEvent("ox_while_checking");  // the check takes 0.3 s: this one queues too
    EXPECT_EQ(analytics.QueuedEventCount(), 11u);
    RunUntilDelivered();

    std::vector<std::string> expected{"ox_first_open", "ox_session_start"};
    for (int i = 0; i < 8; ++i) expected.push_back("ox_step_" + std::to_string(i));
    expected.push_back("ox_while_checking");
    EXPECT_EQ(LoggedEventNames(), expected);
    // The properties were set after ten events had been queued, yet they go out first.
    expected.insert(expected.begin(), "user_properties");
    EXPECT_EQ(GenericEventNames(), expected);

    std::vector<std::string> calls{"CheckAndFixDependenciesAsync", "event.DependencyCheckCompleted", "SetUserProperty",
                                   "SetUserProperty"};
    // Eleven events: two from Initialize, eight steps and the one added during the check. The two
    // properties take one SetUserProperty call each, while the attribution SDK gets both in one
    // event.
    calls.insert(calls.end(), 11, "LogEvent");
    EXPECT_EQ(AnalyticsCallNames(), calls);
    // Delivered at the first step after the check completed: the SDKs' clock has not moved since.
    const double completed = AnalyticsCalls("event.DependencyCheckCompleted").at(0)["time"];
    for (const Engine::Json& call : AnalyticsCalls("LogEvent")) EXPECT_EQ(call["time"], completed);

    // From now on each event goes out as it is recorded.
    analytics.AddEvent("ox_after");
    EXPECT_EQ(LoggedEventNames().back(), "ox_after");
    EXPECT_EQ(GenericEventNames().back(), "ox_after");
}

// A case in which the analytics SDK must receive nothing. The dummy case keeps the status
// Available, to show that the flag alone is enough to stop the calls.
struct UnusableBackEnd {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    bool isDummy;
    Sdk::Analytics::DependencyStatus status;
};

class AnalyticsUnusableBackEndTest : public AnalyticsTest, public ::testing::WithParamInterface<UnusableBackEnd> {};

TEST_P(AnalyticsUnusableBackEndTest, EventsAndUserPropertiesReachOnlyTheAttributionSdk) {
    Sdk::SdkConfig config;
    config.analytics.dependencyStatus = GetParam().status;
    // Comes before SetFirebase, so that the wrapper's check already meets the configured status.
    ASSERT_TRUE(_runtime.Configure(config));
    Testing::LogCapture log;
    Analytics& analytics = StartAnalytics();
    analytics.Initialize(false);
    analytics.SetUserProperty({{"test_group_0", "A"}});
    SetFirebase(GetParam().isDummy);
    RunUntilDelivered();
    // Recorded after the queue has drained, to show that later events also go to the attribution
    // SDK alone.
    analytics.AddEvent(Analytics::EventType::LevelStart, {Param("total_play_time", 2.0)});

    EXPECT_TRUE(AnalyticsCalls("LogEvent").empty());
    EXPECT_TRUE(AnalyticsCalls("SetUserProperty").empty());
    EXPECT_EQ(GenericEventNames(), (std::vector<std::string>{"user_properties", "ox_session_start", "level_start"}));
    // The dummy never starts a check and so logs no error; the real wrapper checks once and
    // reports the failure once.
    EXPECT_EQ(AnalyticsCalls("CheckAndFixDependenciesAsync").size(), GetParam().isDummy ? 0u : 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"Firebase Dependencies error: UnavailableMissing"}),
              GetParam().isDummy ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, AnalyticsUnusableBackEndTest,
                         ::testing::Values(UnusableBackEnd{"Dummy", true, Sdk::Analytics::DependencyStatus::Available},
                                           UnusableBackEnd{"CheckFailed", false,
                                                           Sdk::Analytics::DependencyStatus::UnavailableMissing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsParamTest, StringValuesKeepTheirFirst99Characters) {
    const std::string accent = "\xC3\xA9";  // one character in two bytes
    std::string accents;
    for (int i = 0; i < 99; ++i) accents += accent;
    // The limit is 99 characters whatever their size in bytes: 98 letters, an accent and an x are
    // 100 characters in 101 bytes, of which 99 characters in 100 bytes remain. The 99 accents take
    // 198 bytes and are kept whole.
    struct Case {
        std::string value;
        std::string kept;
    } cases[] = {
        {std::string(98, 'm'), std::string(98, 'm')},
        {std::string(99, 'm'), std::string(99, 'm')},
        {std::string(100, 'm'), std::string(99, 'm')},
        {std::string(150, 'm'), std::string(99, 'm')},
        // Characters, not bytes: a character is never split.
        {std::string(98, 'm') + accent + "x", std::string(98, 'm') + accent},
        {accents, accents},
        {accents + "x", accents},
    };
    for (const Case& c : cases) {
        // The lengths in bytes differ from case to case, so the length alone tells which one
        // failed.
        SCOPED_TRACE(c.value.size());
        EXPECT_EQ(Param("message", std::string_view(c.value)).StringValue(), c.kept);
        EXPECT_EQ(Param(Analytics::ParamType::LevelName, std::string_view(c.value)).StringValue(), c.kept);
    }
    // A null pointer gives an empty value that still has the type String.
    const char* absent = nullptr;
    EXPECT_EQ(Param("message", absent).StringValue(), "");
    EXPECT_EQ(Param("message", absent).GetValueType(), Analytics::ValueType::String);
}

TEST_F(AnalyticsTest, ALongExceptionMessageReachesBothSdksCut) {
    Analytics& analytics = StartAnalytics();
    SetFirebase();
    RunUntilDelivered();
    // Nothing was queued, so RunUntilDelivered ran no frames. These 30 frames, 0.5 s, outlast the
    // 0.3 s check, and the event below goes out as soon as it is added.
    RunFrames(30);
    analytics.AddEvent("ox_exception", {Param("message", std::string_view(std::string(150, 'x')))});

    const Engine::Json logged = AnalyticsCalls("LogEvent").at(0);
    EXPECT_EQ(logged["parameters"]["message"], std::string(99, 'x'));
    EXPECT_EQ(AttributionCalls("TrackEvent").back()["callbackParameters"]["message"], std::string(99, 'x'));
}

TEST_F(AnalyticsTest, TheAnalyticsSdkGetsStandardNamesAndNamedParametersOnly) {
    Analytics& analytics = StartAnalytics();
    SetFirebase();
    RunUntilDelivered();
    // The queue is empty here, so these frames are what lets the check complete before the events
    // are added.
    RunFrames(30);
    analytics.AddEvent(Analytics::EventType::LevelStart,
                       {Param(Analytics::ParamType::Index, 3), Param(Analytics::ParamType::LevelName, "forest")});
    // The parameter with the empty name is left out, and the event is logged with the other one.
    analytics.AddEvent(Analytics::EventType::LevelEnd, {Param("level_time", 1.5), Param("", 7)});
    analytics.AddEvent(Analytics::EventType::AppOpen);
    analytics.AddEvent("ox_store_review");
    analytics.AddEvent(Analytics::EventType::Custom);  // no name: nothing to log it by

    const std::vector<Engine::Json> logged = AnalyticsCalls("LogEvent");
    // Five events were added; the Custom one without a name is not logged.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0]["name"], "level_start");
    EXPECT_EQ(logged[0]["parameters"], (Engine::Json{{"index", 3}, {"level_name", "forest"}}));
    EXPECT_EQ(logged[1]["name"], "level_end");
    EXPECT_EQ(logged[1]["parameters"], (Engine::Json{{"level_time", 1.5}}));
    EXPECT_EQ(logged[2]["name"], "app_open");
    EXPECT_EQ(logged[3]["name"], "ox_store_review");
    EXPECT_FALSE(logged[3].contains("parameters"));  // logged by name alone
}

TEST_F(AnalyticsTest, UserPropertiesGoOutOncePerRunTheLatestSetBeforeDelivery) {
    Analytics& analytics = StartAnalytics();
    analytics.SetUserProperty({{"test_group_0", "A"}});
    analytics.SetUserProperty({{"test_group_0", "B"}, {"test_group_1", "C"}});
    SetFirebase();
    // Waits by time because RunUntilDelivered watches only the event queue, which user properties
    // never enter; it would return at once.
    RunSeconds(1.0f);
    EXPECT_TRUE(analytics.UserPropertySent());
    analytics.SetUserProperty({{"test_group_0", "D"}});
    RunFrames(5);

    const std::vector<Engine::Json> set = AnalyticsCalls("SetUserProperty");
    // The second set replaced the first as a whole before delivery, so value A never goes out. The
    // set with D comes after the sending and is ignored.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0]["name"], "test_group_0");
    EXPECT_EQ(set[0]["value"], "B");
    EXPECT_EQ(set[1]["name"], "test_group_1");
    EXPECT_EQ(set[1]["value"], "C");
    EXPECT_EQ(GenericEventNames(), std::vector<std::string>{"user_properties"});
    EXPECT_EQ(
        AttributionCalls("TrackEvent").back()["callbackParameters"],
        (Engine::Json{{"event_name", "user_properties"}, {"adid", ""}, {"test_group_0", "B"}, {"test_group_1", "C"}}));
}

TEST_F(AnalyticsTest, AdRevenueReachesTheAttributionSdkAtOnceWhileItsEventWaits) {
    Analytics& analytics = StartAnalytics();
    analytics.AddRevenueEvent("banner", 0.0125, "Stand-in Exchange", "0123456789abcdef", "bottom");

    const std::vector<Engine::Json> revenues = AttributionCalls("TrackAdRevenue");
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenues[0]["revenue"], 0.0125);
    EXPECT_EQ(revenues[0]["currency"], "USD");
    EXPECT_EQ(revenues[0]["network"], "Stand-in Exchange");
    EXPECT_EQ(revenues[0]["unit"], Sdk::MaskIdentifier("0123456789abcdef"));
    EXPECT_EQ(revenues[0]["placement"], "bottom");
    // The revenue itself is already tracked, with no wrapper set. Only the matching analytics
    // event is waiting.
    EXPECT_EQ(analytics.QueuedEventCount(), 1u);
    EXPECT_TRUE(GenericEventNames().empty());

    SetFirebase();
    RunUntilDelivered();
    // Delivering the queued event must not track the same revenue a second time.
    EXPECT_EQ(AttributionCalls("TrackAdRevenue").size(), 1u);
    // The event's placement is the first argument, banner, whereas the revenue record above has
    // bottom as its placement.
    EXPECT_EQ(AnalyticsCalls("LogEvent").at(0)["parameters"],
              (Engine::Json{{"placement", "banner"}, {"revenue", 0.0125}}));
    // 0.0125 has no exact binary form, so the 18 decimals show the rounding in the last digit.
    EXPECT_EQ(AttributionCalls("TrackEvent").back()["callbackParameters"]["revenue"], "0.012500000000000001");
}

TEST_F(AnalyticsTest, APurchaseIsTrackedWithItsRevenueAtOnceAndRecordedAsAnEvent) {
    Testing::LogCapture log;
    Analytics& analytics = StartAnalytics();
    analytics.AddPurchaseEvent({"gems_100", 0.99, "EUR", "0,99 €"});

    // The product has no purchase token: the SDK gets the event with an empty one.
    const Engine::Json purchase = AttributionCalls("TrackEvent").back();
    EXPECT_EQ(purchase["token"], "");
    EXPECT_EQ(purchase["revenue"], 0.99);
    EXPECT_EQ(purchase["currency"], "EUR");
    EXPECT_EQ(log.Count(Engine::LogType::Message, {"PurchaseEvent: gems_100 0.99 EUR 0,99 €"}), 1);

    SetFirebase();
    RunUntilDelivered();
    // The price text, the fourth field of the purchase, appears in the log line but is not a
    // parameter of the event.
    EXPECT_EQ(AnalyticsCalls("LogEvent").at(0)["parameters"],
              (Engine::Json{{"id", "gems_100"}, {"price", 0.99}, {"currency", "EUR"}}));
}

TEST_F(AnalyticsTest, InitializeRecordsTheFirstOpenOnlyOnAFirstOpen) {
    _adjust->ManualStart();
    // Built here and not by StartAnalytics, which passes no version.
    _analytics = std::make_unique<Analytics>(*_adjust, "2.4.1");
    _analytics->Initialize(true);
    SetFirebase();
    RunUntilDelivered();
    // A new layer on the same wrapper and runtime acts as the next run. It needs a SetFirebase of
    // its own, while the recorded calls carry on, so the names below cover both runs.
    _analytics = std::make_unique<Analytics>(*_adjust, "2.4.1");  // a later run
    _analytics->Initialize(false);
    SetFirebase();
    RunUntilDelivered();

    EXPECT_EQ(LoggedEventNames(), (std::vector<std::string>{"ox_first_open", "ox_session_start", "ox_session_start"}));
    for (const Engine::Json& event : AnalyticsCalls("LogEvent")) {
        EXPECT_EQ(event["parameters"], (Engine::Json{{"version", "2.4.1"}}));
    }
}

// Exceptions in the log are forwarded to analytics. An analytics SDK that throws on every call
// must not be fed its own failure reports without end, nor have them overtake the events
// before them.
TEST_F(AnalyticsTest, AThrowingAnalyticsSdkReportsItsFailureOnceAndEverythingStillReachesAttribution) {
    Sdk::SdkConfig config;
    config.faults.analyticsThrows = true;
    ASSERT_TRUE(_runtime.Configure(config));
    Testing::LogCapture log;
    Analytics& analytics = StartAnalytics();
    // Forwards only entries of type Exception. Repeated failures are logged as Error and so add no
    // further events, which is what ends the loop.
    const Engine::Subscription forward = Engine::Log::MessageReceived().Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.type == Engine::LogType::Exception) {
            analytics.AddEvent("ox_exception", {Param("message", std::string_view(entry.text))});
        }
    });
    analytics.SetUserProperty({{"test_group_0", "A"}, {"test_group_1", "B"}});
    analytics.AddEvent("ox_one");
    analytics.AddEvent("ox_two");
    SetFirebase();
    RunUntilDelivered();
    analytics.AddEvent("ox_three");
    RunFrames(2);

    // The first SetUserProperty call throws while ox_one and ox_two are still queued. Its report
    // joins the queue behind them, so it comes third among the events although it arose before
    // either was delivered.
    EXPECT_EQ(GenericEventNames(),
              (std::vector<std::string>{"user_properties", "ox_one", "ox_two", "ox_exception", "ox_three"}));
    // Every call was still tried: the second user property and every event.
    EXPECT_EQ(AnalyticsCalls("SetUserProperty").size(), 2u);
    // Calls that threw are in the SDK's record too, so these names show attempts, not successes.
    EXPECT_EQ(LoggedEventNames(), (std::vector<std::string>{"ox_one", "ox_two", "ox_exception", "ox_three"}));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
    // Two property calls and four events make six failures: the first is logged as an exception,
    // the other five as errors.
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"SDK call failed again", "injected fault"}), 5);
}

TEST_F(AnalyticsTest, AWrapperGoneBeforeItsCheckCompletesIsNotCalledBack) {
    Analytics& analytics = StartAnalytics();
    analytics.AddEvent("ox_waiting");
    SetFirebase();
    // Destroys the wrapper before a frame has run. The check is already under way by then, since
    // its completion is still recorded below.
    analytics.SetFirebase(nullptr);
    RunSeconds(1.0f);  // the check's completion runs and finds no wrapper

    EXPECT_EQ(AnalyticsCalls("event.DependencyCheckCompleted").size(), 1u);
    // Without a wrapper the event stays in the queue; it is neither lost nor sent to the
    // attribution SDK alone.
    EXPECT_EQ(analytics.QueuedEventCount(), 1u);
    EXPECT_TRUE(LoggedEventNames().empty());
}

}  // namespace

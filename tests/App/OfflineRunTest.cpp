// The device going offline and coming back while the bot plays: the no-connection window comes
// and goes, nothing reports a delivery over the missing network, and what waited goes out after.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "Engine/Core/World.h"
#include "Framework/System/SystemService.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "Game/Data/GameParameter.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

// Each test builds its own session from these members, drives it frame by frame, and reads the
// records back from the data folder while the session is still running.
class OfflineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console level is a static setting that outlasts the test, so TearDown puts it back
        // to Message.
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
        ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets()));
        options.headless = true;
        options.bot = true;
    }
    void TearDown() override {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    void RunFor(App::GameSession& session, double seconds) {
        // Seconds become whole frames of 1/60 s, so 1.5 gives 90 frames. The assertion ends only
        // this helper when a frame is refused; the calling test goes on.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) ASSERT_TRUE(session.RunFrame(1.0f / 60.0f));
    }
    static bool WindowUp(App::GameSession& session) {
        // A world without the service, or a service without a window, counts as the window being
        // down.
        auto* system = session.World().Services().Resolve<Ostrel::HyperCasual::SystemService>();
        return system && system->GetNoConnectionWindow() && system->GetNoConnectionWindow()->Visible();
    }
    std::vector<Engine::Json> Calls(std::string_view file, std::string_view call) const {
        return Testing::RecordedCalls(data.Path(), file, call);
    }
    static bool Any(const std::vector<Engine::Json>& lines, std::string_view key) {
        for (const Engine::Json& line : lines) {
            if (line.contains(key)) return true;
        }
        return false;
    }
    // Unscaled, because the time scale drops to 0 behind the window. The result is compared with
    // the "time" of the recorded lines.
    static double Now(App::GameSession& session) { return session.World().GetClock().UnscaledTimeSinceStart(); }

    Testing::TempDataDirectory data;
    App::Options options;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(OfflineRunTest, GoingOfflineMidGameBringsTheWindowAndHoldsDeliveriesUntilTheNetworkIsBack) {
    App::GameSession session(options, out, errors);
    ASSERT_TRUE(session.Start());
    RunFor(session, 4.0);
    ASSERT_FALSE(WindowUp(session)) << "online, as a headless device is unless told otherwise";
    // The baseline for the last count of the test. It must be above zero, or the checks on
    // delivered lines could pass on an empty record.
    const std::size_t deliveredOnline = Calls("analytics.jsonl", "LogEvent").size();
    ASSERT_GT(deliveredOnline, 0u);

    Sdk::Runtime::Of(session.World()).SetNetworkReachable(false);
    // Taken before another frame runs, so whatever is stamped from here on happened without a
    // network.
    const double lost = Now(session);
    RunFor(session, 2.0);
    EXPECT_FALSE(WindowUp(session)) << "a drop of a moment does not interrupt play";
    // Two seconds without a network show nothing and five in all must show the window, so the
    // limit has to lie between them.
    RunFor(session, 3.0);
    EXPECT_TRUE(WindowUp(session)) << "more than a few seconds without a network";
    EXPECT_EQ(session.World().GetClock().TimeScale(), 0.0f) << "the game waits behind the window";
    RunFor(session, 20.0);

    // The bound is strict: a line stamped exactly at the loss already fails.
    for (const Engine::Json& line : Calls("analytics.jsonl", "LogEvent")) {
        EXPECT_LT(line["time"].get<double>(), lost) << "delivered over no network: " << Engine::ToCompactText(line);
    }
    for (const char* call : {"event.InterstitialLoaded", "event.RewardedLoaded", "event.BannerRevenuePaid"}) {
        for (const Engine::Json& line : Calls("ads.jsonl", call)) {
            // Ad events get one second of leeway: with the loss at 4.0, a line at 4.9 passes and
            // one at 5.0 fails.
            EXPECT_LT(line["time"].get<double>(), lost + 1.0) << Engine::ToCompactText(line);
        }
    }
    // Attribution calls may still be recorded while offline, but each must carry the "offline"
    // key. Its value is not checked.
    for (const Engine::Json& line : Calls("attribution.jsonl", "TrackEvent")) {
        if (line["time"].get<double>() > lost) {
            EXPECT_TRUE(line.contains("offline")) << Engine::ToCompactText(line);
        }
    }

    Sdk::Runtime::Of(session.World()).SetNetworkReachable(true);
    RunFor(session, 3.0);
    EXPECT_FALSE(WindowUp(session)) << "gone once the network is back";
    EXPECT_EQ(session.World().GetClock().TimeScale(), 1.0f);
    RunFor(session, 40.0);
    // The loop above found no delivery stamped after the loss, so a larger count here comes from
    // the time after the return.
    EXPECT_GT(Calls("analytics.jsonl", "LogEvent").size(), deliveredOnline) << "the queued events went out";
    EXPECT_FALSE(Calls("ads.jsonl", "event.BannerRevenuePaid").empty());
    session.Finish();
}

TEST_F(OfflineRunTest, AGameStartedOfflineSaysSoAtOnceAndItsAttributionWaitsForTheNetwork) {
    // Set before the session is built, so there is no online moment at all, unlike the switch in
    // the middle of the other test.
    options.sdkConfig.device.networkReachable = false;
    App::GameSession session(options, out, errors);
    ASSERT_TRUE(session.Start());
    // Shorter than the two seconds that pass without a window in the other test: a start without a
    // network is not given that grace.
    RunFor(session, 1.5);
    EXPECT_TRUE(WindowUp(session)) << "at the first check";
    RunFor(session, 10.0);
    EXPECT_TRUE(Calls("attribution.jsonl", "event.AttributionChanged").empty()) << "the report needs the network";
    EXPECT_TRUE(Calls("analytics.jsonl", "LogEvent").empty());

    Sdk::Runtime::Of(session.World()).SetNetworkReachable(true);
    RunFor(session, 3.0);
    EXPECT_FALSE(WindowUp(session));
    // Exactly one: the report that waited goes out once and is not repeated.
    EXPECT_EQ(Calls("attribution.jsonl", "event.AttributionChanged").size(), 1u);
    EXPECT_FALSE(Calls("analytics.jsonl", "LogEvent").empty());
    session.Finish();
}

}  // namespace

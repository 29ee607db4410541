// The system service's hooks on the real frame loop, over the SDK stand-ins: the consent dialog,
// interstitials with the once-only store review, the level hooks, exceptions to analytics, the
// debug screens reached with real mouse events, the no-connection window and vibration.

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Toggle.h"
#include "Framework/Debug/DebugMenuBase.h"
#include "Framework/Debug/FpsView.h"
#include "Framework/UI/GdprDialog.h"
#include "Framework/UI/NoConnectionWindow.h"
#include "tests/Framework/System/SystemServiceScene.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::AdKeys;
using Ostrel::HyperCasual::NoConnectionWindow;
using SystemTests::Frame;
using SystemTests::SystemService;
using SystemTests::SystemServiceScene;

Engine::Json SavedRecord(SystemServiceScene& scene) {
    return Engine::ParseJson(scene.Settings().GetString(SystemService::SaveDataKey)).value();
}

// ---- Consent ----

class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        Sdk::SdkConfig config;
        config.ads.hasUserConsent = false;
        config.ads.consentDialogState = Sdk::Ads::ConsentDialogState::Applies;
        scene.sdkConfig = config;
    }
    bool RunUntilDialog() {
        return scene.RunUntil([this] { return scene.Service().GetGdprDialog() != nullptr; }, 5.0f);
    }
    std::vector<Engine::Json> ConsentCalls() const { return scene.Calls("ads.jsonl", "SetHasUserConsent"); }

    SystemServiceScene scene;
    const AdKeys::Registration keys{"TestKeys", [] { return std::make_unique<SystemTests::TestKeys>(); }};
    Testing::LogCapture log;
};

TEST_F(ConsentTest, TheDialogHoldsTheStartUntilAcceptedAndThenTheSdkHearsOfTheConsent) {
    scene.Start();
    ASSERT_TRUE(RunUntilDialog());
    const double timer = scene.Service().InterstitialTimer();
    const double level = scene.Service().LevelTime();
    scene.RunFor(1.0);
    Ostrel::HyperCasual::GdprDialog& dialog = *scene.Service().GetGdprDialog();
    EXPECT_TRUE(scene.objects.canvas->Enabled()) << "the dialog is on the framework's canvas";
    EXPECT_EQ(&dialog.GetTransform().Parent()->Owner(), &scene.objects.canvas->GetGameObject());
    EXPECT_EQ(scene.World().GetClock().TimeScale(), 0.0f);
    EXPECT_FALSE(scene.Service().Started()) << "the start waits for the player";
    EXPECT_TRUE(ConsentCalls().empty());
    EXPECT_NEAR(scene.Service().LevelTime(), level + 1.0, 0.05) << "play time runs on";
    EXPECT_EQ(scene.Service().InterstitialTimer(), timer) << "the time between interstitials does not";

    scene.screen->TapOn(*dialog.acceptButton);
    ASSERT_TRUE(scene.RunUntilStarted(1.0f));
    EXPECT_EQ(scene.Service().GetGdprDialog(), nullptr);
    const std::vector<Engine::Json> calls = ConsentCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["hasUserConsent"], true);
    EXPECT_EQ(log.Count(LogType::Message, {"Accept Gdpr: True"}), 1);
    EXPECT_EQ(scene.World().GetClock().TimeScale(), 1.0f);
    ASSERT_TRUE(scene.RunUntilEvents("ox_gdpr_accept", 1));
    EXPECT_FALSE(scene.Events("ox_gdpr_accept")[0].contains("parameters"));
    scene.screen->Frame();
    EXPECT_FALSE(scene.objects.canvas->Enabled()) << "nothing of the framework is left on screen";
}

TEST_F(ConsentTest, WithoutTheDialogsTemplateNoConsentIsGivenAndTheStartEnds) {
    scene.Build();
    Engine::TemplateLibrary::Of(scene.World())
        .Register(std::string(SystemService::GdprDialogTemplate),
                  [](Engine::World&) -> Engine::GameObject* { return nullptr; });
    scene.Service().ManualStart(*scene.objects.cpiTestKit);
    ASSERT_TRUE(scene.RunUntilStarted());
    ASSERT_TRUE(scene.RunUntilEvents("ox_session_start", 1));
    scene.RunFor(0.5);
    EXPECT_TRUE(ConsentCalls().empty());
    EXPECT_TRUE(scene.Events("ox_gdpr_accept").empty());
    EXPECT_EQ(log.Count(LogType::Message, {"Accept Gdpr"}), 0);
}

// What goes wrong inside a hook's routine is logged as an exception, reaches analytics, and the
// game plays on: here the consent dialog's template cannot be built.
TEST_F(ConsentTest, AnExceptionInsideTheConsentRoutineIsForwardedAndTheStartGoesOn) {
    scene.Build();
    Engine::TemplateLibrary::Of(scene.World())
        .Register(std::string(SystemService::GdprDialogTemplate), [](Engine::World&) -> Engine::GameObject* {
            throw std::runtime_error("the dialog's template broke");
        });
    scene.Service().ManualStart(*scene.objects.cpiTestKit);
    ASSERT_TRUE(scene.RunUntilStarted());
    EXPECT_EQ(log.Count(LogType::Exception, {"the dialog's template broke"}), 1);
    ASSERT_TRUE(scene.RunUntilEvents("ox_exception", 1));
    EXPECT_EQ(scene.Events("ox_exception")[0]["parameters"]["message"], "the dialog's template broke");
    EXPECT_TRUE(ConsentCalls().empty());
    const double before = scene.Service().LevelTime();
    scene.RunFor(1.0);
    EXPECT_GT(scene.Service().LevelTime(), before + 0.9);
}

// ---- Interstitials and the store review ----

class InterstitialTest : public ::testing::Test {
protected:
    InterstitialTest() { scene.scriptedViewer = true; }

    void StartWithPlayTime(double seconds) {
        scene.StoreAtNextBuild(std::string(SystemService::SaveDataKey),
                               R"({"totalPlayTime":)" + std::to_string(seconds) + R"(,"testGroupAssigned":true})");
        scene.Start();
        ASSERT_TRUE(scene.RunUntilStarted());
    }
    bool RunUntilInterstitialReady() {
        return scene.RunUntil([this] { return scene.Service().InterstitialReady(); }, 30.0f);
    }
    // Starts the routine on the service and runs until it has ended.
    bool TryShow(float interval) {
        const Engine::RoutineHandle routine =
            scene.Service().StartRoutine(scene.Service().CoTryShowInterstitial(interval));
        return scene.RunUntil([&routine] { return routine.IsDone(); }, 60.0f);
    }
    std::size_t Shows() const { return scene.Calls("ads.jsonl", "ShowInterstitial").size(); }
    std::size_t ReviewRequests() const { return scene.Calls("review.jsonl", "RequestReviewFlow").size(); }

    SystemServiceScene scene;
    const AdKeys::Registration keys{"TestKeys", [] { return std::make_unique<SystemTests::TestKeys>(); }};
};

TEST_F(InterstitialTest, TheStoreReviewIsAskedForOnceInsteadOfAnAdWhenThePlayTimeHasComeThenAdsGoOn) {
    StartWithPlayTime(1190.0);
    ASSERT_TRUE(RunUntilInterstitialReady());
    ASSERT_LT(scene.Service().TotalPlayTime(), 1200.0);

    ASSERT_TRUE(TryShow(0.0f));
    EXPECT_EQ(Shows(), 1u);
    EXPECT_EQ(ReviewRequests(), 0u);
    EXPECT_TRUE(scene.Service().LastInterstitialShown());
    EXPECT_LT(scene.Service().InterstitialTimer(), 0.5) << "the timer starts again at a shown ad";

    ASSERT_TRUE(scene.RunUntil([this] { return scene.Service().TotalPlayTime() >= 1200.0; }, 15.0f));
    ASSERT_TRUE(RunUntilInterstitialReady());
    ASSERT_TRUE(TryShow(0.0f));
    EXPECT_EQ(Shows(), 1u) << "no ad with the review";
    EXPECT_EQ(ReviewRequests(), 1u);
    EXPECT_FALSE(scene.Service().LastInterstitialShown());
    EXPECT_EQ(SavedRecord(scene)["reviewRequested"], true) << "saved at once";
    ASSERT_TRUE(scene.RunUntilEvents("ox_store_review", 1));

    ASSERT_TRUE(TryShow(0.0f));
    EXPECT_EQ(Shows(), 2u);
    EXPECT_EQ(ReviewRequests(), 1u) << "once per install";
    EXPECT_TRUE(scene.Service().LastInterstitialShown());

    // The next run of the same install asks for no review either: it shows the ad (its SDK
    // records start afresh at its first call).
    scene.Start();
    ASSERT_TRUE(scene.RunUntilStarted());
    ASSERT_TRUE(RunUntilInterstitialReady());
    ASSERT_TRUE(TryShow(0.0f));
    EXPECT_EQ(Shows(), 1u);
    EXPECT_TRUE(scene.Service().LastInterstitialShown());
}

TEST_F(InterstitialTest, NoAdIsShownBeforeTheIntervalHasPassedSinceTheLastOneShown) {
    StartWithPlayTime(0.0);
    ASSERT_TRUE(RunUntilInterstitialReady());
    ASSERT_TRUE(TryShow(0.0f));
    ASSERT_EQ(Shows(), 1u);
    ASSERT_TRUE(RunUntilInterstitialReady());
    scene.RunFor(20.0 - scene.Service().InterstitialTimer());

    const Engine::RoutineHandle routine = scene.Service().StartRoutine(scene.Service().CoTryShowInterstitial(30.0f));
    EXPECT_TRUE(routine.IsDone()) << "nothing to wait for";
    EXPECT_FALSE(scene.Service().LastInterstitialShown());
    scene.RunFor(0.5);
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(InterstitialTest, AnAdThatCouldNotBeShownLeavesTheTimerRunning) {
    Sdk::SdkConfig config;
    config.ads.interstitial.fillRate = 0.0;  // never an ad to show
    scene.sdkConfig = config;
    StartWithPlayTime(0.0);
    scene.RunFor(3.0);
    const double timer = scene.Service().InterstitialTimer();
    ASSERT_TRUE(TryShow(0.0f));
    EXPECT_FALSE(scene.Service().LastInterstitialShown());
    EXPECT_GE(scene.Service().InterstitialTimer(), timer);
}

// ---- Level hooks ----

class LevelHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Start();
        ASSERT_TRUE(scene.RunUntilStarted());
        ASSERT_TRUE(scene.RunUntilEvents("ox_session_start", 1));
    }
    // Plays `seconds` of frames of `frameTime` each.
    void Play(double seconds, float frameTime) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) scene.screen->Frame(frameTime);
    }

    SystemServiceScene scene;
    Testing::LogCapture log;
};

TEST_F(LevelHookTest, OnlyALevelOfEightSecondsOrMoreMovesTheResolutionAndEveryStartResetsTheCounters) {
    scene.Service().OnLevelStart(false);
    Play(7.9, 1.0f / 30.0f);
    scene.Service().OnLevelStart(false);
    EXPECT_EQ(log.Count(LogType::Message, {"TryChangeResolution"}), 0);
    EXPECT_EQ(log.Count(LogType::Message, {"LevelStart: t="}), 0);
    EXPECT_EQ(scene.Service().LevelTime(), 0.0);
    EXPECT_EQ(scene.Service().LevelFrames(), 0);

    Play(8.0, 1.0f / 30.0f);
    scene.Service().OnLevelStart(false);
    EXPECT_EQ(log.Count(LogType::Message, {"TryChangeResolution fps="}), 1);
    EXPECT_EQ(log.Count(LogType::Message, {"LevelStart: t=8.000 avgFrameTime=33.33"}), 1);
    EXPECT_EQ(scene.Service().LevelFrames(), 0);
    EXPECT_NEAR(scene.Service().Record()->prevFps, 30.0f, 1e-3f);
    EXPECT_EQ(SavedRecord(scene)["prevFps"].get<float>(), scene.Service().Record()->prevFps) << "saved at the start";
}

TEST_F(LevelHookTest, EachHookRecordsItsEventOnlyWhenAskedTo) {
    scene.Service().OnLevelStart(false);
    Play(2.0, Frame);
    const double level = scene.Service().LevelTime();
    const int frames = scene.Service().LevelFrames();
    for (bool send : {false, true}) {
        scene.Service().OnLevelEnd(send);
        scene.Service().OnPastLevelEnd(send);
        scene.Service().OnLevelFail(send);
        scene.Service().OnPastLevelFail(send);
    }
    EXPECT_EQ(scene.Service().LevelTime(), level) << "the end hooks keep the counters";
    EXPECT_EQ(scene.Service().LevelFrames(), frames);
    EXPECT_EQ(log.Count(LogType::Message, {"LevelEnd: t=2.000 avgFrameTime=16.67"}), 4);
    EXPECT_EQ(log.Count(LogType::Message, {"LevelFail: t=2.000 avgFrameTime=16.67"}), 4);

    for (const char* name : {"level_end", "ox_past_level_end", "ox_level_fail", "ox_past_level_fail"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scene.RunUntilEvents(name, 1));
        const std::vector<Engine::Json> events = scene.Events(name);
        ASSERT_EQ(events.size(), 1u) << "only the call that asked for it";
        const Engine::Json& parameters = events[0]["parameters"];
        std::vector<std::string> keys;
        for (const auto& item : parameters.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"level_time", "avg_frame_time", "total_play_time"}));
        EXPECT_NEAR(parameters["level_time"].get<double>(), level, 1e-4);
        EXPECT_NEAR(parameters["avg_frame_time"].get<double>(), level / frames, 1e-6);
        EXPECT_NEAR(parameters["total_play_time"].get<double>(), scene.Service().TotalPlayTime(), 0.1);
    }

    scene.Service().OnLevelStart(true);
    ASSERT_TRUE(scene.RunUntilEvents("level_start", 1));
    EXPECT_NEAR(scene.Events("level_start")[0]["parameters"]["total_play_time"].get<double>(),
                scene.Service().TotalPlayTime(), 0.1);
}

// Right after a start no frame is counted: 0 / 0 would send analytics NaN (written as null).
TEST_F(LevelHookTest, AnEndRightAfterAStartReportsAnAverageFrameTimeOfZero) {
    scene.Service().OnLevelStart(false);
    scene.Service().OnLevelEnd(true);
    ASSERT_TRUE(scene.RunUntilEvents("level_end", 1));
    const Engine::Json parameters = scene.Events("level_end")[0]["parameters"];
    EXPECT_EQ(parameters["avg_frame_time"], 0.0);
    EXPECT_EQ(parameters["level_time"], 0.0);
    EXPECT_EQ(log.Count(LogType::Message, {"LevelEnd: t=0.000 avgFrameTime=0.00"}), 1);
}

// ---- Exceptions ----

TEST(StackTraceSplitTest, AtMostEightNonEmptyPiecesTheLastHoldingTheRest) {
    const struct {
        const char* trace;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"a", {"a"}},
        {"\na\n\nb\n", {"a", "b"}},
        {"1\n2\n3\n4\n5\n6\n7\n8", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", {"1", "2", "3", "4", "5", "6", "7", "8\n9\n10\n11\n12"}},
        {"1\n2\n3\n4\n5\n6\n7\n\n8\n\n9\n", {"1", "2", "3", "4", "5", "6", "7", "8\n\n9"}},
    };
    for (const auto& [trace, pieces] : cases) {
        SCOPED_TRACE(trace);
        EXPECT_EQ(SystemService::SplitStackTrace(trace), pieces);
    }
}

class ExceptionTest : public LevelHookTest {};

TEST_F(ExceptionTest, AnExceptionGoesToAnalyticsWithItsTraceInEightPieces) {
    std::string trace;
    for (int line = 1; line <= 12; ++line) trace += "frame" + std::to_string(line) + (line < 12 ? "\n" : "");
    scene.Service().OnLogReceived("boom", trace, LogType::Exception);

    const std::string expected =
        "Send Error to Firebase: boom\n\ttrace1: frame1\n\ttrace2: frame2\n\ttrace3: frame3\n"
        "\ttrace4: frame4\n\ttrace5: frame5\n\ttrace6: frame6\n\ttrace7: frame7\n"
        "\ttrace8: frame8\nframe9\nframe10\nframe11\nframe12\n";
    int errors = 0;
    for (const Engine::LogEntry& entry : log.Entries())
        errors += entry.type == LogType::Error && entry.text == expected;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(log.Count(LogType::Exception), 0) << "the report does not come back as an exception";

    ASSERT_TRUE(scene.RunUntilEvents("ox_exception", 1));
    const Engine::Json parameters = scene.Events("ox_exception")[0]["parameters"];
    EXPECT_EQ(parameters.size(), 9u);
    EXPECT_EQ(parameters["message"], "boom");
    EXPECT_EQ(parameters["trace1"], "frame1");
    EXPECT_EQ(parameters["trace8"], "frame8\nframe9\nframe10\nframe11\nframe12");
}

TEST_F(ExceptionTest, OnlyExceptionsInTheLogAreForwardedWithTheirRealStackTrace) {
    Engine::Log::Warning("a warning");
    Engine::Log::Error("an error");
    Engine::Log::Exception(std::runtime_error("a real one"));
    ASSERT_TRUE(scene.RunUntilEvents("ox_exception", 1));
    scene.RunFor(0.5);
    const std::vector<Engine::Json> events = scene.Events("ox_exception");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["message"], "a real one");
    EXPECT_TRUE(events[0]["parameters"].contains("trace1")) << "the engine's stack trace comes along";
}

// An analytics SDK that throws at every call would be handed the report of its own failure, fail
// on it, and so on: the report must not feed itself.
TEST(ExceptionLoopTest, AnAnalyticsSdkThatAlwaysThrowsIsReportedOnceAndPlayGoesOn) {
    SystemServiceScene scene;
    Sdk::SdkConfig config;
    config.faults.analyticsThrows = true;
    scene.sdkConfig = config;
    Testing::LogCapture log;
    scene.Start();
    ASSERT_TRUE(scene.RunUntilStarted());
    scene.RunFor(2.0);
    scene.Service().OnLevelEnd(true);
    scene.RunFor(1.0);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_LE(scene.Events("ox_exception").size(), 1u);
    EXPECT_GT(scene.Service().LevelTime(), 2.9);
}

// ---- Debug screens, with real mouse events ----

class DebugHookTest : public LevelHookTest {
protected:
    // Taps the cell of each digit of the pass code: the screen is a 3 x 3 keypad, 1 2 3 at the
    // bottom.
    void TapCode(const std::string& code) {
        for (const char digit : code) {
            const int cell = digit - '1';
            const float x = (static_cast<float>(cell % 3) + 0.5f) * UiTests::ScreenPointer::Width / 3.0f;
            const float y = (static_cast<float>(cell / 3) + 0.5f) * UiTests::ScreenPointer::Height / 3.0f;
            scene.screen->Tap({x, y});
        }
    }
    Engine::Canvas& Canvas() { return *scene.objects.canvas; }
};

TEST_F(DebugHookTest, ThePassCodeOpensTheMenuOnTheFrameworkCanvasAndTheCanvasFollowsWhatIsShown) {
    EXPECT_FALSE(Canvas().Enabled());
    TapCode("7931");
    EXPECT_EQ(scene.Service().DebugMenu(), nullptr) << "not the whole code yet";
    TapCode("5");
    Ostrel::HyperCasual::DebugMenuBase* menu = scene.Service().DebugMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(&menu->GetTransform().Parent()->Owner(), &Canvas().GetGameObject());
    scene.screen->Frame();
    EXPECT_TRUE(Canvas().Enabled());

    // The menu's toggle turns the frame-rate view on; it stays on screen after the menu closes.
    scene.screen->TapOn(*menu->fpsToggle);
    ASSERT_NE(scene.Service().GetFpsView(), nullptr);
    EXPECT_TRUE(scene.Service().GetFpsView()->Visible());
    scene.screen->TapOn(*menu->closeButton);
    EXPECT_FALSE(menu->Visible());
    scene.screen->Frame();
    EXPECT_TRUE(Canvas().Enabled()) << "the frame-rate view is still shown";
    scene.Service().SetEnableFpsView(false);
    scene.screen->Frame();
    EXPECT_FALSE(Canvas().Enabled());

    // Opened again, it is the same menu.
    TapCode("79315");
    EXPECT_EQ(scene.Service().DebugMenu(), menu);
    EXPECT_TRUE(menu->Visible());
}

TEST_F(DebugHookTest, TheFrameRateViewIsMadeOnceAndHidingItBeforeThatDoesNothing) {
    scene.Service().SetEnableFpsView(false);
    EXPECT_EQ(scene.Service().GetFpsView(), nullptr);
    scene.Service().SetEnableFpsView(true);
    Ostrel::HyperCasual::FpsView* view = scene.Service().GetFpsView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Visible());
    scene.Service().SetEnableFpsView(false);
    EXPECT_FALSE(view->Visible());
    scene.Service().SetEnableFpsView(true);
    EXPECT_EQ(scene.Service().GetFpsView(), view);
    EXPECT_TRUE(view->Visible());
}

TEST_F(DebugHookTest, TheLevelButtonsCallTheGameAndWhatTheGameThrowsIsForwarded) {
    int next = 0;
    scene.Service().OnNextLevelButton = [&next] { ++next; };
    scene.Service().OnPrevLevelButton = [] { throw std::logic_error("no level before the first"); };
    EXPECT_FALSE(scene.Service().levelButtonsRoot->ActiveSelf()) << "hidden at start";

    scene.Service().SetEnableLevelMoveDebug(true);
    scene.screen->Frame();
    EXPECT_TRUE(Canvas().Enabled());
    scene.screen->TapOn(*scene.Service().nextLevelButton);
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(scene.screen->game->Entries().empty()) << "a press on a button is no swipe";

    scene.screen->TapOn(*scene.Service().prevLevelButton);
    EXPECT_EQ(log.Count(LogType::Exception, {"no level before the first"}), 1);
    ASSERT_TRUE(scene.RunUntilEvents("ox_exception", 1));
    scene.screen->TapOn(*scene.Service().nextLevelButton);
    EXPECT_EQ(next, 2) << "play goes on";

    scene.Service().SetEnableLevelMoveDebug(false);
    scene.screen->Frame();
    EXPECT_FALSE(Canvas().Enabled());
}

// ---- The no-connection window ----

TEST_F(LevelHookTest, AnInterstitialWaitsWhileTheNoConnectionWindowIsUp) {
    bool online = false;
    scene.Service().InitNoConnectionWindow(2);
    NoConnectionWindow* window = scene.Service().GetNoConnectionWindow();
    ASSERT_NE(window, nullptr);
    window->SetReachabilityQuery([&online] { return online; });
    scene.RunFor(3.5);  // checked every second: more than 2 s offline

    const Engine::RoutineHandle routine = scene.Service().StartRoutine(scene.Service().CoTryShowInterstitial(0.0f));
    EXPECT_TRUE(window->Visible());
    scene.RunFor(2.0);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_TRUE(scene.objects.canvas->Enabled()) << "the window is on the framework's canvas";

    online = true;
    ASSERT_TRUE(scene.RunUntil([&routine] { return routine.IsDone(); }, 5.0f));
    EXPECT_FALSE(window->Visible());
    scene.screen->Frame();
    EXPECT_FALSE(scene.objects.canvas->Enabled());
}

// ---- Install time ----

TEST(InstallTimeTest, AFoldersCreationTimeInWholeSecondsAsMicrosecondsOrZero) {
    Testing::TempDataDirectory data;
    EXPECT_EQ(SystemService::GetDirectoryCreateTimestamp((data.Path() / "missing").string()), 0);
    const std::int64_t created = SystemService::GetDirectoryCreateTimestamp(data.Path().string());
    if (created == 0) GTEST_SKIP() << "this file system keeps no creation times";
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_EQ(created % 1'000'000, 0);
    EXPECT_LE(created / 1'000'000, now);
    EXPECT_GE(created / 1'000'000, now - 60);
}

// ---- Vibration ----

TEST(VibrationFacadeTest, TheSettingIsSavedAndSilencesThePulses) {
    SystemServiceScene scene;
    scene.Start();
    EXPECT_TRUE(scene.Service().VibrationEnabled());
    EXPECT_EQ(&scene.Service().GetVibrator(), static_cast<Ostrel::HyperCasual::IVibrator*>(&scene.Service()));

    scene.Service().SetEnableVibration(false);
    scene.Service().VibrateStrong();
    EXPECT_TRUE(scene.Calls("vibration.jsonl", "Vibrate").empty());

    // The next run reads the setting back.
    scene.Start();
    EXPECT_FALSE(scene.Service().VibrationEnabled());
    scene.Service().SetEnableVibration(true);
    // Pulses closer than the vibrator's spacing are dropped, whoever asked for the last one.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    scene.Service().VibrateStrong();
    const std::vector<Engine::Json> pulses = scene.Calls("vibration.jsonl", "Vibrate");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["milliseconds"], 100);
}

}  // namespace

// The system service on the real frame loop, over the SDK stand-ins: its start-up with the CPI
// test kit, its saved record, play time, and what analytics receives.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Ads/AdService.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/FrameworkObjects.h"
#include "Framework/System/SystemService.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RunUntil.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Ostrel::HyperCasual::AdKeys;
using Ostrel::HyperCasual::FrameworkObjects;
using Ostrel::HyperCasual::SystemService;

constexpr float Frame = 1.0f / 60.0f;

// Keys of the forms a product ships, so the ad SDK stand-in initialises and fills.
class TestKeys : public AdKeys {
public:
    std::string MaxSdkKey() const override { return std::string(86, 'k'); }
    std::string MaxInterstitialAdUnitId() const override { return "0123456789abcdef"; }
    std::string MaxRewardedAdUnitId() const override { return "fedcba9876543210"; }
    std::string MaxBannerAdUnitId() const override { return "00112233445566ff"; }
};

// Works on a bare world without the pointer-driven scene. Tests set _storedAtStart or
// _assetsAtStart before Start; once it has run, Service() and Store() reach into the current
// world.
class SystemServiceTest : public ::testing::Test {
protected:
    // Ends the world first, while _objects and the data directory still exist. Left to the
    // members' own order, _objects would be destroyed before it.
    ~SystemServiceTest() override { _world.reset(); }

    // Builds the framework's objects, runs their first frame and starts the system service, as
    // the composition root does.
    void Start(bool scriptedViewer = false) {
        _world = std::make_unique<Engine::World>();
        Sdk::Runtime::Of(*_world).SetScriptedViewer(scriptedViewer);
        if (_assetsAtStart) _world->SetAssetsFolder(*_assetsAtStart);
        // Written before the service starts, because ManualStart reads the record. Being optional,
        // it can tell "nothing stored" from an empty text.
        if (_storedAtStart) _world->Settings().SetString(SystemService::SaveDataKey, *_storedAtStart);
        _objects = FrameworkObjects::Build(*_world);
        _world->RunFrame(Frame);
        Service().ManualStart(*_objects.cpiTestKit);
    }
    // Gives up after 10 seconds of simulated time and answers false, so callers assert the result.
    bool RunUntilStarted() {
        return Testing::RunUntil(*_world, [this] { return Service().Started(); }, 10.0f, Frame);
    }
    SystemService& Service() { return *_objects.systemService; }
    Engine::SettingsStore& Store() { return _world->Settings(); }
    // The saved record the next Start's world finds, as an earlier run left it.
    std::optional<std::string> _storedAtStart;
    std::optional<std::filesystem::path> _assetsAtStart;  // the world's assets folder

    // The names of the events the analytics SDK stand-in received, in order.
    std::vector<Engine::Json> LoggedEvents() const {
        return Testing::RecordedCalls(_data.Path(), "analytics.jsonl", "LogEvent");
    }
    int LoggedCount(const std::string& name) const {
        int count = 0;
        // value() answers an empty name for an event without one, where indexing a constant object
        // would be an error.
        for (const Engine::Json& event : LoggedEvents()) count += event.value("name", "") == name ? 1 : 0;
        return count;
    }

    // Declared before the world and therefore destroyed after it, so the directory outlasts
    // whatever the world still writes.
    Testing::TempDataDirectory _data;
    std::unique_ptr<Engine::World> _world;
    FrameworkObjects _objects;
};

TEST_F(SystemServiceTest, AFirstStartQueuesFirstOpenWithTheInstallTimeAndSavesAFreshRecord) {
    Start();
    ASSERT_TRUE(Service().Record());
    // The three are those checked below. They are queued within ManualStart, before any later
    // frame has run.
    EXPECT_TRUE(Service().GetAnalytics()->QueuedEventCount() >= 3) << "nothing goes out before the back end is set";
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_TRUE(Testing::RunUntil(*_world, [this] { return LoggedCount("ox_session_start") == 1; }, 5.0f, Frame));

    // The kit's first open and session start, then the system service's first open.
    const std::vector<Engine::Json> events = LoggedEvents();
    // Stops the test here, since the lines below index the first three events.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "ox_first_open");
    EXPECT_TRUE(events[0]["parameters"].contains("version"));
    EXPECT_EQ(events[1]["name"], "ox_session_start");
    EXPECT_EQ(events[2]["name"], "ox_first_open");
    // The two first opens share a name and are told apart by their parameters: the kit's carries a
    // version, the service's an install time.
    EXPECT_GT(events[2]["parameters"]["install_time"].get<std::int64_t>(), 0);

    // Drawing the (no) A/B groups saved the record, with its fields in order.
    const std::string text = Store().GetString(SystemService::SaveDataKey);
    const std::optional<Engine::Json> saved = Engine::ParseJson(text);
    ASSERT_TRUE(saved) << text;
    std::vector<std::string> keys;
    // Collected into a list so that the comparison covers the order as well as the names. A field
    // added to the record has to be added below at its place.
    for (const auto& item : saved->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"totalPlayTime", "vibrationEnabled", "soundEnabled", "testGroupAssigned",
                                              "reviewRequested", "testGroupValues", "urpDpi", "msaa",
                                              "shadowCascadeEnabled", "firstOpenTime", "userData", "prevFps",
                                              "prevUrpDpi"}));
    EXPECT_EQ((*saved)["vibrationEnabled"], true);
    EXPECT_EQ((*saved)["soundEnabled"], true);
    EXPECT_EQ((*saved)["msaa"], 1);
    EXPECT_EQ((*saved)["urpDpi"], 250.0);
    EXPECT_EQ((*saved)["testGroupAssigned"], true);
    // No entries were passed to the start, so the draws are an empty list, but the field is still
    // written.
    EXPECT_EQ((*saved)["testGroupValues"], Engine::Json::array());
    EXPECT_FALSE((*saved)["firstOpenTime"].get<std::string>().empty());
}

TEST_F(SystemServiceTest, AStoredRecordIsCorrectedAndIsNoFirstOpen) {
    _storedAtStart = std::string(
                     R"({"totalPlayTime":12.5,"testGroupAssigned":true,"urpDpi":0,"msaa":0,"userData":"{\"a\":1}"})");
    Start();
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_TRUE(Testing::RunUntil(*_world, [this] { return LoggedCount("ox_session_start") == 1; }, 5.0f, Frame));

    // 0 is no valid MSAA count and no valid density, so the two become 1 and 250 while the other
    // fields of the record survive.
    EXPECT_EQ(Service().Record()->msaa, 1);
    EXPECT_EQ(Service().Record()->urpDpi, 250.0f);
    // At least, not exactly: the frames run since the start have added to the stored 12.5 seconds.
    EXPECT_GE(Service().Record()->totalPlayTime, 12.5);
    EXPECT_TRUE(Service().HasUserData());
    // The kit's own record is new, so the kit reports a first open; the service does not.
    EXPECT_EQ(LoggedCount("ox_first_open"), 1);
}

TEST_F(SystemServiceTest, AnUnreadableRecordIsLoggedKeptAsideAndTheStartGoesOnAsAFirstOpen) {
    // Damaged in two ways: a text stands where a number belongs, and the record breaks off after
    // the last colon.
    const std::string damaged = R"({"totalPlayTime":"long","msaa":)";
    _storedAtStart = damaged;
    // Capturing must begin before Start, because the error is logged while the record is read.
    Testing::LogCapture log;
    Start();

    EXPECT_EQ(log.Count(Engine::LogType::Error, {"SystemService", "could not be read"}), 1);
    // The damaged text is kept unchanged under a key of its own, so the fresh record saved later
    // does not destroy it.
    EXPECT_EQ(Store().GetString(std::string(SystemService::SaveDataKey) + ".unreadable"), damaged);
    ASSERT_TRUE(Service().Record());
    EXPECT_EQ(Service().Record()->msaa, 1);
    ASSERT_TRUE(RunUntilStarted());
    // Two first opens, the kit's and the service's: an unreadable record counts as none, unlike
    // the corrected one in the test before.
    ASSERT_TRUE(Testing::RunUntil(*_world, [this] { return LoggedCount("ox_first_open") == 2; }, 5.0f, Frame));
}

TEST_F(SystemServiceTest, PlayTimeIsCappedAtTheMaximumFrameTimeAndStopsWhileAFullScreenAdPlays) {
    // Registered before Start, so that the keys are there when the ad SDK is initialised.
    const AdKeys::Registration keys("TestKeys", [] { return std::make_unique<TestKeys>(); });
    Start(/*scriptedViewer=*/true);  // someone watches the ad to its end
    ASSERT_TRUE(RunUntilStarted());
    const double before = Service().Record()->totalPlayTime;
    // One frame of two seconds, as after a long stall. Play time may grow by no more than the
    // clock's maximum step.
    _world->RunFrame(2.0f);
    EXPECT_NEAR(Service().Record()->totalPlayTime - before, _world->GetClock().MaximumDeltaTime(), 1e-6);

    // An interstitial, once loaded, is shown by the ad service; the clock stops meanwhile.
    ASSERT_TRUE(Testing::RunUntil(*_world, [this] { return Service().InterstitialReady(); }, 30.0f, Frame));
    // The routine runs up to its first wait at once, so the ad counts as playing on the next line
    // without a frame in between.
    _objects.adService->StartRoutine(_objects.adService->CoShowInterstitial());
    ASSERT_TRUE(Service().AdPlaying());
    const double atShow = Service().Record()->totalPlayTime;
    const double levelAtShow = Service().LevelTime();
    const double interstitialAtShow = Service().InterstitialTimer();
    ASSERT_TRUE(Testing::RunUntil(*_world, [this] { return !Service().AdPlaying(); }, 60.0f, Frame));
    // One frame, 1/60 s, is allowed for the edge of the ad. Timers that ran on during it would be
    // off by its whole length.
    EXPECT_NEAR(Service().Record()->totalPlayTime, atShow, Frame);
    EXPECT_NEAR(Service().LevelTime(), levelAtShow, Frame);
    EXPECT_NEAR(Service().InterstitialTimer(), interstitialAtShow, Frame);
}

TEST_F(SystemServiceTest, TheOverlayCanvasIsOnOnlyWhileTheAdServiceShowsSomethingOnIt) {
    Start();
    ASSERT_TRUE(RunUntilStarted());
    // The canvas is switched during a frame, so one has to pass after each change before the state
    // is read.
    _world->RunFrame(Frame);
    EXPECT_FALSE(_objects.canvas->Enabled());
    _objects.adService->emergencyNextButton->GetGameObject().SetActive(true);
    // Makes sure that the button alone counts as something visible; otherwise the check of the
    // canvas below would prove nothing.
    ASSERT_TRUE(_objects.adService->AnyVisible());
    _world->RunFrame(Frame);
    EXPECT_TRUE(_objects.canvas->Enabled());
    _objects.adService->emergencyNextButton->GetGameObject().SetActive(false);
    _world->RunFrame(Frame);
    EXPECT_FALSE(_objects.canvas->Enabled());
}

// White space around the number is accepted, but anything else makes the whole text invalid: "12x"
// gives 0, not 12. 99999999999 does not fit into 32 bits. In the last row trimming would leave a
// valid 9, so the 0 shows that the size limit stopped the reading.
TEST_F(SystemServiceTest, TheBuildNumberIsReadFromItsTextAssetAndIsZeroWhenItIsNoNumber) {
    const struct {
        std::string text;
        std::int32_t expected;
    } cases[] = {{"42\n", 42},       {"  7 ", 7}, {"abc", 0}, {"12x", 0}, {"99999999999", 0}, {"", 0},
                 // Far larger than any build number's file: not read at all.
                 {std::string(SystemService::MaxBuildVersionBytes, ' ') + "9", 0}};
    for (const auto& [text, expected] : cases) {
        // Cut to 20 characters because the last row is a long run of spaces.
        SCOPED_TRACE(text.substr(0, 20));
        const std::filesystem::path assets = _data.Path() / "assets";
        std::filesystem::create_directories(assets / "Ostrel");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Start reads it. Truncating removes the previous row's text.
        std::ofstream(assets / "Ostrel" / "buildVersion.txt", std::ios::trunc) << text;
        _assetsAtStart = assets;
        Start();
        ASSERT_TRUE(RunUntilStarted());
        EXPECT_EQ(Service().BuildVersion(), expected);
        // Ends this world before the next row rewrites the file. The assignment in Start would
        // build the new world first and only then destroy the old one.
        _world.reset();
    }
}

TEST_F(SystemServiceTest, AbGroupsAreDrawnOnceAtTheirIndexesAndKeptByLaterStarts) {
    _world = std::make_unique<Engine::World>();
    _world->SeedRandom(5);
    _objects = FrameworkObjects::Build(*_world);
    _world->RunFrame(Frame);
    int assigned = 0;
    using Entry = SystemService::AbTestEntry;
    // Index 1 has no entry and is filled with an empty text, so that index 2 keeps its place. The
    // entry at index 3 has no values to draw from and does not lengthen the list, which therefore
    // has three elements.
    const SystemService::AbTestEntries entries = {
        Entry{0, "sound", {"on", "off"}}, Entry{2, "speed", {"slow", "fast", "faster"}}, Entry{3, "empty", {}}};
    Service().ManualStart(*_objects.cpiTestKit, entries, [&assigned] { ++assigned; });
    // The callback has already run when ManualStart returns.
    ASSERT_EQ(assigned, 1);
    const std::vector<std::string> draws = Service().Record()->testGroupValues;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[0] == "sound_on" || draws[0] == "sound_off") << draws[0];
    EXPECT_EQ(draws[1], "");
    // rfind from position 0 finds a match only at the very start, so this tests for a prefix.
    EXPECT_EQ(draws[2].rfind("speed_", 0), 0u) << draws[2];

    // The next run's service reads the draws back and draws nothing.
    _world = std::make_unique<Engine::World>();
    // This world is not given the seed of the first, so equal draws point to the saved record and
    // not to a repeated random sequence.
    _objects = FrameworkObjects::Build(*_world);
    _world->RunFrame(Frame);
    Service().ManualStart(*_objects.cpiTestKit, entries, [&assigned] { ++assigned; });
    // Still 1: the callback reports new draws and is not called when they were read back.
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(Service().Record()->testGroupValues, draws);
}

}  // namespace

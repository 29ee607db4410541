#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/Storage/SettingsStore.h"
#include "Framework/Keys/AdKeys.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/FirebaseWrapper.h"
#include "Framework/System/CpiTestKit.h"
#include "Framework/System/SdkPump.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::AdjustWrapper;
using Ostrel::HyperCasual::Analytics;
using Ostrel::HyperCasual::CpiTestKit;

constexpr const char* FreshRecord = R"({"totalPlayTime":0.0,"levelIndex":0})";

struct Tokens {
    static constexpr const char* App = "apptoken0001";
    static constexpr const char* SessionStart = "aases1";
    static constexpr const char* LevelStart = "aalvs1";
    static constexpr const char* LevelEnd = "aalve1";
};

class TestKeys : public Ostrel::HyperCasual::AdKeys {
public:
    std::string AdjustAppToken() const override { return Tokens::App; }
    std::string AdjustSessionStartEventToken() const override { return Tokens::SessionStart; }
    std::string AdjustLevelStartEventToken() const override { return Tokens::LevelStart; }
    std::string AdjustLevelEndEventToken() const override { return Tokens::LevelEnd; }
};

// An analytics back end that is ready at once and keeps what it is sent.
class RecordingFirebase : public Ostrel::HyperCasual::IFirebaseWrapper {
public:
    explicit RecordingFirebase(std::vector<Analytics::Event>& sink) : _sink(sink) {}
    bool Initializing() const override { return false; }
    bool Ready() const override { return true; }
    void SendEvent(const Analytics::Event& event) override { _sink.push_back(event); }
    void SendUserProperty(const Analytics::UserProperty&) override {}

private:
    std::vector<Analytics::Event>& _sink;
};

// A kit with its attribution wrapper on one object, its record in a settings store of its own,
// and the SDKs of a fresh runtime pumped once per frame.
class CpiTestKitTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    CpiTestKitTest() : store(std::make_unique<Engine::SettingsStore>(StoreFile())) {
        world.AddSystem(std::make_unique<Ostrel::HyperCasual::SdkPump>(world, runtime));
        Engine::GameObject* object = world.CreateObject("CpiKit");
        adjust = object->AddComponent<AdjustWrapper>(runtime.Attribution());
        kit = object->AddComponent<CpiTestKit>(*store);
        kit->adjust = adjust;
    }

    std::filesystem::path StoreFile() const { return data.Path() / "kit.sqlite"; }
    // The record as a new run reads it from the file.
    std::string StoredRecord() const { return Engine::SettingsStore(StoreFile()).GetString(CpiTestKit::SaveDataKey); }
    void StoreRecord(const std::string& text) {
        store->SetString(CpiTestKit::SaveDataKey, text);
        ASSERT_TRUE(store->Save());
    }

    // Hands analytics a back end that keeps what it delivers, as the system service does.
    void Deliver(Analytics& analytics) { analytics.SetFirebase(std::make_unique<RecordingFirebase>(events)); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Analytics::Event& event : events) {
            switch (event.GetType()) {
                case Analytics::EventType::Custom: names.push_back(event.CustomName()); break;
                case Analytics::EventType::LevelStart: names.push_back("<level start>"); break;
                case Analytics::EventType::LevelEnd: names.push_back("<level end>"); break;
                case Analytics::EventType::AppOpen: names.push_back("<app open>"); break;
            }
        }
        return names;
    }

    // The event tokens the attribution SDK tracked, in order.
    std::vector<std::string> TrackedTokens() const {
        std::vector<std::string> tokens;
        for (const Engine::Json& line : Testing::RecordedCalls(data.Path(), "attribution.jsonl", "TrackEvent")) {
            tokens.push_back(line["token"].get<std::string>());
        }
        return tokens;
    }

    Testing::TempDataDirectory data;
    Testing::LogCapture log;
    Sdk::Runtime runtime;
    Ostrel::HyperCasual::AdKeys::Registration keys{"TestKeys", [] { return std::make_unique<TestKeys>(); }};
    std::unique_ptr<Engine::SettingsStore> store;
    Engine::World world;
    AdjustWrapper* adjust = nullptr;
    CpiTestKit* kit = nullptr;
    std::vector<Analytics::Event> events;
};

// A first run writes the new record at once (so the next run is no first open), then records the
// first open and the session start, and starts the attribution wrapper.
TEST_F(CpiTestKitTest, AFirstRunWritesItsRecordAndRecordsFirstOpenAndSessionStart) {
    world.RunFrame(FrameTime);
    EXPECT_EQ(kit->GetState(), CpiTestKit::State::Ready);
    EXPECT_EQ(StoredRecord(), FreshRecord);
    ASSERT_NE(kit->GetAnalytics(), nullptr);
    EXPECT_EQ(kit->GetAnalytics()->QueuedEventCount(), 2u) << "queued until analytics has a back end";

    Deliver(*kit->GetAnalytics());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ox_first_open", "ox_session_start"}));
    for (const Analytics::Event& event : events) {
        ASSERT_EQ(event.Parameters().size(), 1u);
        EXPECT_EQ(event.Parameters()[0].CustomName(), "version");
    }
    EXPECT_TRUE(adjust->Started());
    EXPECT_EQ(TrackedTokens().front(), Sdk::MaskIdentifier(Tokens::SessionStart));
}

// The version the session events carry is the product's, from its product file.
TEST_F(CpiTestKitTest, TheSessionEventsCarryTheProductsVersion) {
    struct ProductFolder {
        explicit ProductFolder(Engine::World& world) {
            std::filesystem::create_directories(path / "Product");
            std::ofstream(path / "Product" / "Product.json")
                << R"({"productName": "Game", "version": "3.2.1", "privacyPolicyUrl": "https://example.com/p"})";
            world.SetAssetsFolder(path);
        }
        ~ProductFolder() { std::filesystem::remove_all(path); }
        const std::filesystem::path path = Testing::MakeTemporaryFolder("brackwall-product");
    } product(world);
    world.RunFrame(FrameTime);
    Deliver(*kit->GetAnalytics());
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"ox_first_open", "ox_session_start"}));
    for (const Analytics::Event& event : events) EXPECT_EQ(event.Parameters().at(0).StringValue(), "3.2.1");
}

TEST_F(CpiTestKitTest, ALaterRunReadsItsRecordAndRecordsOnlyTheSessionStart) {
    StoreRecord(R"({"totalPlayTime":12.5,"levelIndex":4})");
    world.RunFrame(FrameTime);
    ASSERT_TRUE(kit->GetSaveData().has_value());
    EXPECT_EQ(kit->GetSaveData()->levelIndex, 4);
    EXPECT_NEAR(kit->GetSaveData()->totalPlayTime, 12.5 + FrameTime, 1e-6);
    EXPECT_EQ(log.Count(LogType::Message, {R"({"totalPlayTime":12.5,"levelIndex":4})"}), 1);
    Deliver(*kit->GetAnalytics());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ox_session_start"}));
}

class UnreadableRecordTest : public CpiTestKitTest, public ::testing::WithParamInterface<const char*> {};

// A record that cannot be read, or that holds counts the kit never writes, is reported and kept
// aside, and the run goes on as a first open with a new record.
TEST_P(UnreadableRecordTest, IsReportedKeptAsideAndTheRunStartsAsAFirstOpen) {
    StoreRecord(GetParam());
    world.RunFrame(FrameTime);
    EXPECT_EQ(log.Count(LogType::Exception, {"CpiTestKit.SaveData"}), 1);
    EXPECT_EQ(StoredRecord(), FreshRecord);
    const std::string aside = std::string(CpiTestKit::SaveDataKey) + ".unreadable";
    EXPECT_EQ(Engine::SettingsStore(StoreFile()).GetString(aside), GetParam()) << "what the player had is not lost";
    EXPECT_EQ(log.Count(LogType::Error, {"CpiTestKit", aside}), 1);
    Deliver(*kit->GetAnalytics());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ox_first_open", "ox_session_start"}));
}

INSTANTIATE_TEST_SUITE_P(Records, UnreadableRecordTest,
                         ::testing::Values("not json", "[]", R"({"totalPlayTime":"long"})", R"({"levelIndex":-1})",
                                           R"({"totalPlayTime":-5.0,"levelIndex":2})", R"({"levelIndex":3000000000})"));

TEST_F(CpiTestKitTest, ASecondUnreadableRecordIsKeptBesideTheFirst) {
    const std::string aside = std::string(CpiTestKit::SaveDataKey) + ".unreadable";
    store->SetString(aside, "the first");
    StoreRecord("the second");
    world.RunFrame(FrameTime);
    const Engine::SettingsStore stored(StoreFile());
    EXPECT_EQ(stored.GetString(aside), "the first");
    EXPECT_EQ(stored.GetString(aside + ".1"), "the second");
}

// Each level end reports the index of the level that ends, then counts it.
TEST_F(CpiTestKitTest, ThreeLevelEndsReportIndicesZeroOneTwoAndLeaveThree) {
    world.RunFrame(FrameTime);
    Deliver(*kit->GetAnalytics());
    events.clear();
    for (int i = 0; i < 3; ++i) kit->OnLevelEnd(false);

    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Analytics::Event& event = events[static_cast<std::size_t>(i)];
        EXPECT_EQ(event.GetType(), Analytics::EventType::LevelEnd);
        ASSERT_EQ(event.Parameters().size(), 2u);
        EXPECT_EQ(event.Parameters()[0].CustomName(), "level_index");
        EXPECT_EQ(event.Parameters()[0].IntValue(), i);
        EXPECT_EQ(event.Parameters()[1].CustomName(), "total_play_time");
        EXPECT_EQ(event.Parameters()[1].GetValueType(), Analytics::ValueType::Float);
    }
    EXPECT_EQ(kit->GetSaveData()->levelIndex, 3);
    EXPECT_NE(StoredRecord().find(R"("levelIndex":3)"), std::string::npos);
    const std::vector<std::string> tokens = TrackedTokens();
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), Sdk::MaskIdentifier(Tokens::LevelEnd)), 3);
}

// After the hand-over the kit reports nothing of its own, but still counts play time and saves.
TEST_F(CpiTestKitTest, AfterTheHandOverALevelStartRecordsNothingButSaves) {
    world.RunFrame(FrameTime);
    std::unique_ptr<Analytics> analytics;
    AdjustWrapper* wrapper = nullptr;
    kit->ReleaseInnerServices(analytics, wrapper);
    ASSERT_NE(analytics, nullptr);
    Deliver(*analytics);
    events.clear();
    const std::size_t tracked = TrackedTokens().size();

    world.RunFrames(30, FrameTime);
    kit->OnLevelStart();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(TrackedTokens().size(), tracked) << "no attribution level start either";
    const std::optional<CpiTestKit::SaveData> stored = Engine::FromJsonText<CpiTestKit::SaveData>(StoredRecord());
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(stored->totalPlayTime, 31 * FrameTime, 1e-5);
}

// The system service may take the services over before the engine has started the kit: it still
// gets them started, and the kit's own start later does not start anything again.
TEST_F(CpiTestKitTest, AHandOverBeforeTheKitsOwnStartHandsOverStartedServices) {
    std::unique_ptr<Analytics> analytics;
    AdjustWrapper* wrapper = nullptr;
    kit->ReleaseInnerServices(analytics, wrapper);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(wrapper, adjust);
    EXPECT_TRUE(wrapper->Started());
    EXPECT_EQ(kit->GetState(), CpiTestKit::State::Released);
    EXPECT_EQ(kit->adjust, nullptr);

    world.RunFrames(3, FrameTime);
    Deliver(*analytics);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ox_first_open", "ox_session_start"}));
    EXPECT_EQ(kit->GetState(), CpiTestKit::State::Released);
    EXPECT_EQ(log.Count(LogType::Error, {"CpiTestKit"}), 0) << "the engine's start of the kit did nothing";

    std::unique_ptr<Analytics> again = std::make_unique<Analytics>(*adjust);
    AdjustWrapper* againWrapper = adjust;
    kit->ReleaseInnerServices(again, againWrapper);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(againWrapper, nullptr);
}

// Play time is unscaled frame time with each frame capped at the clock's maximum, and every pause
// and every resume writes it.
TEST_F(CpiTestKitTest, PlayTimeCountsCappedFramesAndPauseAndResumeSaveIt) {
    world.GetClock().SetTimeScale(0.5f);
    world.RunFrame(FrameTime);
    world.RunFrames(3, 2.0f);
    const double expected = FrameTime + 3.0 * world.GetClock().MaximumDeltaTime();
    EXPECT_NEAR(kit->GetSaveData()->totalPlayTime, expected, 1e-5);

    for (bool paused : {true, false}) {
        world.RunFrame(FrameTime);
        world.SendApplicationPause(paused);
        const std::optional<CpiTestKit::SaveData> stored = Engine::FromJsonText<CpiTestKit::SaveData>(StoredRecord());
        ASSERT_TRUE(stored.has_value());
        EXPECT_DOUBLE_EQ(stored->totalPlayTime, kit->GetSaveData()->totalPlayTime) << (paused ? "pause" : "resume");
    }
}

// Without its attribution wrapper the kit cannot start; it says so and writes nothing.
TEST_F(CpiTestKitTest, WithoutAnAttributionWrapperTheKitDoesNotStart) {
    kit->adjust = nullptr;
    world.RunFrames(2, FrameTime);
    EXPECT_EQ(kit->GetState(), CpiTestKit::State::NotStarted);
    EXPECT_EQ(log.Count(LogType::Error, {"CpiTestKit", "attribution wrapper"}), 1);
    EXPECT_EQ(StoredRecord(), "");
    kit->OnLevelEnd(false);
    EXPECT_EQ(StoredRecord(), "");
}

}  // namespace

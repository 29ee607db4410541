// The game's ads on the real scene, over the process's SDK stand-ins and the product's own ad
// keys: the level-paced ad wrapper's attribution events as the levels are played, and the ad
// helper's rewarded show, watched by the scripted viewer or by a player pressing the ad
// overlay's buttons with real mouse events through the event pump.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Camera/Camera.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/ScreenGeometry.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/FileIO.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRect.h"
#include "Framework/Ads/AdService.h"
#include "Framework/Ads/IAdHelper.h"
#include "Framework/System/SystemService.h"
#include "Game/Flow/AdKeysBrackwall.h"
#include "Game/Flow/GameStates.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/FlowTestSupport.h"
#include "tests/Support/PhoneScreens.h"
#include "tests/Support/SdlEvents.h"

namespace {

using FlowTesting::Spawn;
using Game::RewardType;
using Strings = std::vector<std::string>;

// Enemies that appear close to the cannons and walk through: each level ends on its own.
const std::vector<std::vector<Spawn>> TwoShortLevels = {{Spawn{0.5f}}, {Spawn{0.5f, true}, Spawn{0.5f}}};
constexpr float NearSpawn = 8.0f;
// One enemy that never comes: the level lasts as long as a test needs.
const std::vector<std::vector<Spawn>> EndlessLevel = {{Spawn{}}};
// World units around a bullet's and a cannon's middle that the player must see.
constexpr float BulletRadius = 0.5f;
constexpr float CannonRadius = 0.8f;

// The game scene with the framework over the world's SDKs, in which every ad fills, and the
// product's ad keys in the test's assets folder.
class FlowAdsTest : public FlowTesting::GameSceneTest {
protected:
    FlowAdsTest() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    ~FlowAdsTest() override {
        // What listens to the world goes first.
        _traceWriter.reset();
        _world.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Sdk::Runtime& Sdks() { return Sdk::Runtime::Of(World()); }

    // As LoadGame, with the shipped product keys beside the test's design data.
    void LoadGameWithAds(const std::vector<std::vector<Spawn>>& levels, float spawnDistance = 40.0f) {
        _assets =
            std::make_unique<DataTesting::ScopedAssetFolder>(FlowTesting::GameParameterJson(levels, spawnDistance));
        const std::filesystem::path keysFile = _assets->Path() / "Product" / "AdKeys.json";
        std::filesystem::create_directories(keysFile.parent_path());
        std::filesystem::copy_file(DataTesting::SourceAssetsFolder() / "Product" / "AdKeys.json", keysFile);
        _keys = std::make_unique<Game::AdKeysBrackwall>(_assets->Assets());
        ASSERT_FALSE(_keys->AdjustRewardBulletEventToken().empty()) << "the product's keys were not read";
        ASSERT_TRUE(Game::Data::GameParameter::Load(_assets->Assets()));
        _world = std::make_unique<Engine::World>();
        _world->SetAssetsFolder(_assets->Path());
        Sdk::SdkConfig config;
        for (Sdk::AdFormatConfig* format : {&config.ads.banner, &config.ads.interstitial, &config.ads.rewarded}) {
            format->fillRate = 1.0;
        }
        ASSERT_TRUE(Sdk::Runtime::Of(*_world).Configure(config));
        _world->Input().SetTouchSimulation(true);  // as in a window: the mouse plays a touch
        _traceWriter =
            std::make_unique<Game::GameTrace>(*_world, [this](const std::string& line) { _trace.push_back(line); });
        Game::GameScene::Register(*_world);
        ASSERT_TRUE(Engine::SceneManager::Of(*_world).LoadScene(Game::GameScene::BuildIndex));
        RunFrames(1);
        // Whatever network the machine running the tests has, the ads load.
        Required(System().adService, "ad service").SetReachabilityQuery([] { return true; });
    }

    Game::IAdHelper& Helper() { return Required(World().Services().Resolve<Game::IAdHelper>(), "ad helper"); }
    Ostrel::HyperCasual::SystemService& System() {
        return Required(World().Services().Resolve<Ostrel::HyperCasual::SystemService>(), "system service");
    }
    Sdk::Ads::AdOverlay& Overlay() {
        Engine::GameObject& object = Required(World().FindObject(Sdk::Ads::AdOverlay::ObjectName), "ad overlay");
        return Required(object.GetComponent<Sdk::Ads::AdOverlay>(), "ad overlay component");
    }

    // The SDK's records of one call (sdk/<file>), in order.
    std::vector<Engine::Json> Calls(std::string_view file, std::string_view call) const {
        return Testing::RecordedCalls(_data.Path(), file, call);
    }
    // The attribution events tracked so far, named by the role of their token; the generic
    // events that carry analytics are left out.
    Strings Tracked() const {
        const std::map<std::string, std::string> roles{
            {Sdk::MaskIdentifier(_keys->AdjustSessionStartEventToken()), "session"},
            {Sdk::MaskIdentifier(_keys->AdjustLevelStartEventToken()), "level_start"},
            {Sdk::MaskIdentifier(_keys->AdjustLevelEndEventToken()), "level_end"},
            {Sdk::MaskIdentifier(_keys->AdjustLevelLoopEventToken()), "level_loop"},
            {Sdk::MaskIdentifier(_keys->AdjustEngagementEventToken()), "engagement"},
            {Sdk::MaskIdentifier(_keys->AdjustRewardBulletEventToken()), "reward_bullet"},
            {Sdk::MaskIdentifier(_keys->AdjustRewardMoneyEventToken()), "reward_money"},
        };
        const std::string generic = Sdk::MaskIdentifier(_keys->AdjustGenericEventToken());
        Strings names;
        for (const Engine::Json& call : Calls("attribution.jsonl", "TrackEvent")) {
            const std::string token = call["token"].get<std::string>();
            if (token == generic) continue;
            const auto role = roles.find(token);
            names.push_back(role == roles.end() ? "unknown " + token : role->second);
        }
        return names;
    }
    int TrackedCount(std::string_view role) const {
        int count = 0;
        for (const std::string& name : Tracked()) count += name == role ? 1 : 0;
        return count;
    }

    // One frame as the window runs it: the window system's events go in after the clock moves.
    void PumpedFrame() {
        World().BeginFrame(Frame);
        _pump.Pump(World());
        World().Update();
        World().EndFrame();
    }
    // A click on the button as a player's mouse makes it: down, a frame, up, a frame.
    void Click(const Engine::Button& button) {
        const glm::vec2 pixel = button.GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
        // Window points of a high-DPI window: half the pixels, counted from the top.
        const int x = static_cast<int>(pixel.x / 2.0f);
        const int y = Window.windowSize.y - 1 - static_cast<int>(pixel.y / 2.0f);
        PlatformTesting::PushMouseButton(true, x, y);
        PumpedFrame();
        PlatformTesting::PushMouseButton(false, x, y);
        PumpedFrame();
    }

    // Starts a rewarded show for the bullet power-up on the game manager, as the interface
    // would, recording every answer.
    Engine::RoutineHandle ShowReward(std::vector<bool>& answers, RewardType type = RewardType::Bullet) {
        return Manager().StartRoutine(Helper().CoShowRewardIfNeeded(type, [this, &answers](bool rewarded) {
            answers.push_back(rewarded);
            _rewardEventsAtAnswer = TrackedCount("reward_bullet");
        }));
    }
    bool RunUntilRewardReady() {
        return RunUntil([this] { return Helper().IsRewardReady(); }, 15.0f);
    }

    static constexpr Engine::ScreenGeometry Window{{540, 960}, {1080, 1920}};
    std::unique_ptr<Game::AdKeysBrackwall> _keys;
    Engine::EventPump _pump{[] { return Window; }};
    int _rewardEventsAtAnswer = -1;
};

TEST_F(FlowAdsTest, TheLevelEventsReachAttributionInTheOrderTheLevelsArePlayed) {
    LoadGameWithAds(TwoShortLevels, NearSpawn);
    const auto levelsLoaded = [this](int count) {
        return RunUntil([&] { return Engine::SceneManager::Of(World()).LoadCount() >= count; }, 30.0f);
    };
    ASSERT_TRUE(levelsLoaded(3)) << "two levels played";
    RunFrames(1);
    ASSERT_EQ(Manager().Model().LevelIndex(), 2);

    // Level one, then level two, the last of the list, so the list starts again; the session
    // began before any of it.
    Strings levelEvents;
    for (const std::string& name : Tracked()) {
        if (name != "session" && name != "engagement") levelEvents.push_back(name);
    }
    EXPECT_EQ(levelEvents,
              (Strings{"level_start", "level_end", "level_start", "level_end", "level_loop", "level_start"}));
    ASSERT_FALSE(Tracked().empty());
    EXPECT_EQ(Tracked().front(), "session");

    // Each level end went out at the level's completion, before the next scene's level start.
    const std::vector<Engine::Json> events = Calls("attribution.jsonl", "TrackEvent");
    std::vector<double> saves;
    for (const std::string& line : _trace) {
        if (line.find("\"event\":\"save\"") != std::string::npos) {
            saves.push_back(Engine::ParseJson(line).value()["t"].get<double>());
        }
    }
    ASSERT_EQ(saves.size(), 2u);
    std::vector<double> levelEnds;
    for (const Engine::Json& event : events) {
        if (event["token"] == Sdk::MaskIdentifier(_keys->AdjustLevelEndEventToken())) {
            levelEnds.push_back(event["time"].get<double>());
        }
    }
    ASSERT_EQ(levelEnds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(levelEnds[i], saves[i], 2 * Frame);

    // Attribution heard of each ad impression's revenue once, although the wrapper and the
    // framework's ad service both listen to it.
    const std::size_t impressions = Calls("ads.jsonl", "event.BannerRevenuePaid").size();
    ASSERT_GT(impressions, 0u);
    EXPECT_EQ(Calls("attribution.jsonl", "TrackAdRevenue").size(), impressions);
}

// How a player meets the rewarded ad: the scripted viewer, or the overlay's own buttons.
struct RewardCase {
    std::string name;
    bool scriptedViewer;
    float watchSeconds;  // before the close is pressed on the overlay (none with the viewer)
    bool rewarded;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class FlowRewardTest : public FlowAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(FlowRewardTest, TheAnswerComesOnceAndOnlyAWatchedAdPaysTheReward) {
    const RewardCase& c = GetParam();
    LoadGameWithAds(EndlessLevel);
    Sdks().SetScriptedViewer(c.scriptedViewer);
    ASSERT_TRUE(RunUntilRewardReady());
    // The first rewarded load waited for the first interstitial.
    const std::vector<Engine::Json> interstitialLoaded = Calls("ads.jsonl", "event.InterstitialLoaded");
    const std::vector<Engine::Json> rewardedLoads = Calls("ads.jsonl", "LoadRewardedAd");
    ASSERT_FALSE(interstitialLoaded.empty());
    ASSERT_EQ(rewardedLoads.size(), 1u);
    EXPECT_GE(rewardedLoads[0]["time"].get<double>(), interstitialLoaded[0]["time"].get<double>());

    std::vector<bool> answers;
    const Engine::RoutineHandle show = ShowReward(answers);
    ASSERT_TRUE(RunUntil([this] { return Sdks().Mediation().FullScreenAd().has_value(); }, 2.0f));
    if (!c.scriptedViewer) {
        ASSERT_TRUE(RunUntil([&] { return Sdks().Mediation().FullScreenAd()->secondsOnScreen >=
                                          c.watchSeconds; },
                             c.watchSeconds + 1.0f));
        Overlay().Refresh();
        ASSERT_TRUE(Overlay().CardCloseButton().IsActiveAndEnabled());
        Click(Overlay().CardCloseButton());
    }
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }, 20.0f));

    EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
    EXPECT_EQ(TrackedCount("reward_bullet"), c.rewarded ? 1 : 0);
    if (c.rewarded) {
        EXPECT_EQ(_rewardEventsAtAnswer, 0) << "the answer comes before the reward's event";
    }
    // The next rewarded ad is asked for right after the show.
    const std::vector<Engine::Json> hidden = Calls("ads.jsonl", "event.RewardedHidden");
    ASSERT_EQ(hidden.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Calls("ads.jsonl", "LoadRewardedAd").size() == 2; }, 0.5f));
    EXPECT_GE(Calls("ads.jsonl", "LoadRewardedAd")[1]["time"].get<double>(), hidden[0]["time"].get<double>());
    // The press was the overlay's: the game saw no swipe.
    EXPECT_EQ(Shots(false) + Shots(true), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, FlowRewardTest,
    ::testing::Values(RewardCase{"ScriptedViewerWatchesToTheEnd", true, 0.0f, true},
                      RewardCase{"PlayerClosesAfterTheCountdown", false, 15.5f, true},
                      RewardCase{"PlayerSkipsEarly", false, 3.0f, false}),
    [](const auto& info) { return info.param.name; });

// ---- The banner and the play area ----

// The lowest point on the screen, in pixels from the bottom, of a ball of this radius around
// the world point.
float LowestOnScreen(const Engine::Camera& camera, const glm::vec3& centre, float radius) {
    float lowest = camera.WorldToScreenPoint(centre).y;
    for (const glm::vec3 offset : {glm::vec3(0, -radius, 0), glm::vec3(0, 0, -radius), glm::vec3(0, 0, radius)}) {
        lowest = std::min(lowest, camera.WorldToScreenPoint(centre + offset).y);
    }
    return lowest;
}

// In landscape too, where the banner strip lies over the near end of the belt: the bullet the
// player swipes and the cannons it fires stand well above it.
TEST_F(FlowAdsTest, TheBannerKeepsClearOfTheFrontBulletAndBothCannonsOnEveryScreen) {
    LoadGameWithAds(EndlessLevel);
    Engine::Button& banner = Overlay().BannerButton();
    ASSERT_TRUE(RunUntil([&banner] { return banner.IsActiveAndEnabled(); }, 5.0f)) << "the banner never filled";
    for (const Testing::ScreenCase& screen : Testing::PhoneScreens) {
        SCOPED_TRACE(screen.name);
        World().GetScreen().SetSize(screen.width, screen.height);
        RunFrames(2);
        const Engine::Camera& camera = Required(Engine::Camera::Main(World()), "camera");
        const float bannerTop = banner.GetGameObject().GetComponent<Engine::UIRect>()->ScreenRect().Max().y;
        EXPECT_GT(LowestOnScreen(camera, Front().GetTransform().Position(), BulletRadius), bannerTop) << "the front bullet";
        for (const bool right : {false, true}) {
            EXPECT_GT(LowestOnScreen(camera, Cannon(right).GetTransform().Position(), CannonRadius), bannerTop)
                << (right ? "the right cannon" : "the left cannon");
        }
    }
}

TEST_F(FlowAdsTest, WithNoRewardedAdReadyTheAnswerIsNoAfterOneFrame) {
    LoadGameWithAds(EndlessLevel);
    ASSERT_FALSE(Helper().IsRewardReady());
    std::vector<bool> answers;
    const Engine::RoutineHandle show = ShowReward(answers);
    EXPECT_TRUE(answers.empty());
    RunFrames(1);
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Calls("ads.jsonl", "ShowRewardedAd").empty());
    EXPECT_EQ(TrackedCount("reward_bullet"), 0);

    // An empty callback is allowed.
    const Engine::RoutineHandle silent = Manager().StartRoutine(Helper().CoShowRewardIfNeeded(RewardType::Money, {}));
    RunFrames(1);
    EXPECT_TRUE(silent.IsDone());
}

// A second show asked for while the first ad, its reward already earned, is still on screen
// shows nothing and earns nothing: the reward belongs to the first show alone.
TEST_F(FlowAdsTest, ASecondShowDuringAnotherEarnsNoReward) {
    LoadGameWithAds(EndlessLevel);
    ASSERT_TRUE(RunUntilRewardReady());
    std::vector<bool> first;
    const Engine::RoutineHandle firstShow = ShowReward(first);
    ASSERT_TRUE(RunUntil([this] { return System().LastRewardedReceived(); }, 20.0f));
    ASSERT_TRUE(Sdks().Mediation().FullScreenAd().has_value()) << "the ad is still on screen";

    std::vector<bool> second;
    const Engine::RoutineHandle secondShow = ShowReward(second, RewardType::Money);
    RunFrames(2);
    EXPECT_TRUE(secondShow.IsDone());
    EXPECT_EQ(second, std::vector<bool>{false});

    Click(Overlay().CardCloseButton());
    ASSERT_TRUE(RunUntil([&] { return firstShow.IsDone(); }, 2.0f));
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(TrackedCount("reward_bullet"), 1);
    EXPECT_EQ(TrackedCount("reward_money"), 0);
    EXPECT_EQ(Calls("ads.jsonl", "ShowRewardedAd").size(), 1u);
}

}  // namespace

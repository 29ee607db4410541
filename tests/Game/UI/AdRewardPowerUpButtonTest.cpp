// The rewarded-ad button on a real world, over an ad helper whose readiness and answers the test
// controls: it is pressable only while an ad is ready, one press plays one ad however often it
// is pressed meanwhile, and the answer reaches the right hook.

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Framework/Ads/IAdHelper.h"
#include "Game/UI/AdRewardPowerUpButton.h"
#include "tests/Support/LogCapture.h"

namespace {

using Game::RewardType;

constexpr float Frame = 1.0f / 60.0f;

// An ad helper whose shows wait, frame by frame, until the test answers them.
class ScriptedAdHelper : public Game::IAdHelper {
public:
    bool ready = false;
    std::vector<RewardType> shows;
    std::optional<bool> answer;  // set to end the show in progress

    bool IsRewardReady() const override { return ready; }
    Engine::Routine CoShowRewardIfNeeded(RewardType rewardType, std::function<void(bool)> rewardComplete) override {
        shows.push_back(rewardType);
        answer.reset();
        co_await Engine::NextFrame{};
        while (!answer) co_await Engine::NextFrame{};
        if (rewardComplete) rewardComplete(*answer);
    }
};

// Counts what the base reports to a subclass.
class CountingAdButton : public Game::UI::AdRewardPowerUpButton {
public:
    int completed = 0;
    int cancelled = 0;

protected:
    void OnRewardCompleted() override { ++completed; }
    void OnRewardCancelled() override { ++cancelled; }
};

class AdRewardPowerUpButtonTest : public ::testing::Test {
protected:
    void Build(bool withButton = true) {
        world.Services().Register<Game::IAdHelper>(&helper);
        world.BeginSceneBuild();
        Engine::GameObject* object = world.CreateObject("AdButton");
        if (withButton) button = object->AddComponent<Engine::Button>();
        adButton = object->AddComponent<CountingAdButton>();
        world.EndSceneBuild();
        adButton->Init();
    }
    void Frames(int count) { world.RunFrames(count, Frame); }

    ScriptedAdHelper helper;
    Engine::World world;
    Engine::Button* button = nullptr;
    CountingAdButton* adButton = nullptr;
};

TEST_F(AdRewardPowerUpButtonTest, IsPressableFromTheFrameAfterAnAdBecomesReadyUntilTheFrameAfterNoneIs) {
    Build();
    EXPECT_FALSE(button->Interactable()) << "starts disabled";
    Frames(30);
    EXPECT_FALSE(button->Interactable()) << "no ad ready";

    helper.ready = true;
    EXPECT_FALSE(button->Interactable());
    Frames(1);
    EXPECT_TRUE(button->Interactable());

    helper.ready = false;
    Frames(1);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(AdRewardPowerUpButtonTest, QuickPressesPlayOneAdAndTheAnswerEndsIt) {
    Build();
    helper.ready = true;
    Frames(1);

    button->Click();
    button->Click();
    Frames(1);
    button->Click();
    EXPECT_EQ(helper.shows, std::vector<RewardType>{RewardType::Bullet});
    EXPECT_TRUE(adButton->IsRewardPlayingValue());

    helper.answer = true;
    Frames(1);
    EXPECT_FALSE(adButton->IsRewardPlayingValue());
    EXPECT_EQ(adButton->completed, 1);
    EXPECT_EQ(adButton->cancelled, 0);

    // Once the answer is in, the next press plays the next ad.
    button->Click();
    EXPECT_EQ(helper.shows.size(), 2u);
}

TEST_F(AdRewardPowerUpButtonTest, AnAdNotWatchedToTheEndIsReportedAsCancelled) {
    Build();
    helper.ready = true;
    Frames(1);
    std::vector<bool> playing;
    const Engine::Subscription watch =
        adButton->IsRewardPlaying().Subscribe([&](bool value) { playing.push_back(value); });

    button->Click();
    helper.answer = false;
    Frames(2);

    EXPECT_EQ(adButton->completed, 0);
    EXPECT_EQ(adButton->cancelled, 1);
    EXPECT_EQ(playing, (std::vector<bool>{false, true, false}));
}

TEST_F(AdRewardPowerUpButtonTest, WithoutAButtonOnItsObjectItSaysSoAndStillFollowsTheHelper) {
    const Testing::LogCapture log;
    Build(false);
    helper.ready = true;
    Frames(2);
    adButton->OnButtonClicked();  // as a press would
    helper.answer = true;
    Frames(1);

    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"AdButton", "no button"}), 1);
    EXPECT_EQ(adButton->completed, 1);
}

TEST_F(AdRewardPowerUpButtonTest, WithoutAnAdHelperTheButtonStaysOffAndPressesDoNothing) {
    const Testing::LogCapture log;
    world.BeginSceneBuild();
    Engine::GameObject* object = world.CreateObject("LonelyAdButton");
    button = object->AddComponent<Engine::Button>();
    adButton = object->AddComponent<CountingAdButton>();
    world.EndSceneBuild();
    adButton->Init();
    Frames(2);
    adButton->OnButtonClicked();
    Frames(2);

    EXPECT_EQ(log.Count(Engine::LogType::Warning, {"LonelyAdButton", "no ad helper"}), 1);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(adButton->IsRewardPlayingValue());
    EXPECT_EQ(adButton->completed + adButton->cancelled, 0);
    EXPECT_EQ(adButton->model(), nullptr) << "no game manager either";
}

}  // namespace

// Money pop-ups from their pool: placed over a world point as the game camera sees it, flown to
// their target in half a second of physics steps, reported once and handed out again.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UiElement.h"
#include "Game/UI/RewardFactory.h"

namespace {

using Game::UI::RewardDisplay;

// A flight of 0.5 s is therefore 25 steps, and the tests count frames instead of comparing times.
constexpr float Step = 0.02f;  // one physics step per frame

class RewardDisplayTest : public ::testing::Test {
protected:
    RewardDisplayTest() {
        // The physics step has to equal the frame time passed to RunFrame; otherwise a frame could
        // hold no step or several, and the counts below would be off.
        world.GetClock().SetFixedDeltaTime(Step);
        Engine::GameObject* cameraObject = world.CreateObject("Camera");
        cameraObject->GetTransform().SetLocalPosition({0.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetMain(true);

        Engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* layer = Engine::CreateUiElement(world, "PopUps", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
        factory = layer->AddComponent<Game::UI::RewardFactory>();
        factory->SetDefaultParent(&layer->GetTransform());

        // A template to clone from: the pop-ups that the tests watch are the factory's copies, not
        // this object.
        Engine::GameObject* prefab = world.CreateTemplate("PopUp");
        prefab->AddComponent<Engine::UIRect>()->SetSizeDelta({200.0f, 80.0f});
        auto* display = prefab->AddComponent<RewardDisplay>();
        display->_amountLabel =
            Engine::CreateUiElement(world, "Amount", prefab, {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<Engine::Text>();
        factory->_prefab = display;
        world.RunFrame(Step);
    }

    // The callback keeps a reference to the vector, so the vector must live until the pop-up has
    // landed.
    RewardDisplay* Send(std::int32_t money, std::vector<std::int32_t>& reports) {
        return factory->SetRewardDisplay({money, worldPoint}, target,
                                         [&reports](std::int32_t landed) { reports.push_back(landed); });
    }
    glm::vec2 ScreenPoint(const RewardDisplay& display) const {
        return display.GetGameObject().GetComponent<Engine::UIRect>()->ScreenPosition();
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Game::UI::RewardFactory* factory = nullptr;
    const glm::vec3 worldPoint{1.5f, 1.0f, 4.0f};
    const glm::vec3 target{900.0f, 1800.0f, 0.0f};
};

TEST_F(RewardDisplayTest, APopUpAppearsOverItsWorldPointAndLandsOnceAfterHalfASecondOfPhysics) {
    std::vector<std::int32_t> reports;
    RewardDisplay* display = Send(48, reports);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->_amountLabel->GetText(), "+48");
    EXPECT_FALSE(display->IsIdle());
    const glm::vec3 seen = camera->WorldToScreenPoint(worldPoint);
    // No frame has run since the pop-up was sent, so it must be placed at once and not flash at an
    // old position first.
    EXPECT_NEAR(ScreenPoint(*display).x, seen.x, 0.01f);
    EXPECT_NEAR(ScreenPoint(*display).y, seen.y, 0.01f);
    const glm::vec2 start = ScreenPoint(*display);

    world.RunFrames(12, Step);
    EXPECT_TRUE(reports.empty());
    // The flight is linear in steps: 12 of 25 is 48% of the way from the start to the target.
    const glm::vec2 share = start + (glm::vec2(target) - start) * (12.0f / 25.0f);
    EXPECT_NEAR(ScreenPoint(*display).x, share.x, 0.05f) << "12 of the 25 steps";
    EXPECT_NEAR(ScreenPoint(*display).y, share.y, 0.05f);
    world.RunFrames(12, Step);
    EXPECT_TRUE(reports.empty()) << "24 steps are 0.48 s";
    // The 25th step completes the half second, and the landing, the report and the switch-off all
    // belong to that same frame.
    world.RunFrame(Step);
    EXPECT_EQ(reports, std::vector<std::int32_t>{48});
    EXPECT_NEAR(ScreenPoint(*display).x, target.x, 0.01f);
    EXPECT_NEAR(ScreenPoint(*display).y, target.y, 0.01f);
    EXPECT_FALSE(display->GetGameObject().ActiveSelf());
    EXPECT_TRUE(display->IsIdle());

    // Two more flight times pass, enough for a pop-up that kept moving while inactive to report
    // again.
    world.RunFrames(50, Step);
    EXPECT_EQ(reports.size(), 1u) << "it reports once";
}

TEST_F(RewardDisplayTest, ABusyPopUpIsNeverHandedOutAndAnIdleOneIsUsedAgain) {
    std::vector<std::int32_t> reports;
    RewardDisplay* first = Send(10, reports);
    // Sent while the first is still in flight, which forces the pool to make a second clone.
    RewardDisplay* second = Send(20, reports);
    EXPECT_NE(first, second);
    world.RunFrames(25, Step);
    EXPECT_EQ(reports, (std::vector<std::int32_t>{10, 20}));

    // Both clones are idle by now, so the choice shows the pool's order and not just what was
    // free.
    RewardDisplay* third = Send(30, reports);
    EXPECT_EQ(third, first) << "the earliest idle clone";
    EXPECT_TRUE(third->GetGameObject().ActiveSelf());
    EXPECT_EQ(third->_amountLabel->GetText(), "+30");
    world.RunFrames(25, Step);
    EXPECT_EQ(reports, (std::vector<std::int32_t>{10, 20, 30}));
    // Three sends needed two clones, so the third added nothing to the pool.
    EXPECT_EQ(factory->PreparedObjects(*factory->_prefab).size(), 2u);
}

}  // namespace

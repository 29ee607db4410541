// The evaluation showcase as a player meets it, with the real framework and touches through the
// interface's pointer input: the column slides in, the marker rises to the first result under the
// orthographic goal camera popping the bars it passes, and a tap anywhere launches it again.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/UI/Evaluation.h"
#include "Game/UI/EvaluationBar.h"
#include "tests/App/ShowcaseTest.h"

namespace {

constexpr int Finger = 3;

class EvaluationShowcaseTest : public AppTesting::ShowcaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open("evaluation"));
        evaluation = Object("Tower").GetComponent<Game::Evaluation>();
        ASSERT_NE(evaluation, nullptr);
    }

    std::string Result() { return Object("Result").GetComponent<Engine::Text>()->GetText(); }
    float MarkerHeight() const { return evaluation->_indexTransform->LocalPosition().y; }

    // Runs frames until the marker has risen and rests (a second without moving), noting every
    // bar that popped on the way; whether it came to rest within the time.
    bool RunUntilTheMarkerRests(float seconds) {
        popped.clear();
        float last = MarkerHeight();
        int still = 0;
        bool rose = false;
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            world->RunFrame(Frame);
            for (std::size_t i = 0; i < evaluation->Bars().size(); ++i) {
                if (evaluation->Bars()[i]->_animator->IsInState("Pop")) popped.insert(static_cast<int>(i));
            }
            rose = rose || MarkerHeight() > last;
            still = MarkerHeight() == last ? still + 1 : 0;
            last = MarkerHeight();
            if (rose && still >= 60) return true;
        }
        return false;
    }

    // The bars the marker should reach for the result now on the label: the whole steps of it,
    // at most the top.
    void ExpectTheMarkerAtTheResult() {
        ASSERT_EQ(Result().rfind("RESULT ", 0), 0u) << Result();
        const int result = std::stoi(Result().substr(7));
        const int steps = std::min(result / evaluation->Increment(), evaluation->Count());
        EXPECT_FLOAT_EQ(MarkerHeight(), evaluation->_barHeight * static_cast<float>(steps));
        std::set<int> reached;
        for (int i = 0; i <= steps; ++i) reached.insert(i);
        EXPECT_EQ(popped, reached) << "each bar up to the marker's pops, none above";
    }

    Game::Evaluation* evaluation = nullptr;
    std::set<int> popped;
};

TEST_F(EvaluationShowcaseTest, TheMarkerRisesToTheResultUnderTheGoalCameraAndATapOrSpaceLaunchesAgain) {
    ASSERT_TRUE(RunUntilTheMarkerRests(8.0f));
    ASSERT_EQ(evaluation->Bars().size(), 11u);
    EXPECT_EQ(evaluation->TopScore(), 100);
    ExpectTheMarkerAtTheResult();

    auto* cameras = world->Services().Resolve<Game::GameCameraManager>();
    ASSERT_NE(cameras, nullptr) << "registered by the composition root";
    Engine::VirtualCamera* goal = cameras->CurrentActiveCamera();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetGameObject().Name(), "GoalView");
    EXPECT_EQ(goal->Follow(), evaluation->_indexTransform);
    auto* brain = Object("CameraRig").GetComponent<Engine::CameraBrain>();
    EXPECT_EQ(brain->LiveCamera(), goal);
    Engine::Camera* camera = Engine::Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), goal->OrthographicSize());
    // The camera stands level with the marker, so the marker is in the middle of the screen.
    const glm::vec3 onScreen = camera->WorldToScreenPoint(evaluation->_indexTransform->Position());
    EXPECT_NEAR(onScreen.y, static_cast<float>(world->GetScreen().Height()) * 0.5f, 1.0f);

    // A tap anywhere, even on the title, launches the marker again from the bottom with the
    // next result.
    const std::string first = Result();
    Tap("Title", Finger);
    EXPECT_FALSE(camera->Orthographic()) << "the whole tower in perspective while the marker drops back";
    ASSERT_TRUE(RunUntilTheMarkerRests(8.0f));
    EXPECT_NE(Result(), first) << "the sample results differ";
    ExpectTheMarkerAtTheResult();
    EXPECT_TRUE(camera->Orthographic());

    // At the window, space does what a tap does.
    const std::string second = Result();
    world->Input().Keys().QueueKey(Engine::Key::Space, true);
    world->RunFrame(Frame);
    world->Input().Keys().QueueKey(Engine::Key::Space, false);
    world->RunFrame(Frame);
    EXPECT_FALSE(camera->Orthographic());
    ASSERT_TRUE(RunUntilTheMarkerRests(8.0f));
    EXPECT_NE(Result(), second);
    ExpectTheMarkerAtTheResult();
}

}  // namespace

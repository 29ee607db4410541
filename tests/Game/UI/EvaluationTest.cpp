/*
 * Drives a column of score bars and the marker that climbs it, in a small scene built in memory
 * and advanced by hand. The fixture wires up the template, tower and cameras and runs one frame; a
 * test then calls Init to build the bars, usually starts a routine on the tower, and reads
 * positions, scales, pop triggers or warnings between frames. Init comes first because it makes
 * the bars and places the base they hang from. Several tests call it again so that the next case
 * starts on a new column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/GameCameraManager.h"
#include "Game/UI/Evaluation.h"
#include "Game/UI/EvaluationBar.h"
#include "tests/Support/LogCapture.h"

using Game::Evaluation;
using Game::EvaluationBar;
using Game::GameCameraManager;

namespace {

// One second is 60 of these steps. Checks on duration allow a frame or two more, since a float sum
// of the steps can fall just short of the end.
constexpr float Frame = 1.0f / 60.0f;
// 1.5 and its small multiples are exact in a float, so heights can be compared with equality: bar
// 5 stands at exactly 7.5.
constexpr float BarHeight = 1.5f;

// A tower as a scene would hold it: a bar template (a pivot with a slab and a value label, an
// animator playing the pop), the tower with its base and marker, and the game's camera views
// (the play view on at start, an orthographic goal view) registered for the tower to find.
class EvaluationTest : public ::testing::Test {
protected:
    EvaluationTest() {
        world.BeginSceneBuild();  // the camera manager reads its views when it is created
        Engine::GameObject* prefab = world.CreateTemplate("Bar");
        Engine::GameObject* pivot = world.CreateObject("Pivot", prefab);
        Engine::GameObject* slab = world.CreateObject("Slab", pivot);
        auto* renderer = slab->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box);
        auto* label = world.CreateObject("Label", pivot)->AddComponent<Engine::Text>();
        auto* animator = prefab->AddComponent<Engine::Animator>(EvaluationBar::PopController());
        auto* bar = prefab->AddComponent<EvaluationBar>();
        // These references point at the template's own parts. A bar made from it has to refer to
        // its own copies, or the checks on text, colour and pop would all look at one shared
        // object.
        bar->_animator = animator;
        bar->_renderer = renderer;
        bar->_valueLabel = label;
        bar->_popTransform = &pivot->GetTransform();

        Engine::GameObject* tower = world.CreateObject("Tower");
        base = &world.CreateObject("Base", tower)->GetTransform();
        marker = &world.CreateObject("Marker", tower)->GetTransform();
        evaluation = tower->AddComponent<Evaluation>();
        evaluation->_baseTransform = base;
        evaluation->_evaluationBarPrefab = bar;
        evaluation->_barHeight = BarHeight;
        evaluation->_indexTransform = marker;
        // Red runs 0 to 1 along the gradient: a bar's red is the position it was coloured at.
        evaluation->_gradient.colorKeys = {{0.0f, {0.0f, 0.2f, 0.8f, 1.0f}}, {1.0f, {1.0f, 0.2f, 0.8f, 1.0f}}};

        Engine::GameObject* views = world.CreateObject("Views");
        playView = world.CreateObject("PlayView", views)->AddComponent<Engine::VirtualCamera>();
        goalView = world.CreateObject("GoalView", views)->AddComponent<Engine::VirtualCamera>();
        goalView->SetOrthographic(true);
        cameras = views->AddComponent<GameCameraManager>();
        cameras->_virtualCameras = {{GameCameraManager::CameraType::Game, playView},
                                    {GameCameraManager::CameraType::Goal, goalView}};
        // Starting on the play view is what makes a later switch to the goal view visible in the
        // tests.
        cameras->_defaultActiveCamera = GameCameraManager::CameraType::Game;
        world.Services().Register<GameCameraManager>(cameras);
        world.EndSceneBuild();
        world.RunFrame(Frame);  // the tower finds the camera manager before its first frame
    }

    // Starts a routine on the tower and runs frames until it ends; the frames it took.
    int RunToEnd(Engine::Routine routine, int maxFrames = 600) {
        // The first step runs inside this call, so a routine that needs no time returns 0 frames.
        Engine::RoutineHandle handle = evaluation->StartRoutine(std::move(routine));
        int frames = 0;
        // The cap turns a routine that never ends into a failed check rather than a hanging test.
        while (!handle.IsDone() && frames < maxFrames) {
            world.RunFrame(Frame);
            ++frames;
        }
        EXPECT_TRUE(handle.IsDone()) << "still running after " << maxFrames << " frames";
        return frames;
    }

    // The bars whose pop was fired since the animators last advanced: those fired this frame.
    std::vector<int> PoppedThisFrame() const {
        std::vector<int> popped;
        for (std::size_t i = 0; i < evaluation->Bars().size(); ++i) {
            // A trigger stays set until its animator next advances. Within a frame the animators
            // advance before the routine fires new pops, so after RunFrame the old triggers are
            // gone and the new ones still show. The indices come out in ascending order.
            if (evaluation->Bars()[i]->_animator->IsTriggerSet(EvaluationBar::PopTriggerId)) {
                popped.push_back(static_cast<int>(i));
            }
        }
        return popped;
    }

    // The world holds the objects that the pointers below refer to, so they are usable for as long
    // as the fixture lives.
    Engine::World world;
    Engine::Transform* base = nullptr;
    Engine::Transform* marker = nullptr;
    Evaluation* evaluation = nullptr;
    Engine::VirtualCamera* playView = nullptr;
    Engine::VirtualCamera* goalView = nullptr;
    GameCameraManager* cameras = nullptr;
};

TEST_F(EvaluationTest, InitBuildsANumberedColumnWithTheTopBarAtTheOrigin) {
    evaluation->Init(10, 5);
    // The count is the number of steps above zero, so 5 gives six bars, valued 0, 10, 20, 30, 40
    // and 50.
    ASSERT_EQ(evaluation->Bars().size(), 6u);
    EXPECT_EQ(evaluation->TopScore(), 50);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const EvaluationBar* bar = evaluation->Bars()[static_cast<std::size_t>(i)];
        EXPECT_EQ(bar->Value, i * 10);
        EXPECT_EQ(bar->_valueLabel->GetText(), std::to_string(i * 10));
        EXPECT_EQ(&bar->GetTransform().Parent()->Owner(), &base->Owner());
        EXPECT_EQ(bar->GetTransform().LocalPosition(), glm::vec3(0.0f, BarHeight * static_cast<float>(i), 0.0f));
        // The divisor is the number of bars, not of steps, so the top bar is coloured at 5/6,
        // about 0.83, and the end of the gradient is not reached.
        EXPECT_NEAR(bar->_renderer->EffectiveColor().r, static_cast<float>(i) / 6.0f, 1e-5f) << "gradient at i / 6";
        EXPECT_TRUE(bar->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_FALSE(evaluation->_evaluationBarPrefab->_renderer->ColorOverride("_BaseColor").has_value())
        << "the template is untouched";
    // The base drops by the height of the top bar, 5 x 1.5 = 7.5, which cancels that bar's local
    // height and brings it to the origin.
    EXPECT_EQ(base->LocalPosition(), glm::vec3(0.0f, -BarHeight * 5.0f, 0.0f));
    EXPECT_EQ(evaluation->Bars().back()->GetTransform().Position(), glm::vec3(0.0f)) << "the top bar at the origin";
}

TEST_F(EvaluationTest, ASecondInitHidesTheBarsItDrops) {
    evaluation->Init(10, 5);
    // This has to be a copy: the second Init changes the list that Bars() gives, and the old
    // pointers would be lost with it.
    const std::vector<EvaluationBar*> first = evaluation->Bars();
    evaluation->Init(5, 2);
    ASSERT_EQ(evaluation->Bars().size(), 3u);
    EXPECT_EQ(evaluation->Bars().back()->Value, 10);
    // No frame has run since the second Init, so the hiding must be done by Init itself and not by
    // a later clean-up.
    for (const EvaluationBar* old : first) {
        EXPECT_FALSE(old->GetGameObject().ActiveInHierarchy()) << "an old bar would show among the new ones";
    }
}

TEST_F(EvaluationTest, InitMendsCountsThatMakeNoColumnOrOverflowTheScore) {
    struct Case {
        std::int32_t increment;
        std::int32_t count;
        std::int32_t builtCount;
        std::int32_t topScore;
    };
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // A negative count becomes 0 and leaves the single bar for zero. Where the product leaves the
    // 32-bit range, the count is cut to the largest that fits: 2,147,483,647 / 1,000,000 gives
    // 2147 steps. The lowest integer fits once but not twice, so its count is 1. The last case
    // meets the cap on the count itself, with no overflow involved.
    for (const Case& c : {Case{10, -3, 0, 0}, Case{1'000'000, 5000, 2147, 2'147'000'000},
                          Case{-1'000'000, 5000, 2147, -2'147'000'000}, Case{lowest, 2, 1, lowest},
                          Case{1, Evaluation::MaxCount + 5, Evaluation::MaxCount, Evaluation::MaxCount}}) {
        SCOPED_TRACE(testing::Message() << c.increment << " x " << c.count);
        Testing::LogCapture log;
        evaluation->Init(c.increment, c.count);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Evaluation.Init"}), 1);
        EXPECT_EQ(evaluation->Count(), c.builtCount);
        EXPECT_EQ(evaluation->Bars().size(), static_cast<std::size_t>(c.builtCount) + 1);
        EXPECT_EQ(evaluation->TopScore(), c.topScore);
        EXPECT_EQ(evaluation->Bars().back()->Value, c.topScore);
    }
}

TEST_F(EvaluationTest, ThePreparationSlidesTheColumnUpWithTwoSwaysInOneSecond) {
    evaluation->Init(10, 5);
    const Engine::RoutineHandle handle = evaluation->StartRoutine(evaluation->CoPrepareAnimation());
    // Both extremes start at the centre, so a sway to one side alone would leave the other at 0
    // and fail its check below.
    float lowest = 0.0f;
    float highest = 0.0f;
    // Init left the base at -7.5, and the slide has to carry it from there to 0.
    float lastY = base->LocalPosition().y;
    int frames = 0;
    while (!handle.IsDone() && frames < 120) {
        world.RunFrame(Frame);
        ++frames;
        lowest = std::min(lowest, base->LocalPosition().x);
        highest = std::max(highest, base->LocalPosition().x);
        EXPECT_GE(base->LocalPosition().y, lastY) << "it only rises";
        lastY = base->LocalPosition().y;
    }
    EXPECT_TRUE(handle.IsDone());
    EXPECT_NEAR(frames, 61, 1) << "one second";
    EXPECT_NEAR(base->LocalPosition().x, 0.0f, 1e-5f);
    // The end height is compared exactly, so the last step must land on the target and not merely
    // close to it; the sideways position has a small tolerance.
    EXPECT_EQ(base->LocalPosition().y, 0.0f) << "the bottom bar at the origin";
    EXPECT_NEAR(lowest, -0.2f, 0.01f);
    EXPECT_NEAR(highest, 0.2f, 0.01f);
}

TEST_F(EvaluationTest, ALaunchRisesToTheWholeStepsOfTheValueAndPopsTheBarsItReaches) {
    struct Case {
        std::int32_t increment;
        std::int32_t value;
        int steps;  // bar heights risen
    };
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // The steps are the value divided by the increment, rounded down and held between 0 and the
    // count: 37 / 10 gives 3, and 1000 / 10 gives 100, cut to 5. An increment of 0 allows no
    // division and gives 0. The lowest integer divided by -1 is 2,147,483,648, one more than 32
    // bits can hold, and must still end at 5.
    for (const Case& c : {Case{10, 37, 3}, Case{10, 1000, 5}, Case{10, 50, 5}, Case{10, 5, 0}, Case{0, 40, 0},
                          Case{-1, lowest, 5}}) {
        SCOPED_TRACE(testing::Message() << c.value << " in steps of " << c.increment);
        evaluation->Init(c.increment, 5);
        // The height goes back to 0 for the next case, while the odd x and z show that a launch
        // changes y alone.
        marker->SetLocalPosition({2.0f, 0.0f, -1.0f});
        int pops = 0;
        const auto countPops = [&] { pops += static_cast<int>(PoppedThisFrame().size()); };
        Engine::RoutineHandle handle = evaluation->StartRoutine(evaluation->Launch(c.value));
        // A launch with no height pops its bar inside StartRoutine. The next frame would consume
        // that trigger, so it has to be counted before any frame runs.
        countPops();
        for (int frame = 0; frame < 120 && !handle.IsDone(); ++frame) {
            world.RunFrame(Frame);
            countPops();
        }
        ASSERT_TRUE(handle.IsDone());
        EXPECT_EQ(marker->LocalPosition(), glm::vec3(2.0f, BarHeight * static_cast<float>(c.steps), -1.0f));
        // Bar 0 counts as reached too, which is why a rise of 3 steps gives 4 pops.
        EXPECT_EQ(pops, c.steps + 1) << "every bar up to the marker's, none above";
        world.RunFrames(30, Frame);
    }
}

TEST_F(EvaluationTest, ALaunchOfNoHeightPopsTheBottomBarAtOnceAndLeavesTheMarker) {
    evaluation->Init(10, 5);
    marker->SetLocalPosition({0.0f, 0.0f, -1.0f});
    // 5 is less than one step of 10, so the marker has nowhere to go, yet the bar it rests on
    // still pops.
    Engine::RoutineHandle handle = evaluation->StartRoutine(evaluation->Launch(5));
    EXPECT_TRUE(handle.IsDone()) << "no time to rise: the single step runs in the starting call";
    EXPECT_EQ(PoppedThisFrame(), std::vector<int>{0});
    EXPECT_EQ(marker->LocalPosition(), glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST_F(EvaluationTest, AThrowOfFourAndAHalfUnitsAtNineLastsOneSecond) {
    evaluation->Init(1, 10);
    // The rise slows evenly to rest, so the time is sqrt(2 x height / acceleration): sqrt(2 x 4.5
    // / 9) = 1 s. The acceleration is left at its default, and the numbers hold for 9.
    Engine::RoutineHandle handle = evaluation->StartRoutine(evaluation->CoLaunchAnimation(4.5f));
    world.RunFrames(58, Frame);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_LT(marker->LocalPosition().y, 4.5f);
    // With 2 of 60 frames left, the missing height is 0.5 x 9 x (2/60)^2 = 0.005, so the marker is
    // at about 4.495.
    EXPECT_GT(marker->LocalPosition().y, 4.49f) << "nearly there: it decelerates to rest";
    world.RunFrames(3, Frame);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(marker->LocalPosition().y, 4.5f);
}

TEST_F(EvaluationTest, AFastMarkerLeavesATrailOfPopsOneAFrameInOrder) {
    evaluation->Init(10, 5);
    // sqrt(2 x 4.5 / 9000) is about 0.032 s, or 1.9 frames, so the marker passes several bars
    // within one frame.
    evaluation->_acceleration = 9000.0f;  // three bar heights in about two frames
    Engine::RoutineHandle handle = evaluation->StartRoutine(evaluation->Launch(30));
    std::vector<std::vector<int>> frames;
    for (int frame = 0; frame < 10; ++frame) {
        world.RunFrame(Frame);
        frames.push_back(PoppedThisFrame());
    }
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(marker->LocalPosition().y, 3.0f * BarHeight);
    // The four pops take longer than the rise itself: bars passed together wait their turn, and
    // none is skipped or doubled.
    const std::vector<std::vector<int>> expected = {{0}, {1}, {2}, {3}, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(frames, expected) << "bars 4 and 5 are above the marker";
}

TEST_F(EvaluationTest, APopPunchesTheBarAndSettlesBack) {
    evaluation->Init(10, 5);
    EvaluationBar* bar = evaluation->Bars()[2];
    // Taken after Init because the colour to return to is this bar's own place on the gradient,
    // not the template's colour.
    const glm::vec4 color = bar->_renderer->EffectiveColor();
    bar->PopAnimation();
    world.RunFrames(4, Frame);
    EXPECT_TRUE(bar->_animator->IsInState("Pop"));
    EXPECT_GT(bar->_popTransform->LocalScale().y, 1.15f);
    // Green is 0.2 all along the gradient, so a higher green can come only from the flash.
    EXPECT_GT(bar->_renderer->EffectiveColor().g, color.g) << "it flashes";
    EXPECT_EQ(evaluation->Bars()[1]->_popTransform->LocalScale(), glm::vec3(1.0f)) << "only the popped bar";
    // The cast drops any part of a frame, and the two extra frames make sure the pop is past its
    // end.
    world.RunFrames(static_cast<int>(EvaluationBar::PopDuration / Frame) + 2, Frame);
    EXPECT_TRUE(bar->_animator->IsInState("Idle"));
    EXPECT_EQ(bar->_popTransform->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(bar->_renderer->EffectiveColor(), color);
}

TEST_F(EvaluationTest, TheLaunchSwitchesToTheGoalViewFollowingTheMarker) {
    evaluation->Init(10, 5);
    evaluation->StartRoutine(evaluation->Launch(20));
    // No frame has run yet, so the switch and the follow target are set in the launch's first
    // step.
    EXPECT_EQ(cameras->CurrentActiveCamera(), goalView);
    EXPECT_TRUE(goalView->IsSwitchedOn());
    EXPECT_EQ(goalView->Follow(), marker);
    EXPECT_EQ(goalView->LookAt(), marker);
}

TEST_F(EvaluationTest, ThrowsThatCannotBeMadeAreMendedWithAWarning) {
    struct Case {
        float acceleration;
        float height;
        float restsAt;
        int frames;  // how long it takes, give or take a frame in a hundred
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has cases of its own because it compares false with zero and with negative numbers
    // alike. An acceleration that cannot be used still gives the one-second throw of 9, and a
    // height that cannot be used leaves the marker at 0 with no frames spent. At 1e-30 the throw
    // would take about 3e15 s; it is held to 36000 frames, which is ten minutes.
    for (const Case& c : {Case{0.0f, 4.5f, 4.5f, 61}, Case{-9.0f, 4.5f, 4.5f, 61}, Case{nan, 4.5f, 4.5f, 61},
                          Case{9.0f, -3.0f, 0.0f, 0}, Case{9.0f, nan, 0.0f, 0}, Case{9.0f, infinity, 0.0f, 0},
                          Case{1e-30f, 4.5f, 4.5f, 36000}}) {
        SCOPED_TRACE(testing::Message() << "acceleration " << c.acceleration << ", height " << c.height);
        evaluation->Init(1, 10);
        evaluation->_acceleration = c.acceleration;
        marker->SetLocalPosition(glm::vec3(0.0f));
        // Opened after Init, so that just the throw's own warnings are counted.
        Testing::LogCapture log;
        // The cap has to stay above the longest case with its tolerance, 36000 + 360 frames.
        const int frames = RunToEnd(evaluation->CoLaunchAnimation(c.height), 40000);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, {"Evaluation.CoLaunchAnimation"}), 1);
        EXPECT_NEAR(frames, c.frames, std::max(2, c.frames / 100));
        EXPECT_EQ(marker->LocalPosition(), glm::vec3(0.0f, c.restsAt, 0.0f));
        world.RunFrames(30, Frame);
    }
}

}  // namespace
